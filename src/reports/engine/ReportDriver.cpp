// The report run: from a set-up report to its groups in a window (or an
// export), and the refresh of an open report.

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportConstants.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/ListKind.h"
#include "data/ListTwins.h"
#include "data/SmallCacheScope.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/modReport.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <mutex>

using ReportConstants::ExpenseFirstSetting;
using ReportConstants::TimeFirstSetting;
using ReportConstants::SameName;
using ReportConstants::SameText;

namespace {

// Appends each id that the list does not hold yet: a value loads once. A
// firm's report holds a thousand projects, so the ids held are looked up in
// a set, not by walking the list for each.
void AppendUnique(QList<int>& list, const QList<int>& ids)
{
    QSet<int> held(list.cbegin(), list.cend());
    for (const int id : ids) {
        if (!held.contains(id)) {
            held.insert(id);
            list.append(id);
        }
    }
}

// Appends each project id of the groups that the list does not hold yet.
void AppendGroupProjects(QList<int>& ids, const ReportGroups& groups)
{
    QList<int> projects;
    projects.reserve(groups.size());
    for (const auto& group : groups) {
        if (group)
            projects.append(group->JobID);
    }
    AppendUnique(ids, projects);
}

} // namespace

void ReportControl::MakeReport(bool exportRequest, bool preview)
{
    Trail("ReportControl.MakeReport", [&] {
        // A run that finds nothing takes the report out of the registry; it
        // lives on until the run is over.
        const auto keep = modReport::Find(ReportID);
        ReportTotals = std::make_shared<ReportSubTotals>();
        // Known before the layout is set up: a client summary covers all the
        // client's projects, so its header names the client, not a project.
        isMulti = Traits(RType).multiProject;
        // Date reports are never exported, and a preview is no export.
        m_exportRun = exportRequest && !GroupsByEntryDate(RType) && !preview;
        m_isPreview = preview;
        if (m_exportRun) {
            if (ReportPresenter* presenter = ReportPresenter::Current())
                presenter->ExportReport(*this);
            // An exported report has no window to take it out of the
            // registry when it is done.
            modReport::RemoveReportDictEntry(ReportID);
            return;
        }
        QString& titleFont = Prefs::StringPrefs(Prefs::kReportTitleFont);
        if (titleFont.isEmpty())
            titleFont = Prefs::StringPrefs(Prefs::kReportFontName);
        if (Page.TitleFont.isEmpty())
            Page.TitleFont = titleFont;
        int& titleSize = Prefs::BytePrefs(Prefs::kReportTitleSize);
        if (titleSize == 0)
            titleSize = ReportConstants::kDefaultTitleSize;
        if (Page.TitleSize == 0)
            Page.TitleSize = titleSize;
        ShowReport(false);
        SaveSettings();
    });
}

void ReportControl::RefreshReport(bool preview)
{
    Trail("ReportControl.RefreshReport", [&] {
        const auto keep = modReport::Find(ReportID);
        if (IsInvoice()) {
            m_jobID.clear();
            AppendGroupProjects(m_jobID, m_invoiceData);
            if (!IsExistingInvoice() && Prefs::BoolPrefs(Prefs::kPrepareInvoiceExportData))
                SaveInvoiceExportData();
            m_invoiceData.clear();
        }
        ReportTotals = std::make_shared<ReportSubTotals>();
        m_isPreview = preview;
        ShowReport(true);
    });
}

void ReportControl::ShowReport(bool rebuild)
{
    Trail("ReportControl.ShowReport", [&] {
        m_shownGroups.clear();
        m_gatherRest.reset();
        m_foundNoEntries = false;
        ReportGroups data;
        // A window on show shows its first page before its long groups'
        // totals; a report printed at once, or made without a window, sums
        // them with its groups.
        ReportPresenter* presenter = ReportPresenter::Current();
        try {
            m_sumsBehind = presenter && m_isPreview;
            const auto gathered = qScopeGuard([&] { m_sumsBehind = false; });
            // The gathering reads a long report's entries once: it does not
            // fill the data file's cache for the work after it.
            const SmallCacheScope reads(DBOps::DataDB());
            data = GenerateReport();
        } catch (const ReportQueryFailure&) {
            // Nothing of a run whose query failed is shown: no total may
            // stand for sums that could not be read. The statement is in the
            // SQL error log.
            ReportTotals = std::make_shared<ReportSubTotals>();
            m_gatherRest.reset();
            if (IsInvoice())
                m_invoiceData.clear();
            bail(true);
            Globals::MyAlert(QStringLiteral("The report could not be made: its data could not be read from the data "
                                            "file. The SQL error log holds the details."),
                             true);
            return;
        }
        if (data.isEmpty())
            return;
        if (std::exchange(m_fitDefaultWidths, false))
            FitDefaultColumnWidths(data);

        if (FieldSpec* client = m_layout->Field(FieldId::Client))
            client->fieldText = data.first()->ShownClient();
        for (const auto& group : std::as_const(data)) {
            if (group && !group->BodyFldOnly) {
                LoadFieldValues(group.get());
                break;
            }
        }
        m_inited = true;
        m_shownGroups = data;
        if (!presenter)
            return;
        if (!rebuild)
            m_rWin = presenter->NewReportWin(ReportID);
        presenter->BuildReport(RWin(), data, m_isPreview, true);
    });
}

const ListTwins& ReportControl::Twins(ListKind kind) const
{
    static const ListTwins none;
    switch (kind) {
    case ListKind::Clients:
        return m_clientTwins;
    case ListKind::Projects:
    case ListKind::ArchivedProjects:
        return m_projectTwins;
    case ListKind::Timekeepers:
        return m_timekeeperTwins;
    default:
        return none;
    }
}

namespace {

using ColumnNameBooks = QHash<QString, std::shared_ptr<const DistinctCut::Names>>;

// The books last read, with the change stamps their tables had then: they
// are read again only once a list may have changed (stamps are never
// reused, so they tell one open file from another too).
struct KeptBooks {
    QList<quint64> stamps;
    ColumnNameBooks books;
};
std::mutex gKeptBooksMutex;
KeptBooks gKeptBooks;

// The names of the file's lists a report cuts its names among, by the row
// key of the column that shows them, and ":groups" for every name a group
// can have; none where the data file could not be read.
ColumnNameBooks ReadColumnNames()
{
    // The lists' tables and columns are the program's own.
    const auto select = [](const QString& column, ListKind list) {
        return QStringLiteral("SELECT %1%2 FROM %3").arg(ListKinds::Prefix(list), column, ListKinds::Table(list));
    };
    const QString name = QStringLiteral("Name");
    const QString c = ListKinds::Prefix(ListKind::Clients);
    QStringList projects;
    QStringList clientProjects;
    for (const ListKind list : {ListKind::Projects, ListKind::ArchivedProjects}) {
        const QString p = ListKinds::Prefix(list);
        projects << select(name, list);
        clientProjects << QStringLiteral("SELECT %1Name || ':' || %2Name FROM %3 JOIN %4 ON %1ID = %2Client")
                              .arg(c, p, ListKinds::Table(list), ListKinds::Table(ListKind::Clients));
    }
    const QHash<QString, QStringList> lists{
        {QStringLiteral("timekeeper"), {select(name, ListKind::Timekeepers)}},
        {QStringLiteral("clientname"), {select(name, ListKind::Clients)}},
        {QStringLiteral("projname"), projects},
        // A report shows a category by its alias, an export by its name.
        {QStringLiteral("category"),
         {select(name, ListKind::Categories), select(QStringLiteral("Alias"), ListKind::Categories)}},
        {QStringLiteral(":clientprojects"), clientProjects},
    };
    QHash<QString, QStringList> read;
    OBDataBase* db = DBOps::DataDB();
    if (!db)
        return {};
    QList<quint64> stamps;
    for (const ListKind list : {ListKind::Timekeepers, ListKind::Clients, ListKind::Projects,
                                ListKind::ArchivedProjects, ListKind::Categories})
        stamps << db->ChangeStamp(ListKinds::Table(list).toLatin1().constData());
    {
        const std::lock_guard lock(gKeptBooksMutex);
        if (gKeptBooks.stamps == stamps && !gKeptBooks.books.isEmpty())
            return gKeptBooks.books;
    }
    for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
        const auto rs = QMDQuery::selectRows(db, "ReportControl.ColumnNames", list->join(QStringLiteral(" UNION ALL ")));
        if (!rs)
            return {};
        QStringList& names = read[list.key()];
        names.reserve(qsizetype(rs->Rows().size()));
        for (const QVariantList& fields : rs->Rows())
            names << fields.value(0).toString();
    }
    ColumnNameBooks books;
    QList<std::shared_ptr<const DistinctCut::Names>> parts;
    for (auto list = read.cbegin(); list != read.cend(); ++list) {
        auto names = std::make_shared<const DistinctCut::Names>(*list);
        parts << names;
        if (!list.key().startsWith(QLatin1Char(':')))
            books.insert(list.key(), names);
    }
    QList<const DistinctCut::Names*> all;
    for (const auto& part : std::as_const(parts))
        all << part.get();
    books.insert(QStringLiteral(":groups"),
                 std::make_shared<const DistinctCut::Names>(DistinctCut::Names::Joined(all)));
    const std::lock_guard lock(gKeptBooksMutex);
    gKeptBooks = {stamps, books};
    return books;
}

// The names as a pointer of this thread's own: the grids laid out side by
// side each take the names of every column of theirs, and pointers of one
// count shared by every thread would have each thread wait for the others'
// turns at it. The thread keeps the last few lists it took, each held once
// by a count of its own.
std::shared_ptr<const DistinctCut::Names> ThreadsOwn(const std::shared_ptr<const DistinctCut::Names>& names)
{
    using Names = std::shared_ptr<const DistinctCut::Names>;
    constexpr qsizetype kKept = 8;
    thread_local QList<std::shared_ptr<const Names>> kept;
    if (!names)
        return nullptr;
    for (const std::shared_ptr<const Names>& own : std::as_const(kept))
        if (own->get() == names.get())
            return Names(own, own->get());
    if (kept.size() >= kKept)
        kept.clear();
    kept.append(std::make_shared<const Names>(names));
    return Names(kept.constLast(), names.get());
}

} // namespace

std::shared_ptr<const DistinctCut::Names> ReportControl::ColumnNames(const QString& rowKey) const
{
    if (rowKey.startsWith(QLatin1Char(':')))
        return nullptr;
    // The books are a few lists by lower-case key, asked for by every column
    // of every grid: each is compared as it is, with no lower-case copy of
    // the key made.
    for (const auto& [key, names] : m_columnNames)
        if (key.compare(rowKey, Qt::CaseInsensitive) == 0)
            return ThreadsOwn(names);
    return nullptr;
}

std::shared_ptr<const DistinctCut::Names> ReportControl::GroupNames() const
{
    for (const auto& [key, names] : m_columnNames)
        if (key == QLatin1String(":groups"))
            return names;
    return nullptr;
}

ReportGroups ReportControl::GenerateReport()
{
    return Trail("ReportControl.GenerateReport", [&]() -> ReportGroups {
        // Read once per run, before any group names its items.
        m_columnNames.clear();
        const ColumnNameBooks books = ReadColumnNames();
        for (auto book = books.cbegin(); book != books.cend(); ++book)
            m_columnNames.append({book.key(), book.value()});
        m_clientTwins = ListTwins::Read(DBOps::DataDB(), ListKind::Clients);
        m_projectTwins = ListTwins::Read(DBOps::DataDB(), ListKind::Projects);
        m_timekeeperTwins = ListTwins::Read(DBOps::DataDB(), ListKind::Timekeepers);
        Summarize = Traits(RType).summarizes;
        if (!m_inited)
            SetupLayout();
        QString groupColumn;
        QList<int> ids;
        const ReportTypeTraits& traits = Traits(RType);
        switch (traits.groupBy) {
        case ReportGroupBy::EntryDate:
            groupColumn = QStringLiteral("de_EntryDate");
            ids = m_jobID;
            isMulti = traits.multiGroups;
            break;
        case ReportGroupBy::Project:
            groupColumn = QStringLiteral("de_JobID");
            // An invoice's projects are those of its groups too, each once.
            if (IsInvoice())
                AppendGroupProjects(m_jobID, m_invoiceData);
            ids = m_jobID;
            if (traits.multiGroups)
                isMulti = true;
            break;
        case ReportGroupBy::Category:
            groupColumn = QStringLiteral("de_Category");
            ids = Categories;
            isMulti = true;
            break;
        case ReportGroupBy::Timekeeper:
            groupColumn = QStringLiteral("de_Timekeeper");
            ids = Employees;
            isMulti = true;
            break;
        case ReportGroupBy::DailyLogDate:
            groupColumn = QStringLiteral("dle_EntryDate");
            ids = m_jobID;
            m_dlQuery = true;
            break;
        }
        return LoadReportData(groupColumn, SubSortCol, ids);
    });
}

ReportGroups ReportControl::LoadReportData(const QString& groupColumn, const QString& subSort, const QList<int>& ids)
{
    return Trail("ReportControl.LoadReportData", [&]() -> ReportGroups {
        m_foundNoEntries = false;
        // A run that cannot gather anything says why and ends like one that
        // finds nothing.
        const auto nothing = [&](const QString& why) -> ReportGroups {
            if (IsInvoice())
                m_invoiceData.clear();
            bail(true);
            if (!autoreport)
                Globals::MyAlert(why, true);
            return {};
        };
        if (!DBOps::DataDB())
            return nothing(QStringLiteral("The report could not be made: no data file is open."));
        if (ids.isEmpty() && IsBalanceForward())
            return {};
        if (ids.isEmpty()) {
            Prefs::StringPref term = Prefs::kProjectTerm;
            if (SameText(groupColumn, QStringLiteral("de_Timekeeper")))
                term = Prefs::kEmployeeTerm;
            else if (SameText(groupColumn, QStringLiteral("de_Category")))
                term = Prefs::kCategoryTerm;
            return nothing(QStringLiteral("The report could not be made: no %1 was chosen for it.")
                               .arg(Prefs::StringPrefs(term).toLower()));
        }

        // The sort order names columns of the program's list only; the
        // daily log names them under its own prefix.
        const ReportCriteria criteria = BuildQueryWhereClause(false);
        const auto name = [&](ReportColumn column) { return criteria.ColumnName(column); };
        QStringList order;
        QString subSortColumn;
        if (SameText(subSort, ExpenseFirstSetting()) || SameText(subSort, TimeFirstSetting())) {
            order << name(ReportColumn::Type) + (SameText(subSort, ExpenseFirstSetting()) ? QStringLiteral(" DESC")
                                                                                   : QStringLiteral(" ASC"));
            subSortColumn = QStringLiteral("de_Category");
        } else {
            if (const auto column = ReportCriteria::FindColumn(groupColumn))
                order << name(*column);
            if (SameText(subSort, Globals::ProjStr(0)))
                subSortColumn = QStringLiteral("de_JobID");
            else if (SameText(subSort, QStringLiteral("Client")))
                subSortColumn = QStringLiteral("de_Client");
            else if (SameText(subSort, QStringLiteral("Billing Category")))
                subSortColumn = QStringLiteral("de_Category");
            else if (SameText(subSort, QStringLiteral("Timekeeper")))
                subSortColumn = QStringLiteral("de_Timekeeper");
            else if (SameText(subSort, QStringLiteral("Date")))
                subSortColumn = QStringLiteral("de_EntryDate");
        }
        // The entry last: rows of one day keep one order, run after run, and
        // a group's held rows and its streamed rest meet without a gap.
        order << name(ReportColumn::EntryDate) << name(ReportColumn::ID);

        QList<int> values;
        if (RType == ReportType::Date || m_dlQuery)
            values = {FirstDate};
        else if (RType == ReportType::DateRange)
            values = GetDateRangeReportArray();
        else
            AppendUnique(values, ids);
        return LoadLoop(values, groupColumn, subSortColumn, order.join(QStringLiteral(", ")), criteria);
    });
}

QList<int> ReportControl::GetDateRangeReportArray() const
{
    QList<int> days;
    for (qint64 day = FirstDate; day <= LastDate; ++day)
        days.append(static_cast<int>(day));
    return days;
}

void ReportControl::bail(bool closeWindow)
{
    Trail("ReportControl.bail", [&] {
        if (closeWindow) {
            // The registry's entry goes too when the report never had a
            // window; only this report's own entry, never another's.
            if (modReport::Find(ReportID).get() == this)
                modReport::RemoveReportDictEntry(ReportID);
            m_rWin = 0;
        }
        Globals::CloseStatus();
    });
}

void ReportControl::ReportStatus(const QString& text)
{
    Globals::ShowStatus(text);
}
