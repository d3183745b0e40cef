#include "reports/engine/ReportData.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/HoursAndMoney.h"
#include "core/KeptLast.h"
#include "core/RunLocale.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/ReportSubTotals.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QLocale>
#include <QSet>
#include <QVariant>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

using ReportConstants::SameName;
using ReportConstants::Label;

namespace {

// Whether the groups this thread initialises leave their client's details
// for later (ReportData::ClientDetailsLater).
thread_local bool tClientDetailsLater = false;
// The client details kept while a ReportData::ClientDetailsKept lives.
thread_local ReportData::ClientDetailsKept* tKeptClients = nullptr;

struct FieldKey {
    FieldId field;
    const char* key;
};

// The grid columns that show a row value, by report field id.
constexpr std::array kFieldKeys{
    FieldKey{FieldId::Rate, "Rate"},
    FieldKey{FieldId::Date, "Date"},
    FieldKey{FieldId::Timekeeper, "Timekeeper"},
    FieldKey{FieldId::Client, "ClientName"},
    FieldKey{FieldId::Project, "ProjName"},
    FieldKey{FieldId::Category, "Category"},
    FieldKey{FieldId::Net, "Net"},
    FieldKey{FieldId::Hours, "Hours"},
    FieldKey{FieldId::Notes, "Note"},
    FieldKey{FieldId::ClientCode, "ClientCode"},
    FieldKey{FieldId::JobNumber, "JobNum"},
    FieldKey{FieldId::Tax1, "Tax1"},
    FieldKey{FieldId::Tax2, "Tax2"},
    FieldKey{FieldId::Tax3, "Tax3"},
    FieldKey{FieldId::Writeoff, "Writeoff"},
    FieldKey{FieldId::Markup, "Markup"},
    FieldKey{FieldId::Charges, "EntryTotal"},
    FieldKey{FieldId::Description, "Description"},
    FieldKey{FieldId::InvoiceBalance, "Balance"},
    FieldKey{FieldId::InvoiceListNumber, "Number"},
};

// Field ids of the columns that carry sums (net, hours, estimate, taxes,
// markup, charges, write-offs).
constexpr std::array kSummedFieldIDs{FieldId::Net,    FieldId::Hours,   FieldId::Estimate,
                                     FieldId::Tax2,   FieldId::Tax3,    FieldId::Tax1,
                                     FieldId::Markup, FieldId::Charges, FieldId::Writeoff};

// Keys whose cells are money.
constexpr std::array kEntryMoneyKeys{"Net", "EntryTotal", "Rate", "Markup", "Tax1", "Tax2", "Tax3", "Writeoff"};

bool IsMoneyKey(const QString& key)
{
    for (const char* money : kEntryMoneyKeys) {
        if (key.compare(QLatin1String(money), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The number a text starts with: the whole text when it is a plain number
// (as the data file's values read), else its leading plain number.
double LeadingNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : Utilities::Val(text);
}

// The value of a data file's Boolean column, whether stored as a number or
// as text.
bool BooleanValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || LeadingNumber(text) != 0;
    }
    return value.toLongLong() != 0;
}

// The most names of categories and timekeepers the rows of a thread share
// at a time.
constexpr qsizetype kRepeatedNames = 4096;

// The fewest rows built together whose repeated texts are listed once for
// them: a shorter group's lists would cost more than its rows save.
constexpr qsizetype kPooledRows = 64;

QString LocaleShortDate(int dayNumber)
{
    return Utilities::FullYearDateText(Utilities::DateFromInteger(dayNumber));
}

// The most short dates a thread keeps.
constexpr qsizetype kKeptShortDates = 4096;

// The most texts of amounts and hours the groups of one value keep for the
// groups after them.
constexpr qsizetype kKeptTexts = 4096;

// The short date of each day met on this thread, kept while the locale
// and its date form stay as they were: a long group's rows come a few
// hundred at a time, over the same days.
QHash<qint32, QString>& ThreadShortDates()
{
    // The form a date is written in follows from the locale and its short
    // date form.
    thread_local QLocale locale;
    thread_local QString form;
    thread_local QHash<qint32, QString> dates;
    const QLocale& now = RunLocale::Current();
    QString nowForm = now.dateFormat(QLocale::ShortFormat);
    if (now != locale || nowForm != form || dates.size() >= kKeptShortDates) {
        dates.clear();
        locale = now;
        form = std::move(nowForm);
    }
    return dates;
}

// How a result's columns become the cells of a row.
enum class RowRule { Plain, Date, Category, Note, Rate, Hours };
struct RowCell {
    int key;    // position in the row
    int column; // result column; -1 when the result has none
    bool money;
    RowRule rule;
    QString format;
    int formatID; // the same for cells of one format
    bool repeats; // a list's name, which most rows share with others
};

// The rows' keys and cells for a result's columns, a row's column order
// and cell formats, and where the columns every row reads are.
struct RowPlan {
    QStringList columnNames;
    QStringList order;
    ReportRow formats;
    bool invoice = false;

    // Every row of the group has the same keys: one list, shared by all.
    QStringList keys;
    QList<RowCell> cells;
    int typeColumn = -1;
    int hoursColumn = -1;
    int dateColumn = -1;
    int categoryIDColumn = -1;
    int entryIDColumn = -1;
    int exportIDColumn = -1;
    int atrColumn = -1;
    int typeKey = -1;
    int idKey = -1;
    int exportIDKey = -1;
    int atrKey = -1;
    int ignoreKey = -1;
};

std::shared_ptr<const RowPlan> MakePlan(const RecordSet& records, const QStringList& order, const ReportRow& formats,
                                        bool invoice)
{
    auto plan = std::make_shared<RowPlan>();
    plan->columnNames = records.Columns();
    plan->order = order;
    plan->formats = formats;
    plan->invoice = invoice;
    QStringList& keys = plan->keys;
    QStringList formatTexts;
    for (const QString& name : order) {
        int key = -1;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            if (keys.at(k).compare(name, Qt::CaseInsensitive) == 0)
                key = static_cast<int>(k);
        }
        if (key < 0) {
            key = static_cast<int>(keys.size());
            keys.append(name);
        }
        RowRule rule = RowRule::Plain;
        if (SameName(name, "Date"))
            rule = RowRule::Date;
        else if (SameName(name, "Category"))
            rule = RowRule::Category;
        else if (SameName(name, "Note"))
            rule = RowRule::Note;
        else if (SameName(name, "Rate"))
            rule = RowRule::Rate;
        else if (SameName(name, "Hours"))
            rule = RowRule::Hours;
        const QString format = formats.Text(name);
        qsizetype formatID = formatTexts.indexOf(format);
        if (formatID < 0) {
            formatID = formatTexts.size();
            formatTexts.append(format);
        }
        plan->cells.append({key, records.ColumnIndex(name), IsMoneyKey(name), rule, format,
                            static_cast<int>(formatID), rule == RowRule::Category || SameName(name, "Timekeeper")});
    }
    plan->typeColumn = records.ColumnIndex(QStringLiteral("Type"));
    plan->hoursColumn = records.ColumnIndex(QStringLiteral("Hours"));
    plan->dateColumn = records.ColumnIndex(QStringLiteral("Date"));
    plan->categoryIDColumn = records.ColumnIndex(QStringLiteral("de_Category"));
    plan->entryIDColumn = records.ColumnIndex(QStringLiteral("EntryID"));
    plan->exportIDColumn = records.ColumnIndex(QStringLiteral("ExportID"));
    plan->atrColumn = records.ColumnIndex(QStringLiteral("ATR"));
    plan->typeKey = static_cast<int>(keys.size());
    keys.append(QStringLiteral("Type"));
    if (plan->entryIDColumn >= 0) {
        plan->idKey = static_cast<int>(keys.size());
        keys.append(QStringLiteral("ID"));
    }
    if (plan->exportIDColumn >= 0) {
        plan->exportIDKey = static_cast<int>(keys.size());
        keys.append(QStringLiteral("ExportID"));
    }
    // Every row says whether its entry is applied to a retainer: the page
    // and every form of the text export mark such a row.
    plan->atrKey = static_cast<int>(keys.size());
    keys.append(QStringLiteral("ATR"));
    if (invoice) {
        plan->ignoreKey = static_cast<int>(keys.size());
        keys.append(QStringLiteral("Ignore"));
    }
    return plan;
}

// The plan for the result, one of the last few this thread worked out
// when it is of the same columns, order, formats and kind.
std::shared_ptr<const RowPlan> PlanOf(const RecordSet& records, const QStringList& order, const ReportRow& formats,
                                      bool invoice)
{
    thread_local KeptLast<std::shared_ptr<const RowPlan>, 4> kept;
    if (const auto* known = kept.Find([&](const std::shared_ptr<const RowPlan>& plan) {
            return plan->invoice == invoice && plan->order == order && plan->columnNames == records.Columns()
                   && plan->formats == formats;
        }))
        return *known;
    std::shared_ptr<const RowPlan> plan = MakePlan(records, order, formats, invoice);
    kept.Keep(plan);
    return plan;
}

} // namespace

struct ReportData::RowTexts::Kept {
    // What the texts were made for: the rows' plan and the rules of the
    // group that built them.
    std::shared_ptr<const void> plan;
    bool noType = false;
    bool exportRun = false;
    bool alreadyFormatted = false;
    QHash<std::pair<int, quint64>, QString> numbers;
    QHash<std::pair<std::pair<int, int>, QString>, QString> hours;
    QHash<int, QString> types;
    // The shapes of rows built one at a time, by entry type.
    QHash<int, ReportRow::SharedCells> shapes;
};

// The row keys of a layout's columns, found for the first group of it.
struct ReportData::RowTexts::Keys {
    const ReportLayout* layout = nullptr;
    bool found = false;
    QStringList keys;
};

// The texts that name a project, with what they were made of.
struct ReportData::RowTexts::Names {
    bool known = false;
    bool clientFirst = false;
    QString client;
    QString project;
    int jobID = 0;
    QString jobNum;
    QString poNum;
    ReportData::ProjectNames names;
};

ReportData::RowTexts::RowTexts()
    : m_kept(std::make_unique<Kept>()), m_keys(std::make_unique<Keys>()), m_names(std::make_unique<Names>())
{
}

ReportData::RowTexts::~RowTexts() = default;

ReportData::ProjectNames ReportData::projectNames(bool clientFirst, RowTexts* texts) const
{
    if (!texts)
        return projectNames(clientFirst);
    // The groups of one project name it alike: its texts are made once.
    RowTexts::Names& kept = *texts->m_names;
    if (!kept.known || kept.clientFirst != clientFirst || kept.client != client || kept.project != project
        || kept.jobID != JobID || kept.jobNum != jobNum || kept.poNum != PONum)
        kept = {true, clientFirst, client, project, JobID, jobNum, PONum, projectNames(clientFirst)};
    return kept.names;
}

ReportData::ReportData(ReportControl* report) : isExpenseType(true), RptCtl(report) {}

ReportData::~ReportData() = default;

// --- Rows --------------------------------------------------------------------

void ReportData::SetData(ReportRows rows)
{
    m_dataArr = std::move(rows);
}

void ReportData::AddEmptyData()
{
    m_dataArr.append(ReportRow());
}

ReportRow* ReportData::FirstDataEntry()
{
    return m_dataArr.isEmpty() ? nullptr : &m_dataArr.first();
}

void ReportData::MoveData(int first, ReportData& target)
{
    Trail("ReportData.MoveData", [&] {
        const int last = static_cast<int>(m_dataArr.size()) - 1;
        if (first < 0 || last < first)
            return;
        ReportRows moved(m_dataArr.cbegin() + first, m_dataArr.cend());
        m_dataArr.erase(m_dataArr.cbegin() + first, m_dataArr.cend());
        target.SetData(std::move(moved));
    });
}

std::shared_ptr<ReportData> ReportData::Copy() const
{
    auto copy = std::make_shared<ReportData>(RptCtl);
    copy->Address = Address;
    copy->category = category;
    copy->client = client;
    copy->company = company;
    copy->ClientCode = ClientCode;
    copy->GridLayout = GridLayout;
    copy->Contact = Contact;
    copy->custom = custom;
    copy->dateStr = dateStr;
    copy->ProjectDescription = ProjectDescription;
    copy->DescriptLabel = DescriptLabel;
    copy->estimate = estimate;
    copy->Export = Export;
    copy->InvoiceAddition = InvoiceAddition;
    copy->IsInvoiceData = IsInvoiceData;
    copy->JobID = JobID;
    copy->GroupValue = GroupValue;
    copy->Criteria = Criteria;
    copy->jobNum = jobNum;
    copy->LabelForBodyFld = LabelForBodyFld;
    copy->MainBodyFldStr = MainBodyFldStr;
    copy->StoredBodyFldStr = StoredBodyFldStr;
    copy->MainBodyFldKeptEnd = MainBodyFldKeptEnd;
    copy->PONum = PONum;
    copy->project = project;
    copy->UserName = UserName;
    copy->m_columnOrderNameArr = m_columnOrderNameArr;
    return copy;
}

int ReportData::CountRowsOfType(EntryType type) const
{
    const QString wanted = QString::number(StoredNumber(type));
    qsizetype count = RestRows ? RestRows->TypeCount(type) : 0;
    for (const ReportRow& row : m_dataArr) {
        const int index = row.IndexOf(QStringLiteral("Type"));
        if (index >= 0 && row.ValueAt(index).toString() == wanted)
            ++count;
    }
    return static_cast<int>(count);
}

qsizetype ReportData::RowCount() const
{
    return m_dataArr.size() + (RestRows ? RestRows->Count() : 0);
}

ReportRows ReportData::BuildRowsOf(RecordSet& records) const
{
    return BuildFirstRows(records).first;
}

std::shared_ptr<const ReportData> ReportData::RowBuilder() const
{
    // Groups of one gathering build their rows alike: they share the
    // builder made last on this thread while it builds as theirs would.
    thread_local std::shared_ptr<const ReportData> last;
    if (last && BuildsAs(*last))
        return last;
    last = builderOf(m_columnOrderNameArr);
    return last;
}

bool ReportData::BuildsAs(const ReportData& builder) const
{
    return builder.m_noTypeAvail == m_noTypeAvail && builder.AlreadyFormatted == AlreadyFormatted
           && builder.Export == Export && builder.IsInvoiceData == IsInvoiceData
           && builder.m_columnOrderNameArr == m_columnOrderNameArr && builder.m_reportDataDict == m_reportDataDict;
}

std::pair<ReportRows, ReportData::RowFacts> ReportData::BuildFirstRows(RecordSet& records) const
{
    RowFacts facts;
    ReportRows rows = BuildRows(records, facts);
    return {std::move(rows), std::move(facts)};
}

std::shared_ptr<ReportData> ReportData::builderOf(const QStringList& keys) const
{
    auto builder = std::make_shared<ReportData>();
    builder->m_columnOrderNameArr = keys;
    builder->m_reportDataDict = m_reportDataDict;
    builder->m_noTypeAvail = m_noTypeAvail;
    builder->AlreadyFormatted = AlreadyFormatted;
    builder->Export = Export;
    builder->IsInvoiceData = IsInvoiceData;
    return builder;
}

std::shared_ptr<const ReportData> ReportData::PlainBuilderOf(const QStringList& keys) const
{
    // The streams of a rendering's groups, a thousand of them in a firm's
    // report, ask for the same columns of groups that build alike: they
    // share the builder made last on this thread for those keys.
    struct Plain {
        std::shared_ptr<const ReportData> of;
        QStringList keys;
        std::shared_ptr<const ReportData> built;
    };
    thread_local KeptLast<Plain, 1> kept;
    if (const Plain* known =
            kept.Find([&](const Plain& plain) { return plain.keys == keys && BuildsAs(*plain.of); }))
        return known->built;
    std::shared_ptr<const ReportData> built = plainBuilderOf(keys);
    kept.Keep({builderOf(m_columnOrderNameArr), keys, built});
    return built;
}

std::shared_ptr<const ReportData> ReportData::plainBuilderOf(const QStringList& keys) const
{
    // The figures an entry's row shows are worked out from its stored
    // amounts, and those columns only.
    static const QStringList kFigured{QStringLiteral("Net"),  QStringLiteral("MarkupPct"), QStringLiteral("Markup"),
                                      QStringLiteral("Tax1"), QStringLiteral("Tax2"),      QStringLiteral("Tax3"),
                                      QStringLiteral("Writeoff"), QStringLiteral("EntryTotal"), QStringLiteral("Hours")};
    QStringList names;
    QStringList columns{QStringLiteral("Type"), QStringLiteral("ATR")};
    for (const QString& key : keys) {
        if (key.isEmpty() || names.contains(key, Qt::CaseInsensitive))
            continue;
        if (!m_columnOrderNameArr.contains(key, Qt::CaseInsensitive) || kFigured.contains(key, Qt::CaseInsensitive)
            || IsMoneyKey(key) || !CellFormat(key).isEmpty() || SameName(key, "Date") || SameName(key, "Rate")
            || SameName(key, "Type") || SameName(key, "ATR"))
            return nullptr;
        names << key;
        columns << key;
        // A category's name reads the category's id too.
        if (SameName(key, "Category") && !columns.contains(QStringLiteral("de_Category")))
            columns << QStringLiteral("de_Category");
    }
    if (names.isEmpty())
        return nullptr;
    std::shared_ptr<ReportData> builder = builderOf(names);
    builder->m_plainColumns = columns;
    return builder;
}

bool ReportData::IsMixed() const
{
    return CountRowsOfType(EntryType::Activity) > 0 && CountRowsOfType(EntryType::Expense) > 0;
}

void ReportData::Subtotals(std::shared_ptr<ReportSubTotals> totals)
{
    m_subtotals = std::move(totals);
}

void ReportData::TakeSums(const ReportSubTotals& sums, const QHash<int, qsizetype>& rowsByType)
{
    Trail("ReportData.TakeSums", [&] {
        PendingSums.reset();
        if (!m_subtotals)
            m_subtotals = std::make_shared<ReportSubTotals>();
        ReportSubTotals& own = *m_subtotals;
        own.Net = sums.Net;
        own.Markup = sums.Markup;
        own.Tax1 = sums.Tax1;
        own.Tax2 = sums.Tax2;
        own.Tax3 = sums.Tax3;
        own.Total = sums.Total;
        own.Writeoff = sums.Writeoff;
        own.hours = sums.hours;
        SubtotalsLoaded = true;
        if (!RestRows)
            return;
        // The rest's rows by type: every row's, less the held rows'.
        QHash<int, qsizetype> rest = rowsByType;
        for (const ReportRow& row : std::as_const(m_dataArr))
            --rest[row.Text(QStringLiteral("Type")).toInt()];
        double typeSum = 0;
        qsizetype typedRows = 0;
        for (auto it = rowsByType.cbegin(); it != rowsByType.cend(); ++it) {
            if (it.key() >= 0) {
                typeSum += double(it.key()) * double(it.value());
                typedRows += it.value();
            }
            if (it.key() != StoredNumber(EntryType::Expense) && it.value() > 0)
                isExpenseType = false;
        }
        TypeAverage = typedRows > 0 ? typeSum / double(typedRows) : 0;
        PaymentCount += static_cast<int>(rest.value(StoredNumber(EntryType::Payment)));
        AdjustmentCount += static_cast<int>(rest.value(StoredNumber(EntryType::Adjustment)));
        RestRows = RestRows->WithTypeCounts(std::move(rest));
    });
}

// --- Columns and patterns ----------------------------------------------------

QString ReportData::RowKeyForFieldID(FieldId field)
{
    for (const FieldKey& entry : kFieldKeys) {
        if (entry.field == field)
            return QString::fromLatin1(entry.key);
    }
    return {};
}

QString ReportData::CellFormat(const QString& key) const
{
    return m_reportDataDict.Text(key);
}

namespace {

// The formats and the column keys come out the same for every group of a
// gathering: its groups share one copy of each, made for the last formats
// and layout asked for on this thread.
struct SharedFormats {
    QString money;
    bool invoice = false;
    ReportRow dict;
};

struct SharedColumnKeys {
    QList<FieldId> fields;
    QStringList keys;
};

} // namespace

void ReportData::BuildReportDataDict(RowTexts* texts)
{
    const QString money = CurrencyFormat::CurrencyFormatStr(CurrencyFormat::kAmount);
    thread_local SharedFormats formats;
    if (formats.dict.IsEmpty() || formats.money != money || formats.invoice != IsInvoiceData) {
        ReportRow dict;
        for (const char* key : {"Net", "EntryTotal"})
            dict.Set(QString::fromLatin1(key), money);
        dict.Set(QStringLiteral("Hours"), QStringLiteral("#.00"));
        for (const char* key : {"Rate", "Tax1", "Tax2", "Tax3", "Markup", "Writeoff"})
            dict.Set(QString::fromLatin1(key), money);
        if (IsInvoiceData) {
            dict.Set(QStringLiteral("Number"), QStringLiteral("0"));
            dict.Set(QStringLiteral("Balance"), money);
        }
        formats = {money, IsInvoiceData, std::move(dict)};
    }
    m_reportDataDict = formats.dict;
    if (!GridLayout)
        return;
    RowTexts::Keys* known = texts ? texts->m_keys.get() : nullptr;
    if (known && known->found && known->layout == GridLayout.get()) {
        if (m_columnOrderNameArr.isEmpty())
            m_columnOrderNameArr = known->keys;
        else
            m_columnOrderNameArr.append(known->keys);
        return;
    }
    QList<FieldId> fields;
    fields.reserve(GridLayout->columns.size());
    for (const GridColumnSpec& column : GridLayout->columns)
        fields << column.Field();
    thread_local SharedColumnKeys columnKeys;
    if (columnKeys.fields != fields || columnKeys.keys.isEmpty()) {
        QStringList keys;
        for (const FieldId field : std::as_const(fields)) {
            const QString key = RowKeyForFieldID(field);
            if (!key.isEmpty())
                keys.append(key);
        }
        columnKeys = {std::move(fields), std::move(keys)};
    }
    if (known)
        *known = {GridLayout.get(), true, columnKeys.keys};
    if (m_columnOrderNameArr.isEmpty())
        m_columnOrderNameArr = columnKeys.keys;
    else
        m_columnOrderNameArr.append(columnKeys.keys);
}

int ReportData::GetFirstSumCol() const
{
    if (!GridLayout)
        return -1;
    const QList<GridColumnSpec>& columns = GridLayout->columns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        for (const FieldId summed : kSummedFieldIDs) {
            if (columns.at(i).id.Is(summed))
                return static_cast<int>(i + 1);
        }
    }
    return -1;
}

// --- Cells ---------------------------------------------------------------------

QString ReportData::FormatHours(const QString& text, int entryType, const QString& pattern) const
{
    // The data file holds hours as decimal numbers, so a text that is a
    // number is one whatever the locale's time separator: under a separator
    // of "." a stored 1.5 is one and a half hours, not 1:05. Only other texts
    // are read as hours and minutes.
    QString plain = text;
    double value = 0;
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    if (!ok) {
        const QString separator = Utilities::gTimeSym();
        if (!separator.isEmpty() && text.contains(separator)) {
            value = Utilities::QMRound(Globals::TimeEntryToSecs(text) / 3600.0);
            plain = QString::number(value);
        } else {
            value = Utilities::Val(text);
        }
    }
    if (!m_noTypeAvail && entryType != 0)
        return SetExpenseCells(plain, entryType);
    if (Prefs::BytePrefs(Prefs::kHoursDisplay) == 1)
        return CurrencyFormat::FormatHours(value, false);
    if (!pattern.isEmpty())
        return CurrencyFormat::FormatWithPattern(value, pattern);
    return plain;
}

QString ReportData::SetExpenseCells(const QString& text, int entryType) const
{
    if (m_noTypeAvail)
        return text;
    switch (entryType) {
    case 1:
        if (LeadingNumber(text) == 0)
            return Label(Prefs::kExpenseAbbreviation);
        if (Export && Prefs::BoolPrefs(Prefs::kReportMergeExport))
            return text;
        if (Prefs::BytePrefs(Prefs::kExpenseQuantityDisplay) != 0)
            return QStringLiteral("*") + text;
        return Label(Prefs::kExpenseAbbreviation);
    case 3:
        return Label(Prefs::kType3Abbreviation);
    case -4:
        return Label(Prefs::kRetainerAbbreviation);
    default:
        return {};
    }
}

QString ReportData::SetRateCells(int entryType, double hours, const QString& text) const
{
    if (m_noTypeAvail || entryType == 0)
        return text;
    if (entryType == 1 && hours != 0)
        return text;
    return QStringLiteral("NR");
}

// --- Filling from a query result -----------------------------------------------

void ReportData::InitializeValues(RecordSet& records, const std::shared_ptr<const ReportLayout>& layout, ReportType,
                                  const QString& secondColumn, bool exportRun, RowTexts* texts)
{
    InitializeValues(records, records, layout, secondColumn, exportRun, texts);
}

void ReportData::InitializeValues(const RecordSet& header, RecordSet& records,
                                  const std::shared_ptr<const ReportLayout>& layout, const QString& secondColumn,
                                  bool exportRun, RowTexts* texts)
{
    Trail("ReportData.InitializeValues", [&] {
        Export = exportRun;
        GridLayout = layout;
        BuildReportDataDict(texts);
        readHeader(header, records);
        BuildData(records, texts);
        finishInitializing(secondColumn, texts);
    });
}

bool ReportData::InitializeBuilt(const RecordSet& records, const std::pair<ReportRows, RowFacts>& built,
                                 const ReportData& builder, const std::shared_ptr<const ReportLayout>& layout,
                                 const QString& secondColumn, bool exportRun)
{
    return Trail("ReportData.InitializeBuilt", [&] {
        // Rows built for a group without rows, as BuildData builds them.
        if (!m_dataArr.isEmpty() || !dateStr.isEmpty() || TypeAverage != 0 || m_typedRows != 0)
            return false;
        // The column order is added to, not set: as it was for a group
        // initialised after all.
        const QStringList keys = m_columnOrderNameArr;
        Export = exportRun;
        GridLayout = layout;
        BuildReportDataDict();
        m_noTypeAvail = records.ColumnIndex(QStringLiteral("Type")) < 0;
        if (!BuildsAs(builder)) {
            m_columnOrderNameArr = keys;
            return false;
        }
        readHeader(records, records);
        if (m_noTypeAvail)
            isExpenseType = false;
        m_dataArr = built.first;
        keepFacts(built.second);
        finishInitializing(secondColumn);
        return true;
    });
}

namespace {

// The header values a group reads from its first record.
enum HeaderValue : std::uint8_t {
    kHeaderCategory,
    kHeaderTimekeeper,
    kHeaderClientName,
    kHeaderCustom,
    kHeaderEstimate,
    kHeaderJobNum,
    kHeaderClientCodeOfNumber,
    kHeaderPONum,
    kHeaderProjName,
    kHeaderJobID,
    kHeaderDescription,
    kHeaderClientCode,
    kHeaderValueCount
};

constexpr std::array<const char*, kHeaderValueCount> kHeaderColumns{
    "Category", "Timekeeper", "ClientName", "Custom", "Estimate", "JobNum",
    "cl_Code", "PONum", "ProjName", "JobID", "Description", "ClientCode"};

// Where each header value lies: in the rows' own columns where they hold
// it, else the header's (-1 in neither).
struct HeaderPlaces {
    ColumnIndexes header;
    ColumnIndexes records;
    std::array<std::pair<bool, int>, kHeaderValueCount> at{};
};

// Every group of a report reads results of the same columns: the places
// are looked up once for them, not once a group. The groups come from a
// few threads, each with its own table of the same names.
const HeaderPlaces& headerPlacesOf(const RecordSet& header, const RecordSet& records)
{
    thread_local KeptLast<HeaderPlaces, 8> known;
    const auto same = [&](const HeaderPlaces& each) {
        return each.records.SharesTableWith(records.Indexes()) && each.header.SharesTableWith(header.Indexes());
    };
    if (const HeaderPlaces* kept = known.Find(same))
        return *kept;
    HeaderPlaces places{header.Indexes(), records.Indexes(), {}};
    for (size_t i = 0; i < kHeaderColumns.size(); ++i) {
        const QString name = QString::fromLatin1(kHeaderColumns.at(i));
        if (const int column = records.ColumnIndex(name); column >= 0)
            places.at.at(i) = {true, column};
        else
            places.at.at(i) = {false, header.ColumnIndex(name)};
    }
    known.Keep(std::move(places));
    return *known.Find(same);
}

} // namespace

RecordSet ReportData::HeaderRecord(const RecordSet& records)
{
    // The columns taken are found once for the results of one statement's
    // columns, and their names shared by the records made of them.
    struct Taken {
        ColumnIndexes from;
        QStringList names;
        QList<int> at;
    };
    thread_local KeptLast<Taken, 8> known;
    const auto same = [&](const Taken& each) { return each.from.SharesTableWith(records.Indexes()); };
    const Taken* taken = known.Find(same);
    if (!taken) {
        Taken made{records.Indexes(), {}, {}};
        QStringList wanted;
        for (const char* name : kHeaderColumns)
            wanted << QString::fromLatin1(name);
        wanted << QStringLiteral("Type");
        for (const QString& name : std::as_const(wanted)) {
            if (const int column = records.ColumnIndex(name); column >= 0) {
                made.names << records.Columns().at(column);
                made.at << column;
            }
        }
        known.Keep(std::move(made));
        taken = known.Find(same);
    }
    QVariantList values;
    values.reserve(taken->at.size());
    for (const int column : taken->at)
        values.append(records.FieldAt(column));
    return RecordSet(taken->names, {std::move(values)});
}

void ReportData::readHeader(const RecordSet& header, const RecordSet& records)
{
    // Header values come from the first record, before BuildData moves
    // on: the rows' own where they hold the column, else the header's.
    const HeaderPlaces& places = headerPlacesOf(header, records);
    const auto at = [&](HeaderValue value) -> std::pair<const RecordSet*, int> {
        const auto [own, column] = places.at.at(value);
        return {own ? &records : &header, column};
    };
    const auto text = [&](HeaderValue value, QString& target) {
        const auto [result, column] = at(value);
        if (column >= 0)
            target = result->Text(column);
    };
    text(kHeaderCategory, category);
    text(kHeaderTimekeeper, UserName);
    text(kHeaderClientName, client);
    text(kHeaderCustom, custom);
    if (const auto [result, column] = at(kHeaderEstimate); column >= 0)
        estimate = result->Double(column);
    if (const auto [result, column] = at(kHeaderJobNum); column >= 0) {
        const bool withCode = Prefs::BoolPrefs(Prefs::kCodeInJobNumbers);
        const bool codeAfter = Prefs::BytePrefs(Prefs::kJobNumberCodePlacement) != 0;
        QString code;
        if (const auto [codes, codeColumn] = at(kHeaderClientCodeOfNumber); withCode && codeColumn >= 0) {
            code = codes->Text(codeColumn);
            if (!code.isEmpty()) {
                const QString separator = Prefs::StringPrefs(Prefs::kCodeSeparator);
                code = codeAfter ? separator + code : code + separator;
            }
        }
        const QString number = result->Text(column);
        jobNum = (withCode && codeAfter) ? number + code : code + number;
    }
    text(kHeaderPONum, PONum);
    text(kHeaderProjName, project);
    if (const auto [result, column] = at(kHeaderJobID); column >= 0)
        JobID = static_cast<int>(result->Int(column));
    if (RptCtl && RptCtl->RType != ReportType::Category && RptCtl->DescriptionsSetting > 0)
        text(kHeaderDescription, ProjectDescription);
    text(kHeaderClientCode, ClientCode);
}

ReportData::ClientDetailsLater::ClientDetailsLater()
{
    tClientDetailsLater = true;
}

ReportData::ClientDetailsLater::~ClientDetailsLater()
{
    tClientDetailsLater = false;
}

ReportData::ClientDetailsKept::Use::Use(ClientDetailsKept& kept) : m_before(std::exchange(tKeptClients, &kept))
{
    OBDataBase* db = DBOps::DataDB();
    const std::pair<quint64, qint64> stamp = db ? db->TableStamp("ClientTable") : std::pair<quint64, qint64>{};
    if (kept.m_file != db || kept.m_stamp != stamp) {
        kept.m_kept.clear();
        kept.m_last = nullptr;
        kept.m_lastClient.clear();
        kept.m_file = db;
        kept.m_stamp = stamp;
    }
}

ReportData::ClientDetailsKept::Use::~Use()
{
    tKeptClients = m_before;
}

void ReportData::ReadClientDetails()
{
    if (std::exchange(m_clientDetailsLater, false))
        readClientDetails();
}

void ReportData::readClientDetails()
{
    // The client list has the client's own details; the code found there
    // wins over the one the query gave.
    QMDFiles* files = QMDFiles::Instance();
    if (!files || client.isEmpty())
        return;
    const auto lookedUp = [&] {
        ClientDetailsKept::Details details;
        if (auto found = std::dynamic_pointer_cast<ClientListing>(files->FindItemByName(ListKind::Clients, client)))
            details = {true, found->Code, found->Contact, found->Company, found->FormatAddress(false)};
        return details;
    };
    const auto take = [&](const ClientDetailsKept::Details& details) {
        // A client the list does not hold leaves the details the query gave.
        if (!details.found)
            return;
        ClientCode = details.code;
        Contact = details.contact;
        company = details.company;
        Address = details.address;
    };
    if (!tKeptClients) {
        take(lookedUp());
        return;
    }
    // The groups of one project follow one another: the client of the
    // group before is looked up again first.
    ClientDetailsKept& keptClients = *tKeptClients;
    if (keptClients.m_last && keptClients.m_lastClient == client) {
        take(*keptClients.m_last);
        return;
    }
    QHash<QString, ClientDetailsKept::Details>& keep = keptClients.m_kept;
    auto kept = keep.find(client);
    if (kept == keep.end())
        kept = keep.insert(client, lookedUp());
    keptClients.m_lastClient = client;
    keptClients.m_last = &kept.value();
    take(*kept);
}

void ReportData::finishInitializing(const QString& secondColumn, RowTexts* texts)
{
    createBodyFldStr(texts);

    m_clientDetailsLater = tClientDetailsLater;
    if (!m_clientDetailsLater)
        readClientDetails();

    if (JobID > 0)
        m_subtotals = std::make_shared<ReportSubTotals>();

    if (SameName(secondColumn, "de_Category"))
        TotalLabelStr = category + QLatin1Char(' ') + Label(Prefs::kSubtotalTerm);
    else if (SameName(secondColumn, "de_EntryDate"))
        TotalLabelStr = dateStr + QLatin1Char(' ') + Label(Prefs::kSubtotalTerm);

    inited = true;
}

void ReportData::BuildData(RecordSet& records, RowTexts* texts)
{
    Trail("ReportData.BuildData", [&] {
        m_noTypeAvail = records.ColumnIndex(QStringLiteral("Type")) < 0;
        if (m_noTypeAvail)
            isExpenseType = false;
        RowFacts facts;
        facts.dateStr = dateStr;
        facts.typeSum = TypeAverage;
        m_dataArr = BuildRows(records, facts, texts);
        keepFacts(facts);
    });
}

void ReportData::AppendRows(RecordSet& records, Records read)
{
    Trail("ReportData.AppendRows", [&] {
        RowFacts facts;
        facts.dateStr = dateStr;
        facts.typeSum = m_typeSum;
        facts.typedRows = m_typedRows;
        ReportRows rows = BuildRows(records, facts, nullptr, read);
        for (ReportRow& row : rows)
            m_dataArr.append(std::move(row));
        keepFacts(facts);
    });
}

namespace {

// A part's facts start with this in place of the group's last date: no
// date, and so no first date either, is read into it but its rows' own.
const QString& dateUnchanged()
{
    static const QString kUnchanged(QChar(0xfffe));
    return kUnchanged;
}

} // namespace

ReportRows ReportData::RowsApart(RecordSet& records, RowFacts& facts) const
{
    return Trail("ReportData.RowsApart", [&] {
        facts = RowFacts();
        facts.dateStr = dateUnchanged();
        return BuildRows(records, facts);
    });
}

void ReportData::JoinRows(ReportRows&& rows, const RowFacts& facts)
{
    Trail("ReportData.JoinRows", [&] {
        for (ReportRow& row : rows)
            m_dataArr.append(std::move(row));
        rows = ReportRows();
        RowFacts joined = facts;
        if (joined.dateStr == dateUnchanged())
            joined.dateStr = dateStr;
        joined.typeSum += m_typeSum;
        joined.typedRows += m_typedRows;
        keepFacts(joined);
    });
}

void ReportData::keepFacts(const RowFacts& facts)
{
    if (!facts.allExpenses)
        isExpenseType = false;
    dateStr = facts.dateStr;
    PaymentCount += facts.payments;
    AdjustmentCount += facts.adjustments;
    m_typeSum = facts.typeSum;
    m_typedRows = facts.typedRows;
    // An average over no rows is 0.
    TypeAverage = facts.typedRows > 0 ? facts.typeSum / facts.typedRows : 0;
}

ReportRows ReportData::BuildRows(RecordSet& records, RowFacts& facts, RowTexts* texts, Records read) const
{
    return Trail("ReportData.BuildRows", [&]() -> ReportRows {
        // Every group of a gathering reads a result of the same columns into
        // rows of the same keys: the plan for them is worked out once.
        const std::shared_ptr<const RowPlan> planned =
            PlanOf(records, m_columnOrderNameArr, m_reportDataDict, IsInvoiceData);
        const RowPlan& plan = *planned;
        // The texts kept by the groups before, while they were built by the
        // same plan and rules and are not yet many; else texts of these rows
        // alone.
        RowTexts::Kept own;
        RowTexts::Kept& kept = texts ? *texts->m_kept : own;
        if (kept.plan != planned || kept.noType != m_noTypeAvail || kept.exportRun != Export
            || kept.alreadyFormatted != AlreadyFormatted || kept.numbers.size() + kept.hours.size() >= kKeptTexts) {
            kept = RowTexts::Kept();
            kept.plan = planned;
            kept.noType = m_noTypeAvail;
            kept.exportRun = Export;
            kept.alreadyFormatted = AlreadyFormatted;
        }
        const bool mergeExport = Prefs::BoolPrefs(Prefs::kReportMergeExport);
        // A value's text as the result reads it: empty for NULL.
        const auto textOf = [](const QVariant& value) { return value.isNull() ? QString() : value.toString(); };

        const QString symbol = Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed();
        const bool showSecondNotePart = Prefs::BoolPrefs(Prefs::kShowNoteSecondPart);
        const bool sqlDates = Export && mergeExport;
        const QString invoiceCategory = Label(Prefs::kInvoiceCategoryName);
        const QChar tab(QLatin1Char('\t'));
        const QChar blankChar(QLatin1Char(' '));
        // A number's text holds only digits, signs, points, exponents and the
        // letters of "inf" and "nan": a symbol of none of them leaves it whole.
        static const QString kNumberCharacters = QStringLiteral("0123456789+-.eEinfaINFA");
        bool numbersKeepTheirText = true;
        for (const QChar c : symbol)
            numbersKeepTheirText = numbersKeepTheirText && !kNumberCharacters.contains(c);
        // The short date of each day, made once.
        QHash<qint32, QString>& shortDates = ThreadShortDates();
        const auto shortDate = [&](qint32 day) -> const QString& {
            auto shown = shortDates.constFind(day);
            if (shown == shortDates.cend())
                shown = shortDates.insert(day, LocaleShortDate(day));
            return *shown;
        };
        // Texts of the numbers and hours met so far: one group repeats its
        // rates, hours and zero amounts, and their rows share one text each.
        QHash<std::pair<int, quint64>, QString>& formatted = kept.numbers;
        const auto formattedNumber = [&](double number, const RowCell& cell) -> const QString& {
            const std::pair<int, quint64> key{cell.formatID, std::bit_cast<quint64>(number)};
            auto found = formatted.constFind(key);
            if (found == formatted.cend())
                found = formatted.insert(key, CurrencyFormat::FormatWithPattern(number, cell.format));
            return *found;
        };
        QHash<std::pair<std::pair<int, int>, QString>, QString>& formattedHours = kept.hours;
        // Every row of a type shares its type's text; an export id like the
        // row's above (entries made here all have none) shares its text.
        QHash<int, QString>& typeTexts = kept.types;
        struct RepeatedText {
            QVariant value;
            QString text;
            bool read = false;
            const QString& Of(const QVariant& next)
            {
                if (!read || next.metaType() != value.metaType() || next != value) {
                    value = next;
                    text = next.isNull() ? QString() : next.toString();
                    read = true;
                }
                return text;
            }
        } exportIDText;

        // The entry type, the retainer mark and the invoice's ignore mark are
        // mostly alike from row to row: the rows of a type share its values
        // of them with the rows of that type in the other groups of the
        // gathering, and a row whose other values differ owns them all. The
        // export id is one a group rather than one a gathering, and each row
        // holds its own (its text shared with the row's above).
        // Many rows built together (a long project's) take the texts of
        // their cells from lists their shapes keep once for them, all but
        // the notes, which differ from row to row: dates, names, hours and
        // amounts repeat, and a row holds a small number for each in place
        // of a value. Their export ids are listed so too.
        const bool pooled = records.RecordCount() >= kPooledRows;
        QList<int> pooledKeys;
        if (pooled) {
            for (const RowCell& cell : std::as_const(plan.cells)) {
                if (cell.rule != RowRule::Note && !pooledKeys.contains(cell.key))
                    pooledKeys.append(cell.key);
            }
            if (plan.exportIDKey >= 0)
                pooledKeys.append(plan.exportIDKey);
        }
        // A pooled shape is the rows' own, settled once they are built.
        QHash<int, ReportRow::SharedCells> pooledShapes;
        QHash<int, ReportRow::SharedCells>& shapes = pooled ? pooledShapes : kept.shapes;
        const auto shapeOf = [&](int type) -> const ReportRow::SharedCells& {
            auto found = shapes.constFind(type);
            if (found != shapes.cend())
                return *found;
            QList<std::pair<int, QVariant>> shared;
            shared.append({plan.typeKey, QString::number(type)});
            shared.append({plan.atrKey, QStringLiteral("0")});
            if (plan.ignoreKey >= 0)
                shared.append({plan.ignoreKey, 0});
            return *shapes.insert(type, pooled ? ReportRow::Pool(plan.keys, shared, pooledKeys)
                                               : ReportRow::ShareAlike(plan.keys, shared));
        };

        ReportRows rows;
        rows.reserve(records.RecordCount());
        for (; !records.AtEnd(); records.MoveNext()) {
            const int rowType =
                plan.typeColumn >= 0 ? static_cast<int>(records.FieldAt(plan.typeColumn).toLongLong()) : 0;
            ReportRow row(shapeOf(rowType));
            int type = 0;
            if (plan.typeColumn >= 0) {
                type = rowType;
                if (type >= 0) {
                    facts.typeSum += type;
                    ++facts.typedRows;
                }
                if (type != 1)
                    facts.allExpenses = false;
            }
            if (facts.dateStr.isEmpty() && plan.dateColumn >= 0) {
                const qint64 day = records.Int(plan.dateColumn);
                if (day >= 1)
                    facts.dateStr = shortDate(static_cast<qint32>(day));
            }

            for (const RowCell& cell : std::as_const(plan.cells)) {
                QString text;
                if (cell.column >= 0) {
                    const QVariant& value = records.FieldAt(cell.column);
                    // A stored number is read as the number it is, not as
                    // its text read back, where the text is only read for it.
                    const bool number = numbersKeepTheirText && !AlreadyFormatted
                                        && (cell.rule == RowRule::Date
                                            || (cell.rule == RowRule::Plain && !cell.format.isEmpty()))
                                        && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double);
                    if (!number)
                        text = textOf(value);
                    if (cell.money && !AlreadyFormatted && !symbol.isEmpty() && !number)
                        text.remove(symbol);
                    if (cell.rule == RowRule::Rate && !AlreadyFormatted && (!value.isValid() || value.isNull())) {
                        // A row that adds entries of several rates names none.
                    } else if (cell.rule == RowRule::Date && !AlreadyFormatted) {
                        const double day = number ? value.toDouble() : LeadingNumber(text);
                        if (day > 0) {
                            const auto day32 = static_cast<qint32>(day);
                            facts.dateStr = shortDate(day32);
                            text = sqlDates ? Utilities::DateFromInteger(day32).toString(QStringLiteral("yyyy-MM-dd"))
                                            : facts.dateStr;
                        } else {
                            text.clear();
                        }
                    } else if (cell.rule == RowRule::Category && plan.categoryIDColumn >= 0
                               && records.FieldAt(plan.categoryIDColumn).toLongLong() == -11) {
                        text = invoiceCategory;
                    } else if (cell.rule == RowRule::Note) {
                        if (text.contains(tab)) {
                            const QStringList parts = text.split(tab);
                            if (!showSecondNotePart)
                                text = parts.first();
                            else if (!parts.at(1).trimmed().isEmpty())
                                text = parts.at(0) + QStringLiteral(" (") + parts.at(1) + QLatin1Char(')');
                        }
                    } else if (cell.rule == RowRule::Rate && !m_noTypeAvail && type != 0
                               && (type != 1 || plan.hoursColumn >= 0)) {
                        // An expense's rate shows only when it has a quantity;
                        // a result without hours leaves the rate as it is.
                        const double hours =
                            plan.hoursColumn >= 0 ? LeadingNumber(records.Text(plan.hoursColumn)) : 0;
                        text = SetRateCells(type, hours, text);
                    } else if (cell.rule == RowRule::Hours && !AlreadyFormatted) {
                        const std::pair<std::pair<int, int>, QString> key{{type, cell.formatID}, text};
                        auto found = formattedHours.constFind(key);
                        if (found == formattedHours.cend())
                            found = formattedHours.insert(key, FormatHours(text, type, cell.format));
                        text = *found;
                    } else if (!cell.format.isEmpty()) {
                        if (number)
                            text = formattedNumber(value.toDouble(), cell);
                        else if (text.isEmpty() || text == QLatin1String("--"))
                            text = QStringLiteral("--");
                        else if (!AlreadyFormatted)
                            text = formattedNumber(LeadingNumber(text), cell);
                    }
                }
                // Searched first, so a shared text stays shared.
                if (text.contains(tab))
                    text.replace(tab, blankChar);
                // A category's or timekeeper's name is held once for the
                // rows that show it, not once a row.
                if (cell.repeats && !text.isEmpty()) {
                    thread_local QSet<QString> names;
                    auto known = names.constFind(text);
                    if (known == names.cend()) {
                        if (names.size() >= kRepeatedNames)
                            names.clear();
                        known = names.insert(text);
                    }
                    text = *known;
                }
                row.SetValueAt(cell.key, text);
            }

            auto typeText = typeTexts.constFind(type);
            if (typeText == typeTexts.cend())
                typeText = typeTexts.insert(type, QString::number(type));
            row.SetValueAt(plan.typeKey, *typeText);
            if (type == StoredNumber(EntryType::Payment))
                ++facts.payments;
            else if (type == StoredNumber(EntryType::Adjustment))
                ++facts.adjustments;
            // The entry's id is kept as its number, which every reader
            // takes as a number or a text and which needs no text of its
            // own per row.
            if (plan.idKey >= 0) {
                const QVariant& id = records.FieldAt(plan.entryIDColumn);
                row.SetValueAt(plan.idKey, id.isNull() ? QVariant(QString()) : QVariant(id.toLongLong()));
            }
            if (plan.exportIDKey >= 0)
                row.SetValueAt(plan.exportIDKey, exportIDText.Of(records.FieldAt(plan.exportIDColumn)));
            const bool applied = plan.atrColumn >= 0 && BooleanValue(records.FieldAt(plan.atrColumn));
            row.SetValueAt(plan.atrKey, applied ? QStringLiteral("1") : QStringLiteral("0"));
            if (plan.ignoreKey >= 0)
                row.SetValueAt(plan.ignoreKey, 0);
            rows.append(std::move(row));
            // The record is read once: its values go as its row is made, so
            // a group holds its result and its rows together only briefly.
            if (read == Records::LetGoAsRead)
                records.ReleaseCurrent();
        }
        // The rows go to others as they are: their lists stay as filled.
        if (pooled) {
            for (const ReportRow::SharedCells& shape : std::as_const(shapes))
                ReportRow::Settle(*shape);
        }
        return rows;
    });
}
