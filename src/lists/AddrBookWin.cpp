#include "lists/AddrBookWin.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "lists/AddressBookClients.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kWork = QStringLiteral("Work");
const QString kHome = QStringLiteral("Home");

// Edits the address column with a Work/Home pop-up.
class AddressLabelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems({kWork, kHome});
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

AddrBookWin::AddrBookWin(const QString& folder, QWidget* parent, bool single)
    : QDialog(parent)
    , m_model(new QStandardItemModel(0, 3, this))
    , m_table(new QTableView(this))
    , m_details(new QLabel(this))
    , m_leftOut(new QLabel(this))
    , m_single(single)
{
    setWindowTitle(single ? QStringLiteral("Address Book") : QStringLiteral("Bulk Address Book import"));
    HelpLink::SetWindowTopic(this, single ? QStringLiteral("Single Address Book import")
                                          : QStringLiteral("Bulk Address Book import"));
    m_model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Company"), QStringLiteral("Address")});
    // Every card of every file, read defensively (size limit, pictures and
    // unknown properties dropped); the texts are shown as plain text.
    QStringList leftOut;
    m_cards = AddressBook(folder).People(&leftOut);
    m_leftOut->setTextFormat(Qt::PlainText);
    m_leftOut->setText(AddressBookClients::LeftOutText(leftOut));
    m_leftOut->setVisible(!leftOut.isEmpty());
    for (const VCard& card : m_cards) {
        auto* person = new QStandardItem(AddressBookClients::PersonOf(card));
        person->setEditable(false);
        // A company typed here replaces the card's organisation.
        auto* company = new QStandardItem(AddressBookClients::CompanyOf(card));
        company->setEditable(true);
        m_model->appendRow({person, company, new QStandardItem(kWork)});
    }
    m_table->setModel(m_model);
    m_table->setItemDelegateForColumn(AddressColumn, new AddressLabelDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setMinimumSize(460, 280);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setWordWrap(true);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TrailHandler("AddrBookWin.DisplayAddress", [this] { displayAddress(); }); });
    connect(m_model, &QStandardItemModel::itemChanged, this,
            [this] { TrailHandler("AddrBookWin.DisplayAddress", [this] { displayAddress(); }); });

    auto* buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(single ? QStringLiteral("Choose") : QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    m_add->setDefault(true);
    m_add->setToolTip(single ? QStringLiteral("Click to add a highlighted Address Book entry to your client list")
                             : QStringLiteral("Click to add \"Names to add\" to your client list"));
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click on a person acts as Add (in bulk mode it finishes the
    // names to add, not the clicked row); the typed cells keep their own
    // double-click, which edits them.
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        TrailHandler("AddrBookWin.lb.DoubleClick", [&] {
            if (!(m_model->flags(index) & Qt::ItemIsEditable) && m_add->isEnabled())
                m_add->click();
        });
    });
    m_first = new QLineEdit(this);
    m_last = new QLineEdit(this);
    m_company = new QLineEdit(this);
    auto* find = new QPushButton(QStringLiteral("Find"), this);
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, [this] {
        TrailHandler("AddrBookWin.pb.Action", [this] { Find(m_first->text(), m_last->text(), m_company->text()); });
    });
    auto* search = new QHBoxLayout;
    for (const auto& [caption, field] : {std::pair{QStringLiteral("First:"), m_first},
                                         std::pair{QStringLiteral("Last:"), m_last},
                                         std::pair{QStringLiteral("Company:"), m_company}}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        search->addWidget(label);
        search->addWidget(field, 1);
    }
    search->addWidget(find);

    auto* people = new QVBoxLayout;
    people->addLayout(search);
    people->addWidget(new QLabel(single ? QStringLiteral("Choose the person whose address the client takes:")
                                        : QStringLiteral("Select people and add them to \"Names to add\":"),
                                 this));
    people->addWidget(m_table, 1);
    people->addWidget(m_leftOut);
    people->addWidget(m_details);
    auto* body = new QHBoxLayout;
    body->addLayout(people, 1);
    if (!single) {
        // The names gathered for the import, with the buttons that add the
        // selected people and remove the selected entry.
        auto* group = new QGroupBox(this);
        m_namesList = new QListWidget(group);
        m_namesList->setSelectionMode(QAbstractItemView::SingleSelection);
        m_namesList->setMinimumWidth(155);
        // The list's caption carries its Alt letter, as a field's does.
        auto* namesCaption = new QLabel(QStringLiteral("Names to add:"), group);
        namesCaption->setBuddy(m_namesList);
        // "+" and "−" have no letter to underline: Alt with the key the
        // button shows does what the button does (Alt+= is the "+" key
        // unshifted), as Alt with an underlined letter does elsewhere; the
        // tooltip names the key and a screen reader reads what it does.
        m_addToList = new QPushButton(QStringLiteral("+"), group);
        m_addToList->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Equal));
        m_addToList->setToolTip(QStringLiteral("Include selected Address Book names (%1)")
                                    .arg(m_addToList->shortcut().toString(QKeySequence::NativeText)));
        m_addToList->setAccessibleName(QStringLiteral("Include selected Address Book names"));
        m_subtractFromList = new QPushButton(QStringLiteral("\u2212"), group);
        m_subtractFromList->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus));
        m_subtractFromList->setToolTip(QStringLiteral("Clear selected entries from \"Names to add\" list (%1)")
                                           .arg(m_subtractFromList->shortcut().toString(QKeySequence::NativeText)));
        m_subtractFromList->setAccessibleName(QStringLiteral("Clear selected entries from \"Names to add\" list"));
        for (QPushButton* button : {m_addToList, m_subtractFromList})
            button->setAutoDefault(false);
        auto* listButtons = new QHBoxLayout;
        listButtons->addWidget(m_addToList);
        listButtons->addWidget(m_subtractFromList);
        listButtons->addStretch(1);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(namesCaption);
        groupLayout->addWidget(m_namesList, 1);
        groupLayout->addLayout(listButtons);
        body->addWidget(group);
        // Delete in the list takes out the selected entry, as the minus button does.
        auto* removeKey = new QShortcut(QKeySequence::Delete, m_namesList, nullptr, nullptr, Qt::WidgetShortcut);
        connect(removeKey, &QShortcut::activated, this, [this] {
            if (m_subtractFromList->isEnabled())
                m_subtractFromList->animateClick();
        });
        connect(m_addToList, &QPushButton::clicked, this,
                [this] { TrailHandler("AddrBookWin.AddToListBB.Action", [this] { AddSelectedToList(); }); });
        connect(m_subtractFromList, &QPushButton::clicked, this, [this] {
            TrailHandler("AddrBookWin.SubtractFromListBB.Action", [this] { RemoveSelectedFromList(); });
        });
        connect(m_namesList, &QListWidget::itemSelectionChanged, this,
                [this] { TrailHandler("AddrBookWin.ImportList.Change", [this] { showEntry(); }); });
        connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { TrailHandler("AddrBookWin.lb.Change", [this] { setButtonStates(); }); });
        // Command-= adds the selected people, as the add button does.
        auto* addKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
        connect(addKey, &QShortcut::activated, this,
                [this] { TrailHandler("AddrBookWin.KeyDown", [this] { AddSelectedToList(); }); });
        setButtonStates();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    // The window opens where the last one closed; 100 until then.
    for (const Prefs::ShortPref pref : {Prefs::kAddressBookLeft, Prefs::kAddressBookTop}) {
        if (Prefs::ShortPrefs(pref) == 0)
            Prefs::ShortPrefs(pref) = 100;
    }
    WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kAddressBookLeft),
                                          Prefs::ShortPrefs(Prefs::kAddressBookTop)));
}

void AddrBookWin::done(int result)
{
    TrailHandler("AddrBookWin.Close", [&] {
        Prefs::ShortPrefs(Prefs::kAddressBookLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kAddressBookTop) = WindowPlacement::KeptPlace(*this).y();
    });
    QDialog::done(result);
}

AddressBookClients::Pick AddrBookWin::pickOf(int row) const
{
    const bool home = m_model->item(row, AddressColumn)->text() == kHome;
    return {&m_cards.at(row), home ? AddressBookClients::AddressLabel::Home : AddressBookClients::AddressLabel::Work,
            m_model->item(row, CompanyColumn)->text()};
}

void AddrBookWin::displayAddress()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid() || current.row() >= m_cards.size()) {
        m_details->clear();
        return;
    }
    const AddressBookClients::Pick pick = pickOf(current.row());
    m_details->setText(AddressBookClients::DetailsOf(*AddressBookClients::FromCard(*pick.card, pick.label, pick.company)));
}

AddrBookWin::~AddrBookWin() = default;

void AddrBookWin::accept()
{
    TrailHandler("AddrBookWin.accept", [&] {
        if (m_single) {
            const QModelIndex current = m_table->currentIndex();
            if (!current.isValid())
                return;
            const AddressBookClients::Pick pick = pickOf(current.row());
            m_chosen = AddressBookClients::FromCard(*pick.card, pick.label, pick.company);
            // A client is never named after the person: without a company
            // the user names it, and no answer gives no client.
            if (m_chosen->Company.isEmpty()) {
                const QString company = Globals::Ask(QStringLiteral("Company name for this client"), QString(), true,
                                                     QString(), 255);
                if (company.isEmpty()) {
                    m_chosen.reset();
                } else {
                    m_chosen->Company = company;
                    m_chosen->Name(company);
                }
            }
            QDialog::accept();
            return;
        }
        const QList<AddressBookClients::Pick> picks = m_names.Picks([this](int person) { return pickOf(person); });
        if (AddressBookClients::MissingCompanies(picks) > 0 &&
            Globals::MyConfirm(QStringLiteral("Stop import?"), StopImportExplanation())) {
            m_result = std::vector<std::shared_ptr<ClientListing>>();
        } else {
            m_result = AddressBookClients::FromCards(picks);
        }
        QDialog::accept();
    });
}

std::optional<std::vector<std::shared_ptr<ClientListing>>> AddrBookWin::MultiInit()
{
    return Trail("AddrBookWin.MultiInit", [&]() -> std::optional<std::vector<std::shared_ptr<ClientListing>>> {
        AddrBookWin window(Globals::AddressBookFolder());
        if (window.exec() != QDialog::Accepted)
            return std::nullopt;
        return window.Result();
    });
}

std::shared_ptr<ClientListing> AddrBookWin::init(const QString& clientName)
{
    return Trail("AddrBookWin.init", [&]() -> std::shared_ptr<ClientListing> {
        (void)clientName; // the chooser lists every person whatever the client is called
        AddrBookWin window(Globals::AddressBookFolder(), nullptr, true);
        if (window.exec() != QDialog::Accepted)
            return nullptr;
        return window.Chosen();
    });
}

void AddrBookWin::Find(const QString& first, const QString& last, const QString& company)
{
    for (int row = 0; row < m_model->rowCount() && row < m_cards.size(); ++row) {
        const bool shown = AddressBookClients::Matches(m_cards.at(row), m_model->item(row, CompanyColumn)->text(),
                                                       first, last, company);
        m_table->setRowHidden(row, !shown);
    }
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid() && m_table->isRowHidden(current.row()))
        m_table->selectionModel()->clear();
    displayAddress();
}

bool AddrBookWin::RowShown(int row) const { return !m_table->isRowHidden(row); }

QString AddrBookWin::Details() const { return m_details->text(); }

QString AddrBookWin::LeftOut() const { return m_leftOut->text(); }

void AddrBookWin::AddSelectedToList()
{
    QList<int> people;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        if (index.row() < m_cards.size())
            people << index.row();
    }
    m_names.Add(people);
    if (!m_namesList)
        return;
    m_namesList->clear();
    for (const int person : m_names.Entries())
        m_namesList->addItem(m_model->item(person, PersonColumn)->text());
    setButtonStates();
}

void AddrBookWin::RemoveSelectedFromList()
{
    if (!m_namesList || m_namesList->selectedItems().isEmpty())
        return;
    const int entry = m_namesList->currentRow();
    if (!m_names.Remove(entry))
        return;
    delete m_namesList->takeItem(entry);
    setButtonStates();
}

void AddrBookWin::setButtonStates()
{
    if (m_single || !m_namesList)
        return;
    m_add->setEnabled(!m_names.IsEmpty());
    m_addToList->setEnabled(m_table->selectionModel()->hasSelection());
    m_subtractFromList->setEnabled(!m_namesList->selectedItems().isEmpty());
}

void AddrBookWin::showEntry()
{
    setButtonStates();
    const int entry = m_namesList->currentRow();
    if (m_namesList->selectedItems().isEmpty() || entry < 0 || entry >= m_names.Entries().size())
        return;
    // The entry's person becomes the selected row when the find shows it.
    const int person = m_names.Entries().at(entry);
    if (m_table->isRowHidden(person))
        return;
    m_table->selectionModel()->setCurrentIndex(m_model->index(person, PersonColumn),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString AddrBookWin::StopImportExplanation()
{
    return QStringLiteral("One or more of the listings you selected are missing a company name and will not be "
                          "imported. You can add a company name to use in ") +
           AppConstants::kApplicationName() +
           QStringLiteral(" by clicking the \"Company\" column for missing entries. Would you like to stop this "
                          "import to add company names?");
}
