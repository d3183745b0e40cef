#include "lists/ListChooserDlg.h"
#include "ui/ChoiceTexts.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListItemInterface.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "ui/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

struct Captions {
    QString title;
    QString prompt;
};

Captions captionsFor(ListKind kind, const QString& filter)
{
    switch (kind) {
    case ListKind::Projects:
        return {QStringLiteral("Select ") + Globals::ProjStr(0), QStringLiteral("Choose a ") + Globals::ProjStr(0)};
    case ListKind::ArchivedProjects:
        return {QStringLiteral("Select archived ") + Globals::ProjStr(0),
                QStringLiteral("Choose an archived ") + Globals::ProjStr(0)};
    case ListKind::Categories:
        return {QStringLiteral("Select category"), QStringLiteral("Choose a billing category")};
    case ListKind::Timekeepers:
        return {QStringLiteral("Select Timekeeper"), filter.isEmpty() ? QStringLiteral("Select a Timekeeper") : filter};
    case ListKind::Clients:
        return {QStringLiteral("Select client"), QStringLiteral("Choose a client")};
    default:
        return {QStringLiteral("Select"), QString()};
    }
}

// The least size the chooser is given back.
constexpr int kLeastWidth = 382;
constexpr int kLeastHeight = 300;

} // namespace

// The chooser opens where, and as large as, the last one closed: left and
// top 100 until stored, width and height no less than the least size.
void ListChooserDlg::placeFromPrefs()
{
    for (const Prefs::ShortPref pref : {Prefs::kListChooserLeft, Prefs::kListChooserTop}) {
        if (Prefs::ShortPrefs(pref) == 0)
            Prefs::ShortPrefs(pref) = 100;
    }
    for (const auto& [pref, least] : {std::pair{Prefs::kListChooserWidth, kLeastWidth},
                                      std::pair{Prefs::kListChooserHeight, kLeastHeight}}) {
        if (Prefs::ShortPrefs(pref) < least)
            Prefs::ShortPrefs(pref) = least;
    }
    resize(Prefs::ShortPrefs(Prefs::kListChooserWidth), Prefs::ShortPrefs(Prefs::kListChooserHeight));
    WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kListChooserLeft),
                                          Prefs::ShortPrefs(Prefs::kListChooserTop)));
}

void ListChooserDlg::done(int result)
{
    TrailHandler("ListChooserDlg.Close", [&] {
        Prefs::ShortPrefs(Prefs::kListChooserLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kListChooserTop) = WindowPlacement::KeptPlace(*this).y();
        Prefs::ShortPrefs(Prefs::kListChooserWidth) = width();
        Prefs::ShortPrefs(Prefs::kListChooserHeight) = height();
    });
    QDialog::done(result);
}

ListChooserDlg::ListChooserDlg(ListKind kind, const QString& selectName, const QString& filter, QWidget* parent)
    : QDialog(parent)
    , m_model(new QStandardItemModel(this))
    , m_prompt(new QLabel(this))
    , m_list(new QListView(this))
    , m_choose(new QPushButton(QStringLiteral("Choose"), this))
{
    const Captions captions = captionsFor(kind, filter);
    setWindowTitle(captions.title);
    m_prompt->setText(captions.prompt);
    const auto choices = ListChoices::Choices(kind, kind == ListKind::Timekeepers ? QString() : filter);
    m_ready = choices.has_value();
    if (choices)
        m_choices = *choices;
    int selected = -1;
    for (int row = 0; row < m_choices.size(); ++row) {
        // Of several rows with the name, the last one.
        if (!selectName.isEmpty() && m_choices.at(row).text.compare(selectName, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    build();
    fill(m_choices.isEmpty() ? -1 : std::max(selected, 0));
}

ListChooserDlg::ListChooserDlg(const QList<InvoiceLineValues>& lines, const QString& noun, QWidget* parent)
    : QDialog(parent)
    , m_model(new QStandardItemModel(this))
    , m_prompt(new QLabel(this))
    , m_list(new QListView(this))
    , m_choose(new QPushButton(QStringLiteral("Choose"), this))
{
    m_invoiceLines = true;
    setWindowTitle(QStringLiteral("Remove ") + noun);
    m_prompt->setText(QStringLiteral("Choose ") + noun + QStringLiteral(" to remove"));
    m_choices = ListChoices::InvoiceLineChoices(lines);
    m_ready = true;
    build();
    // Nothing is chosen for the user: Choose beeps until a row is selected.
    fill(-1);
}

void ListChooserDlg::fill(int selected)
{
    for (const ListChoice& choice : std::as_const(m_choices)) {
        auto* item = new QStandardItem(choice.text);
        item->setData(choice.id, ListModel::IdRole);
        m_model->appendRow(item);
    }
    // Long names are cut inside to the list's width, no two alike, each
    // whole in its tip.
    ChoiceTexts::FitToView(*m_list);
    if (selected >= 0)
        m_list->setCurrentIndex(m_model->index(selected, 0));
    selectionChanged();
}

void ListChooserDlg::build()
{
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(250, 234);
    m_list->setModel(m_model);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        TrailHandler("ListChooserDlg.lb.Change", [this] { selectionChanged(); });
    });

    m_choose->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_choose, &QPushButton::clicked, this, [this] { TrailHandler("ListChooserDlg.ChooseBtn.Action", [this] { choose(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListView::doubleClicked, this, [this] { TrailHandler("ListChooserDlg.lb.DoubleClick", [this] { choose(); }); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_prompt);
    listColumn->addWidget(m_list, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);
    placeFromPrefs();
}

ListChooserDlg::~ListChooserDlg() = default;

QString ListChooserDlg::Prompt() const { return m_prompt->text(); }

void ListChooserDlg::selectionChanged() { m_choose->setEnabled(SelectedChoice().has_value()); }

void ListChooserDlg::choose()
{
    if (!SelectedChoice()) {
        Globals::CurrentPrompter().Beep();
        return;
    }
    if (m_invoiceLines) {
        m_lineResult = SelectedChoice()->id;
        accept();
        return;
    }
    // The item is loaded afresh; a data file closed meanwhile or an item
    // gone is told, and the chooser closes without a choice.
    m_result = Chosen();
    if (!m_result) {
        Globals::MyAlert(DBOps::DataDB() ? QStringLiteral("The selected item could not be read from the data file.")
                                         : QStringLiteral("No data file is open."),
                         true);
        reject();
        return;
    }
    accept();
}

std::optional<ListChoice> ListChooserDlg::SelectedChoice() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= m_choices.size())
        return std::nullopt;
    return m_choices.at(rows.first().row());
}

std::shared_ptr<ListItemInterface> ListChooserDlg::Chosen() const
{
    return Trail("ListChooserDlg.Chosen", [&]() -> std::shared_ptr<ListItemInterface> {
        const auto choice = SelectedChoice();
        QMDFiles* files = QMDFiles::Instance();
        if (!choice || !choice->kind || !files)
            return nullptr;
        return files->FindItemByID(*choice->kind, choice->id);
    });
}

std::shared_ptr<ListItemInterface> ListChooserDlg::init(ListKind kind, const QString& selectName,
                                                        const QString& filter)
{
    return Trail("ListChooserDlg.init", [&]() -> std::shared_ptr<ListItemInterface> {
        ListChooserDlg dialog(kind, selectName, filter);
        if (!dialog.Ready()) {
            if (kind == ListKind::Projects || kind == ListKind::Categories)
                Globals::CurrentPrompter().Beep();
            return nullptr;
        }
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return dialog.Result();
    });
}

std::optional<int> ListChooserDlg::ReportDataInit(const QList<InvoiceLineValues>& lines, const QString& noun)
{
    return Trail("ListChooserDlg.ReportDataInit", [&]() -> std::optional<int> {
        ListChooserDlg dialog(lines, noun);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.LineResult();
    });
}
