#include "lists/AddrBookWin.h"

#include "core/Globals.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "lists/AddressBookClients.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    , m_single(single)
{
    setWindowTitle(single ? QStringLiteral("Address Book") : QStringLiteral("Bulk Address Book import"));
    m_model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Company"), QStringLiteral("Address")});
    // Every card of every file, read defensively (size limit, pictures and
    // unknown properties dropped); the texts are shown as plain text.
    m_cards = AddressBook(folder).People();
    for (const VCard& card : m_cards) {
        auto* person = new QStandardItem(AddressBookClients::PersonOf(card));
        person->setEditable(false);
        person->setCheckable(!single);
        // A company typed here replaces the card's organisation.
        auto* company = new QStandardItem(AddressBookClients::CompanyOf(card));
        company->setEditable(true);
        m_model->appendRow({person, company, new QStandardItem(kWork)});
    }
    m_table->setModel(m_model);
    m_table->setItemDelegateForColumn(AddressColumn, new AddressLabelDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (single)
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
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
    buttons->addButton(single ? QStringLiteral("Choose") : QStringLiteral("Add"), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(new QLabel(single ? QStringLiteral("Choose the person whose address the client takes:")
                                        : QStringLiteral("Tick the people to add as clients:"),
                                 this));
    layout->addWidget(m_table, 1);
    layout->addWidget(m_details);
    layout->addWidget(buttons);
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
            QDialog::accept();
            return;
        }
        QList<AddressBookClients::Pick> picks;
        int withoutCompany = 0;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->item(row, PersonColumn)->checkState() != Qt::Checked)
                continue;
            const AddressBookClients::Pick pick = pickOf(row);
            if (pick.company->trimmed().isEmpty())
                ++withoutCompany;
            picks.append(pick);
        }
        if (withoutCompany > 0 &&
            Globals::MyConfirm(QStringLiteral("Stop import?"),
                               QString::number(withoutCompany) +
                                   QStringLiteral(" of the people chosen have no company name and cannot become "
                                                  "clients."))) {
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
