#include "lists/ProjectChooserWin.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListModel.h"
#include "ui/ChoiceTexts.h"
#include "data/ListNames.h"
#include "ui/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

ProjectChooserWin::ProjectChooserWin(QWidget* parent)
    : QDialog(parent)
    , m_model(new QStandardItemModel(this))
    , m_prompt(new QLabel(QStringLiteral("Select a ") + Globals::ProjStr(1), this))
    , m_list(new QListView(this))
{
    setWindowTitle(QStringLiteral("Projects"));
    m_prompt->setWordWrap(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(320, 260);
    m_list->setModel(m_model);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Select"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    buttons->addButton(QDialogButtonBox::Cancel);
    m_selectAll = buttons->addButton(QStringLiteral("Select All"), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TrailHandler("ProjectChooserWin.btns.HandleOKPress", [this] {
            // Ids of a data file that is no longer open are no choice.
            if (!DBOps::DataDB()) {
                Globals::MyAlert(QStringLiteral("No data file is open."), true);
                reject();
                return;
            }
            accept();
        });
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_selectAll, &QPushButton::clicked, this,
            [this] { TrailHandler("ProjectChooserWin.SelectAllBtn.Action", [this] { selectAll(); }); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        TrailHandler("ProjectChooserWin.lb.Change",
                     [this] { m_ok->setEnabled(m_list->selectionModel()->hasSelection()); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    // The chooser opens where the last one closed; 100 until then.
    for (const Prefs::ShortPref pref : {Prefs::kMultiChooserLeft, Prefs::kMultiChooserTop}) {
        if (Prefs::ShortPrefs(pref) == 0)
            Prefs::ShortPrefs(pref) = 100;
    }
    WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kMultiChooserLeft),
                                          Prefs::ShortPrefs(Prefs::kMultiChooserTop)));
}

void ProjectChooserWin::done(int result)
{
    TrailHandler("ProjectChooserWin.Close", [&] {
        Prefs::ShortPrefs(Prefs::kMultiChooserLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kMultiChooserTop) = WindowPlacement::KeptPlace(*this).y();
    });
    QDialog::done(result);
}

QString ProjectChooserWin::Prompt() const { return m_prompt->text(); }

void ProjectChooserWin::present(const QString& title, const QString& prompt, bool multiple)
{
    setWindowTitle(title);
    if (!prompt.isEmpty())
        m_prompt->setText(prompt);
    m_list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_model->clear();
    for (const ListChoice& choice : m_choices) {
        auto* item = new QStandardItem(choice.text);
        item->setData(choice.id, ListModel::IdRole);
        m_model->appendRow(item);
    }
    // Long names are cut inside to the list's width, no two alike, each
    // whole in its tip.
    ChoiceTexts::FitToView(*m_list);
    if (!m_choices.isEmpty())
        m_list->setCurrentIndex(m_model->index(0, 0));
}

bool ProjectChooserWin::fill(ListKind kind, const QString& title, const QString& prompt, bool multiple)
{
    auto choices = ListChoices::Choices(kind, {});
    if (!choices)
        return false;
    m_choices = std::move(*choices);
    present(title, prompt, multiple);
    return true;
}

bool ProjectChooserWin::FillCategories(const QString& prompt)
{
    return fill(ListKind::Categories, QStringLiteral("Billing Categories"), prompt, true);
}

bool ProjectChooserWin::FillClients(const QString& prompt, bool multiple)
{
    return fill(ListKind::Clients, QStringLiteral("Clients"), prompt, multiple);
}

bool ProjectChooserWin::FillEmployees(const QString& prompt)
{
    return fill(ListKind::Timekeepers, QStringLiteral("Employees"), prompt, true);
}

bool ProjectChooserWin::FillProjects(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID)
{
    return Trail("ProjectChooserWin.LoadList", [&] {
        m_choices.clear();
        if (projects != ProjectChoice::Archived) {
            const auto active = ListChoices::Choices(ListKind::Projects, {});
            if (!active)
                return false;
            for (const ListChoice& choice : *active) {
                if (leaveOutID < 0 || choice.id != leaveOutID)
                    m_choices << choice;
            }
        }
        if (projects != ProjectChoice::Active) {
            const auto archived = ListChoices::Choices(ListKind::ArchivedProjects, {});
            if (!archived)
                return false;
            m_choices << *archived;
        }
        // Active and archived projects in one order, by shown text.
        std::stable_sort(m_choices.begin(), m_choices.end(), [](const ListChoice& a, const ListChoice& b) {
            return ListNames::Compare(a.text, b.text) < 0;
        });
        present(QStringLiteral("Projects"), prompt, multiple);
        return true;
    });
}

void ProjectChooserWin::selectAll()
{
    if (m_choices.isEmpty())
        return;
    if (m_list->selectionMode() == QAbstractItemView::SingleSelection) {
        m_list->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
        return;
    }
    m_list->selectAll();
}

QList<ListChoice> ProjectChooserWin::ChosenChoices() const
{
    QList<ListChoice> chosen;
    for (int row = 0; row < m_model->rowCount() && row < m_choices.size(); ++row) {
        if (m_list->selectionModel()->isSelected(m_model->index(row, 0)))
            chosen << m_choices.at(row);
    }
    return chosen;
}

QList<int> ProjectChooserWin::ChosenIDs() const
{
    QList<int> ids;
    for (const ListChoice& choice : ChosenChoices())
        ids << choice.id;
    return ids;
}

QList<int> ProjectChooserWin::run(ProjectChooserWin& dialog, bool filled)
{
    if (!filled || dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenIDs();
}

QList<int> ProjectChooserWin::CategoryInit(const QString& prompt)
{
    return Trail("ProjectChooserWin.CategoryInit", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillCategories(prompt));
    });
}

QList<int> ProjectChooserWin::ClientInit(const QString& prompt, bool multiple)
{
    return Trail("ProjectChooserWin.ClientInit", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillClients(prompt, multiple));
    });
}

QList<int> ProjectChooserWin::EmployeeInit(const QString& prompt)
{
    return Trail("ProjectChooserWin.EmployeeInit", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillEmployees(prompt));
    });
}

QList<int> ProjectChooserWin::init(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID)
{
    return Trail("ProjectChooserWin.init", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillProjects(multiple, prompt, projects, leaveOutID));
    });
}
