#include "transfer/QBImporter.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "core/StringUtils.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/UserListing.h"
#include "transfer/ListFileLines.h"
#include "transfer/ListImporter.h"
#include "transfer/ListNameIndex.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A rate or price as the summary of kept rates shows it: to the cent by the
// one rounding rule, grouped, its cents shown whatever the preferences show.
QString keptRateText(double amount)
{
    return CurrencyFormat::FormatWithPattern(Utilities::QMRound(amount),
                                             CurrencyFormat::CurrencyFormatStr(false, QString(), true, true, 0));
}

// The custom fields that carry what QuickBooks has no column for.
constexpr const char* kCodeColumn = "CUSTFLD8";
constexpr const char* kJobNumColumn = "CUSTFLD9";
constexpr const char* kCustomColumn = "CUSTFLD10";
constexpr const char* kPONumColumn = "CUSTFLD11";
constexpr const char* kEstimateColumn = "CUSTFLD12";
constexpr const char* kMarkupColumn = "CUSTFLD2";
constexpr const char* kTax2Column = "CUSTFLD4";
constexpr const char* kTax3Column = "CUSTFLD5";
// The names the user gives the three taxes.
constexpr std::array kTaxNames{Prefs::kTax1Name, Prefs::kTax2Name, Prefs::kTax3Name};

// QuickBooks puts quotes around text that holds a comma; they are no part
// of the value.
QString iifNoQuotes(const QString& text)
{
    // A field without quotes stays shared, uncopied.
    return text.contains(QLatin1Char('"')) ? QString(text).remove(QLatin1Char('"')) : text;
}

// Where the NAME field joins a job to its client: its colons outside
// quotes. QuickBooks puts quotes around a name for its comma and never
// lets a name hold a colon, so in quotes around text with a comma a colon
// still joins; quotes around text without one mark one name, colons and
// all (a name of another program's file). The first join from from on
// (outside quotes), or -1 for none.
qsizetype iifNextJoin(QStringView field, qsizetype from)
{
    for (qsizetype i = from; i < field.size(); ++i) {
        if (field[i] == u'"') {
            const qsizetype close = field.indexOf(u'"', i + 1);
            if (close > i && !field.sliced(i + 1, close - i - 1).contains(u','))
                i = close;
            continue;
        }
        if (field[i] == u':')
            return i;
    }
    return -1;
}

// Whether the NAME field joins a job to its client, told without a list.
bool iifIsJob(QStringView field)
{
    // Nearly every name holds neither a colon nor a quote.
    if (!field.contains(u':'))
        return false;
    return iifNextJoin(field, 0) >= 0;
}

// A line's first field: the text before its first tab.
QStringView iifFirstField(QStringView line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    return line.left(tab < 0 ? line.size() : tab);
}

bool iifSame(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool iifHasInvoice(const QString& text) { return text.contains(QLatin1String("invoice"), Qt::CaseInsensitive); }

// City, state and zip of the one address line "City, ST 12345": the last
// word is the zip and the word before it the state.
struct IifCityLine {
    QString city;
    QString state;
    QString zip;
};

IifCityLine iifSplitCityLine(const QString& field)
{
    QString line = iifNoQuotes(field);
    line.remove(QLatin1Char(','));
    IifCityLine parts;
    // The words are found in the line itself; only the three parts are copied.
    const auto lastWord = [](QStringView text, QStringView& rest) {
        const qsizetype space = text.lastIndexOf(u' ');
        rest = space < 0 ? QStringView() : text.left(space);
        return space < 0 ? text : text.sliced(space + 1);
    };
    QStringView rest;
    QStringView city;
    parts.zip = lastWord(line, rest).toString();
    parts.state = lastWord(rest, city).toString();
    parts.city = city.toString();
    return parts;
}

} // namespace

// The section opened by the header line (its first field, compared with
// the letter case as given); none when the lines to come have no such
// header line.
std::optional<QBImporter::Section> QBImporter::FindSection(ListFileLines& lines, const QString& header,
                                                           Qt::CaseSensitivity headerCase)
{
    QStringView line;
    while (lines.Next(line)) {
        if (iifFirstField(line).compare(header, headerCase) != 0)
            continue;
        Section section;
        const QList<QStringView> names = line.split(u'\t');
        for (int i = 1; i < names.size(); ++i) {
            const QByteArray name = names.at(i).trimmed().toString().toUpper().toLatin1();
            // The first of a name repeated counts.
            if (!name.isEmpty() && !section.columns.contains(name))
                section.columns.insert(name, i);
        }
        return section;
    }
    return std::nullopt;
}

namespace {

QString listWord(ListKind kind)
{
    switch (kind) {
    case ListKind::Clients:
        return QStringLiteral("Clients");
    case ListKind::Projects:
        return QStringLiteral("Projects");
    case ListKind::Categories:
        return QStringLiteral("Billing categories");
    default:
        return QStringLiteral("Employees");
    }
}

} // namespace

QBImporter::QBImporter(QString file) : SrcFile(std::move(file)) {}
QBImporter::~QBImporter() = default;
QBImporter::QBImporter(QBImporter&&) noexcept = default;

namespace {

// The field of a record line in that column; empty when the line ends
// before it or the column is not there (-1).
QStringView iifField(QStringView line, int column)
{
    if (column < 0)
        return {};
    qsizetype start = 0;
    for (int skipped = 0; skipped < column; ++skipped) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    const qsizetype tab = line.indexOf(u'\t', start);
    return line.sliced(start, (tab < 0 ? line.size() : tab) - start);
}

// A column name as a key, without a copy of its letters.
QByteArray iifKey(const char* column) { return QByteArray::fromRawData(column, qstrlen(column)); }

} // namespace

int QBImporter::Section::Column(const char* column) const
{
    // The names are the program's own constants: each is looked up by its
    // letters once, then by its address.
    for (const auto& asked : std::as_const(m_asked)) {
        if (asked.first == column)
            return asked.second;
    }
    const int at = columns.value(iifKey(column), -1);
    m_asked.append({column, at});
    return at;
}

QString QBImporter::Record::operator()(const char* column) const { return View(column).toString(); }

QStringView QBImporter::Record::View(const char* column) const
{
    const int at = section.Column(column);
    return at < 0 || at >= fields.size() ? QStringView() : fields.at(at);
}

bool QBImporter::Record::Has(const char* column) const { return section.Column(column) >= 0; }

bool QBImporter::Record::Reaches(const char* column) const
{
    const int at = section.Column(column);
    return at >= 0 && fields.size() > at;
}

std::optional<double> QBImporter::AmountOf(QStringView field, const Utilities::LocaleNumberForm& form)
{
    return ListImporter::AmountOf(iifNoQuotes(field.toString()).trimmed(), form);
}

bool QBImporter::load()
{
    return Trail("QBImporter.FileStream", [&] {
        if (m_readTried)
            return LoadProblem.isEmpty();
        m_readTried = true;
        if (ListImporter::ReadListBytes(SrcFile, m_bytes, LoadProblem) != ListImporter::LoadStatus::Loaded)
            return false;
        // The Mac layout names itself near the file's start.
        ListVersion = m_bytes.left(300).toLower().contains("macintosh") ? 2 : 1;
        return true;
    });
}

ListImportCounts& QBImporter::tally(ListKind kind)
{
    for (auto& entry : m_tallies) {
        if (entry.first == kind)
            return entry.second;
    }
    m_tallies.append({kind, ListImportCounts{}});
    return m_tallies.last().second;
}

bool QBImporter::Import(ListKind kind)
{
    return Trail("QBImporter.Import", [&] {
        struct Kind {
            const char* header;
            Qt::CaseSensitivity headerCase;
            const char* word;
            std::function<ListRowOutcome(const Record&)> parse;
        };
        Kind sec{};
        switch (kind) {
        case ListKind::Clients:
        case ListKind::Projects:
            sec = {"!CUST", Qt::CaseInsensitive, "CUST",
                   [&](const Record& record) { return routeCustomer(record, kind); }};
            break;
        case ListKind::Categories:
            sec = {"!INVITEM", Qt::CaseInsensitive, "INVITEM",
                   [&](const Record& record) { return ParseCategory(record); }};
            break;
        case ListKind::Timekeepers:
            // QuickBooks writes this header in capitals only.
            sec = {"!EMP", Qt::CaseSensitive, "EMP", [&](const Record& record) { return ParseEmployee(record); }};
            break;
        default:
            return false;
        }
        m_db = DBOps::DataDB();
        m_files = QMDFiles::Instance();
        if (!m_db || !m_files)
            return false;
        // The list is asked for, whatever the file holds for it.
        ListImportCounts& counts = tally(kind);
        if (!load())
            return false;
        // The file is read from its bytes a line at a time, for each list
        // again: only the line being read is held as text.
        ListFileLines lines(m_bytes);
        const std::optional<Section> section = FindSection(lines, QString::fromLatin1(sec.header), sec.headerCase);
        if (!section)
            return false;
        const QString word = QString::fromLatin1(sec.word);
        m_overwrite = !Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates);
        m_numbers = Utilities::LocaleNumberForm();
        if (!m_index)
            m_index = std::make_unique<ListNameIndex>(m_db);
        // A client or job is saved by one statement, which cannot leave half
        // of itself behind; a category or timekeeper takes several.
        const bool several = kind == ListKind::Categories || kind == ListKind::Timekeepers;
        ListImportRun run(m_db, "QBImporter.Import",
                          several ? ListImportRun::RowSaves::SeveralStatements : ListImportRun::RowSaves::OneStatement);
        if (!run.Ready())
            return false;
        // Clients and jobs share their records: a record is a job by its
        // name alone, so the other list's records are passed over before
        // their fields are split.
        const bool customers = kind == ListKind::Clients || kind == ListKind::Projects;
        const int nameColumn = customers ? section->Column("NAME") : -1;
        // The file holds every list, so its lines tell no list's size: the
        // index grows as names come.
        QList<QStringView> fields;
        QStringView line;
        // The section's records: the lines after its header that open with
        // its word, up to the first that does not.
        while (lines.Next(line) && iifFirstField(line).compare(word, Qt::CaseInsensitive) == 0) {
            if (customers && iifIsJob(iifField(line, nameColumn)) != (kind == ListKind::Projects))
                continue;
            // No listing of QuickBooks fills a line this long: refused as the
            // text list imports refuse one, never stored.
            if (line.size() > ListImporter::kMaxLineChars) {
                const QString name = iifNoQuotes(iifField(line, section->Column("NAME")).left(80).toString());
                run.Row([&] { return skip(&QBImporter::LongLineCount, name); });
                continue;
            }
            // Split into the one list, whose room serves every record.
            ListImporter::SplitFields(line, fields);
            run.Row([&] { return sec.parse(Record{fields, *section}); });
        }
        counts += run.Counts;
        return run.Finish();
    });
}

// The summary names the limits in words.
static_assert(ListImporter::kMaxLineChars == 32768);
static_assert(ListImporter::kLargestAmount == 1e12);

QString QBImporter::SummaryText() const
{
    int matched = 0;
    for (const auto& entry : m_tallies)
        matched += entry.second.Total();
    if (matched == 0)
        return QStringLiteral("Your QuickBooks IIF file holds no listings for the lists chosen. Nothing was "
                              "imported.");
    QString message = QStringLiteral("Importing from your QuickBooks IIF file is complete.\n\n");
    for (const auto& entry : m_tallies)
        message += QStringLiteral("%1: %2.\n").arg(listWord(entry.first), entry.second.Text({.failuresAlways = false}));
    const struct {
        Counter counter;
        const char* one;
        const char* many;
    } lines[] = {
        {&QBImporter::ClientSkipCount, "There was %1 Client listing skipped because of a duplicate name or client code.",
         "There were %1 Client listings skipped because of a duplicate name or client code."},
        {&QBImporter::ProjSkipCount, "There was %1 Project listing skipped because of a duplicate name or job number.",
         "There were %1 Project listings skipped because of a duplicate name or job number."},
        {&QBImporter::CatSkipCount, "There was %1 Billing category listing skipped because of a duplicate name.",
         "There were %1 Billing category listings skipped because of a duplicate name."},
        {&QBImporter::UserSkipCount, "There was %1 Employee listing skipped because of a duplicate name.",
         "There were %1 Employee listings skipped because of a duplicate name."},
        {&QBImporter::ClientMissCount,
         "There was %1 Client listing skipped because of a missing client code (read from the CUSTFLD8 column).",
         "There were %1 Client listings skipped because of a missing client code (read from the CUSTFLD8 column)."},
        {&QBImporter::ProjMissCount, "There was %1 Project listing skipped because of a missing job number.",
         "There were %1 Project listings skipped because of a missing job number."},
        {&QBImporter::ProjNoClientCount, "There was %1 Project listing skipped because its client is not in the client list.",
         "There were %1 Project listings skipped because their client is not in the client list."},
        {&QBImporter::InactiveCount, "There was %1 listing skipped because it is inactive in QuickBooks.",
         "There were %1 listings skipped because they are inactive in QuickBooks."},
        {&QBImporter::ShortCount, "There was %1 listing skipped because it was incomplete.",
         "There were %1 listings skipped because they were incomplete."},
        {&QBImporter::LongLineCount, "There was %1 listing refused because its line is longer than 32768 characters.",
         "There were %1 listings refused because their lines are longer than 32768 characters."},
        {&QBImporter::BadAmountCount,
         "There was %1 listing refused because its price or estimate is not a number or is larger than "
         "1,000,000,000,000.",
         "There were %1 listings refused because their prices or estimates are not numbers or are larger than "
         "1,000,000,000,000."},
        {&QBImporter::SaveFailCount, "There was %1 listing that could not be saved in the data file.",
         "There were %1 listings that could not be saved in the data file."},
    };
    bool first = true;
    for (const auto& line : lines) {
        const int count = this->*line.counter;
        if (count <= 0)
            continue;
        QString text = StringUtils::Counted(count, QString::fromUtf8(line.one), QString::fromUtf8(line.many));
        // Each skipped listing by its name; one without a name is only counted.
        const QStringList names = skippedNames(line.counter);
        if (!names.isEmpty()) {
            QStringList quoted;
            for (const QString& name : names)
                quoted << QLatin1Char('"') + name + QLatin1Char('"');
            text.chop(1);
            text += QStringLiteral(": ") + quoted.join(QStringLiteral(", "));
            if (names.size() < count)
                text += StringUtils::Counted(count - static_cast<int>(names.size()),
                                             QStringLiteral(", and %1 without a name"),
                                             QStringLiteral(", and %1 without a name"));
            text += QLatin1Char('.');
        }
        message += (first ? QStringLiteral("\n") : QString()) + text + QLatin1Char('\n');
        first = false;
    }
    if (ColonChanges > 0) {
        message += (first ? QStringLiteral("\n") : QString()) +
                   StringUtils::Counted(ColonChanges, QStringLiteral("In %1 name a colon was changed to a hyphen."),
                                        QStringLiteral("In %1 names a colon was changed to a hyphen.")) +
                   QLatin1Char('\n');
        first = false;
    }
    if (!RatesKept.isEmpty()) {
        message += (first ? QStringLiteral("\n") : QString()) +
                   StringUtils::Counted(static_cast<int>(RatesKept.size()),
                                        QStringLiteral("The rate of %1 Billing category updated was kept, though the "
                                                       "file prices it otherwise:"),
                                        QStringLiteral("The rates of %1 Billing categories updated were kept, though "
                                                       "the file prices them otherwise:")) +
                   QLatin1Char('\n') + RatesKept.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                   QStringLiteral("An overwrite from QuickBooks takes an item's type, taxes and markup, never its "
                                  "price: the rate prices every entry of the category not yet invoiced "
                                  "or exported, and a change re-rates them all at the next start. To bill at the "
                                  "file's price, change the rate in the billing category's editor.\n");
        first = false;
    }
    if (!TaxesChanged.isEmpty()) {
        message += (first ? QStringLiteral("\n") : QString()) +
                   StringUtils::Counted(static_cast<int>(TaxesChanged.size()),
                                        QStringLiteral("The taxes of %1 Billing category changed with the file:"),
                                        QStringLiteral("The taxes of %1 Billing categories changed with the file:")) +
                   QLatin1Char('\n') + TaxesChanged.join(QLatin1Char('\n')) + QLatin1Char('\n');
        first = false;
    }
    if (!CodesChanged.isEmpty()) {
        message += (first ? QStringLiteral("\n") : QString()) +
                   StringUtils::Counted(static_cast<int>(CodesChanged.size()),
                                        QStringLiteral("%1 Billing category without a code took the file's "
                                                       "reference as its code:"),
                                        QStringLiteral("%1 Billing categories without a code took the file's "
                                                       "reference as their code:")) +
                   QLatin1Char('\n') + CodesChanged.join(QLatin1Char('\n')) + QLatin1Char('\n');
        first = false;
    }
    if (!CodesKept.isEmpty()) {
        message += (first ? QStringLiteral("\n") : QString()) +
                   StringUtils::Counted(static_cast<int>(CodesKept.size()),
                                        QStringLiteral("The code of %1 Billing category was kept, though the file "
                                                       "gives it another reference:"),
                                        QStringLiteral("The codes of %1 Billing categories were kept, though the "
                                                       "file gives them other references:")) +
                   QLatin1Char('\n') + CodesKept.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                   QStringLiteral("A billing category's code is its LEDES activity code and its AccountEdge "
                                  "activity ID, which a QuickBooks reference number never replaces. To change a "
                                  "code, use the billing category's editor.\n");
        first = false;
    }
    for (const QString& refused : Refused) {
        message += (first ? QStringLiteral("\n") : QString()) + refused + QLatin1Char('\n');
        first = false;
    }
    return message.trimmed();
}

ListRowOutcome QBImporter::routeCustomer(const Record& record, ListKind kind)
{
    return Trail("QBImporter.ParseClientProjectLine", [&] {
        // A record is the client's or the job's list by its name, so it is
        // counted once, by the list it is of.
        const bool isJob = iifIsJob(record.View("NAME"));
        if (isJob != (kind == ListKind::Projects))
            return ListRowOutcome::NotOfList;
        // Only active customers are taken; a file without the column holds
        // only active ones, and a line that ends before it is incomplete.
        const auto name = [&] { return iifNoQuotes(record("NAME")); };
        if (record.Has("HIDDEN") && !record.Reaches("HIDDEN"))
            return skip(&QBImporter::ShortCount, name());
        if (record.Has("HIDDEN") && record.View("HIDDEN").trimmed().compare(u"N", Qt::CaseInsensitive) != 0)
            return skip(&QBImporter::InactiveCount, name());
        return isJob ? ParseProject(record) : ParseClient(record);
    });
}

ListRowOutcome QBImporter::skip(Counter counter, const QString& name)
{
    ++(this->*counter);
    if (name.trimmed().isEmpty())
        return ListRowOutcome::Skipped;
    const auto found = std::find_if(m_skippedNames.begin(), m_skippedNames.end(),
                                    [&](const auto& entry) { return entry.first == counter; });
    (found == m_skippedNames.end() ? m_skippedNames.emplace_back(counter, QStringList()).second : found->second)
        << name;
    return ListRowOutcome::Skipped;
}

QStringList QBImporter::skippedNames(Counter counter) const
{
    for (const auto& entry : m_skippedNames) {
        if (entry.first == counter)
            return entry.second;
    }
    return {};
}

QStringList QBImporter::nameParts(QStringView field)
{
    // Nearly every name is one part, without quotes or colons.
    if (!field.contains(u':') && !field.contains(u'"'))
        return {field.toString()};
    QStringList parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype next = iifNextJoin(field, from);
        const qsizetype join = next < 0 ? field.size() : next;
        QString part = iifNoQuotes(field.sliced(from, join - from).toString());
        if (part.contains(QLatin1Char(':'))) {
            part.replace(QLatin1Char(':'), QLatin1Char('-'));
            ++ColonChanges;
        }
        parts << part;
        if (next < 0)
            return parts;
        from = join + 1;
    }
}

ListRowOutcome QBImporter::saved(bool ok, bool existing, const QString& name)
{
    if (!ok) {
        (void)skip(&QBImporter::SaveFailCount, name);
        return ListRowOutcome::Failed;
    }
    ++(existing ? UpdatedCount : AddedCount);
    return existing ? ListRowOutcome::Updated : ListRowOutcome::Added;
}

ListRowOutcome QBImporter::keptAsStored(DBObj& existing, QString& storedRef, const QString& ref, Counter skipCount,
                                        const QString& name)
{
    (void)skip(skipCount, name);
    if (iifSame(storedRef, ref))
        return ListRowOutcome::Skipped;
    storedRef = ref;
    if (existing.Save())
        return ListRowOutcome::Skipped;
    (void)skip(&QBImporter::SaveFailCount, name);
    return ListRowOutcome::Failed;
}

int QBImporter::listingOf(ListKind kind, const QString& name, int clientID)
{
    const ListNameTable::Match match = m_index->Match(kind, name, clientID);
    if (!match.Ambiguous())
        return match.id;
    Refused << QStringLiteral("\"%1\" was not imported").arg(name) + match.AmbiguityReason();
    return ListNameIndex::kAmbiguous;
}

QString QBImporter::nextJobNumber(int clientID)
{
    double n = Prefs::DoublePrefs(Prefs::kLastJobNumber) + 1;
    while (m_index->JobNumberTaken(QString::number(n, 'f', 0), clientID))
        ++n;
    Prefs::DoublePrefs(Prefs::kLastJobNumber) = n;
    return QString::number(n, 'f', 0);
}

bool QBImporter::followCode(CategoryListing& category, const QString& ref)
{
    const QString stored = category.ExternalRef.trimmed();
    if (ref.isEmpty() || iifSame(stored, ref))
        return false;
    // The code is the category's LEDES activity code and its AccountEdge
    // activity ID, which QuickBooks' reference number is neither of: it
    // fills a code that is missing, never replaces one.
    if (!stored.isEmpty()) {
        CodesKept << QStringLiteral("%1: code %2 kept, the file's reference %3").arg(category.Name(), stored, ref);
        return false;
    }
    category.ExternalRef = ref;
    CodesChanged << QStringLiteral("%1: code %2, from the file's reference").arg(category.Name(), ref);
    return true;
}

QString QBImporter::taxesText(const std::array<bool, 3>& taxes)
{
    QStringList names;
    for (int n = 0; n < 3; ++n) {
        if (!taxes[static_cast<size_t>(n)])
            continue;
        const QString name = Prefs::StringPrefs(kTaxNames[static_cast<size_t>(n)]).trimmed();
        names << (name.isEmpty() ? QStringLiteral("tax %1").arg(n + 1) : name);
    }
    if (names.isEmpty())
        return QStringLiteral("no tax");
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

void QBImporter::carry(QString& stored, const QString& value)
{
    if (!value.isEmpty())
        stored = value;
}

ListRowOutcome QBImporter::ParseClient(const Record& record)
{
    return Trail("QBImporter.ParseClient", [&] {
        // The name loses its quotes as a job's client part does, so the
        // jobs find their client.
        const QString name = nameParts(record.View("NAME")).value(0);
        const QString code = record("REFNUM");
        if (name.isEmpty())
            return skip(&QBImporter::ShortCount, name);
        if (!m_index->Load(ListKind::Clients))
            return ListRowOutcome::Failed;
        const int id = listingOf(ListKind::Clients, name);
        if (id == ListNameIndex::kAmbiguous)
            return ListRowOutcome::Skipped;
        const auto existing =
            id > 0 ? std::dynamic_pointer_cast<ClientListing>(m_files->FindItemByID(ListKind::Clients, id)) : nullptr;
        // A new code alone is taken first; the address follows on the next
        // import, once the codes agree.
        if (existing && m_overwrite && existing->Code.compare(code, Qt::CaseInsensitive) != 0) {
            existing->Code = code;
            return saved(existing->Save(), true, name);
        }
        if (existing && !m_overwrite)
            return skip(&QBImporter::ClientSkipCount, name);
        if (Prefs::BoolPrefs(Prefs::kRequireClientCodes) && record(kCodeColumn).isEmpty())
            return skip(&QBImporter::ClientMissCount, name);
        const auto client = existing ? existing : std::make_shared<ClientListing>(m_db, name, code);
        carry(client->Contact, iifNoQuotes(record("BADDR1")));
        carry(client->Company, iifNoQuotes(record("BADDR2")));
        carry(client->Address1, iifNoQuotes(record("BADDR3")));
        const IifCityLine city = iifSplitCityLine(record("BADDR4"));
        carry(client->City, city.city);
        carry(client->State, city.state);
        carry(client->Zip, city.zip);
        carry(client->Country, iifNoQuotes(record("BADDR5")));
        carry(client->Telephone, iifNoQuotes(record("PHONE1")));
        const ListRowOutcome outcome = saved(client->Save(), existing != nullptr, name);
        if (outcome == ListRowOutcome::Added)
            m_index->Add(ListKind::Clients, name, client->GetID());
        return outcome;
    });
}

ListRowOutcome QBImporter::ParseProject(const Record& record)
{
    return Trail("QBImporter.ParseProject", [&] {
        const QString ref = record("REFNUM");
        // "client:job", or "client:job:sub-job" for a sub-job, which is a
        // project of its own named from its path ("job - sub-job"), never
        // folded into its parent.
        const QString full = iifNoQuotes(record("NAME"));
        QStringList path = nameParts(record.View("NAME"));
        const QString clientName = path.takeFirst();
        for (QString& part : path)
            part = part.trimmed();
        const QString jobName = path.contains(QString()) ? QString() : path.join(kSubJobSeparator);
        if (clientName.isEmpty() || jobName.isEmpty())
            return skip(&QBImporter::ShortCount, full);
        // The estimate is read before anything of the job is looked up: one
        // that is no amount refuses the record whole.
        std::optional<double> estimate;
        if (const QStringView field = record.View(kEstimateColumn);
            Prefs::BoolPrefs(Prefs::kPromptForEstimate) && !iifNoQuotes(field.toString()).isEmpty()) {
            estimate = AmountOf(field, m_numbers);
            if (!estimate)
                return skip(&QBImporter::BadAmountCount, full);
        }
        if (!m_index->Load(ListKind::Clients) || !m_index->Load(ListKind::Projects) ||
            !m_index->LoadJobNumbers(Prefs::BoolPrefs(Prefs::kJobNumbersPerClient)))
            return ListRowOutcome::Failed;
        const int clientID = listingOf(ListKind::Clients, clientName);
        if (clientID == ListNameIndex::kAmbiguous)
            return ListRowOutcome::Skipped;
        if (clientID <= 0)
            return skip(&QBImporter::ProjNoClientCount, full);
        const int id = listingOf(ListKind::Projects, jobName, clientID);
        if (id == ListNameIndex::kAmbiguous)
            return ListRowOutcome::Skipped;
        const auto existing =
            id > 0 ? std::dynamic_pointer_cast<ProjectListing>(m_files->FindItemByID(ListKind::Projects, id))
                   : nullptr;
        if (existing && !m_overwrite)
            return keptAsStored(*existing, existing->ExternalReference, ref, &QBImporter::ProjSkipCount, full);
        // Every record that gets this far takes an automatic number, even
        // one that then updates a project or is passed over.
        const QString jobNumber = Prefs::BytePrefs(Prefs::kJobNumbering) == 0 ? iifNoQuotes(record(kJobNumColumn))
                                                                              : nextJobNumber(clientID);
        if (!existing && !m_overwrite && !jobNumber.isEmpty() &&
            m_index->JobNumberTaken(jobNumber, clientID))
            return skip(&QBImporter::ProjSkipCount, full);
        const auto project = existing ? existing : std::make_shared<ProjectListing>(m_db, jobNumber);
        carry(project->ExternalReference, ref);
        project->Name(jobName);
        if (project->JobNum().isEmpty())
            return skip(&QBImporter::ProjMissCount, full);
        if (Prefs::BoolPrefs(Prefs::kPromptForUserField))
            carry(project->customData, iifNoQuotes(record(kCustomColumn)));
        if (Prefs::BoolPrefs(Prefs::kPromptForPONumber))
            carry(project->PONum, iifNoQuotes(record(kPONumColumn)));
        if (estimate)
            project->Estimate(*estimate);
        project->client = clientID;
        const ListRowOutcome outcome = saved(project->Save(), existing != nullptr, full);
        if (outcome == ListRowOutcome::Added) {
            m_index->Add(ListKind::Projects, jobName, project->GetID(), clientID);
            m_index->AddJobNumber(project->JobNum(), clientID);
        }
        return outcome;
    });
}

ListRowOutcome QBImporter::ParseEmployee(const Record& record)
{
    return Trail("QBImporter.ParseEmployee", [&] {
        const QString name = iifNoQuotes(record("NAME"));
        const QString ref = iifNoQuotes(record("REFNUM"));
        if (name.isEmpty())
            return skip(&QBImporter::ShortCount, name);
        if (!m_index->Load(ListKind::Timekeepers))
            return ListRowOutcome::Failed;
        const int id = listingOf(ListKind::Timekeepers, name);
        if (id == ListNameIndex::kAmbiguous)
            return ListRowOutcome::Skipped;
        const auto existing =
            id > 0 ? std::dynamic_pointer_cast<UserListing>(m_files->FindItemByID(ListKind::Timekeepers, id))
                   : nullptr;
        if (existing && !m_overwrite)
            return keptAsStored(*existing, existing->ExternalReference, ref, &QBImporter::UserSkipCount, name);
        const auto user = existing ? existing : std::make_shared<UserListing>(m_db, name, ref);
        // A line that ends before the columns keeps the names the
        // timekeeper has.
        carry(user->FirstName, record("FIRSTNAME"));
        carry(user->LastName, record("LASTNAME"));
        const ListRowOutcome outcome = saved(user->Save(), existing != nullptr, name);
        if (outcome == ListRowOutcome::Added)
            m_index->Add(ListKind::Timekeepers, name, user->GetID());
        return outcome;
    });
}

ListRowOutcome QBImporter::ParseCategory(const Record& record)
{
    return Trail("QBImporter.ParseCategory", [&] {
        const QString name = iifNoQuotes(record("NAME"));
        const QString ref = iifNoQuotes(record("REFNUM"));
        const QString type = iifNoQuotes(record("INVITEMTYPE"));
        QString description = iifNoQuotes(record("DESC"));
        const std::optional<double> priceRead = AmountOf(record.View("PRICE"), m_numbers);
        const bool service = iifSame(type, QStringLiteral("SERV"));
        if (!service && !iifSame(type, QStringLiteral("PART")) && !iifSame(type, QStringLiteral("OTHC")))
            return ListRowOutcome::NotOfList;
        // The invoice's own categories are not the file's to change.
        if (iifHasInvoice(name) || iifHasInvoice(description))
            return ListRowOutcome::NotOfList;
        if (name.isEmpty())
            return skip(&QBImporter::ShortCount, name);
        if (!priceRead)
            return skip(&QBImporter::BadAmountCount, name);
        const double price = *priceRead;
        if (!m_index->Load(ListKind::Categories))
            return ListRowOutcome::Failed;
        const int id = listingOf(ListKind::Categories, name);
        if (id == ListNameIndex::kAmbiguous)
            return ListRowOutcome::Skipped;
        const auto existing =
            id > 0 ? std::dynamic_pointer_cast<CategoryListing>(m_files->FindItemByID(ListKind::Categories, id))
                   : nullptr;
        if (existing && !m_overwrite) {
            (void)skip(&QBImporter::CatSkipCount, name);
            if (!followCode(*existing, ref) || existing->Save())
                return ListRowOutcome::Skipped;
            CodesChanged.removeLast();
            (void)skip(&QBImporter::SaveFailCount, name);
            return ListRowOutcome::Failed;
        }
        if (description.isEmpty())
            description = name;
        // An overwrite keeps the rate: it prices every entry of the category
        // not yet invoiced or exported, which the next start figures again
        // at it. A price that differs is told, so the clerk can change the
        // rate on purpose.
        const QString priceText = iifNoQuotes(record("PRICE")).trimmed();
        if (existing && !priceText.isEmpty() && !existing->NoRate &&
            Utilities::QMRound(price) != Utilities::QMRound(existing->Rate))
            RatesKept << QStringLiteral("%1: rate %2 kept, the file's price %3")
                             .arg(existing->Name(), keptRateText(existing->Rate), keptRateText(price));
        std::shared_ptr<CategoryListing> category = existing;
        if (!category) {
            category = std::make_shared<CategoryListing>(m_db, name, price, description);
            category->SetID(-1);
        }
        category->Type = service ? EntryType::Activity : EntryType::Expense;
        // A stored expense keeps its no-rate mark when the file gives no
        // price column.
        if (!service && price == 0 && (!existing || record.Reaches("PRICE")))
            category->NoRate = true;
        // A tax the file has no column for is left as the category has it:
        // an item list without them clears no one's taxes.
        const std::array<bool, 3> taxesBefore{category->Taxable1, category->Taxable2, category->Taxable3};
        if (record.Reaches("TAXABLE"))
            category->Taxable1 = iifSame(record("TAXABLE").trimmed(), QStringLiteral("Y"));
        if (record.Reaches(kTax2Column))
            category->Taxable2 = !record(kTax2Column).isEmpty();
        if (record.Reaches(kTax3Column))
            category->Taxable3 = !record(kTax3Column).isEmpty();
        const std::array<bool, 3> taxesAfter{category->Taxable1, category->Taxable2, category->Taxable3};
        const QString markupName = iifNoQuotes(record(kMarkupColumn));
        if (!markupName.isEmpty()) {
            if (const auto markup =
                    std::dynamic_pointer_cast<MarkupItem>(m_files->FindItemByName(ListKind::Markups, markupName))) {
                category->MarkupName = markupName;
                // The markup's own percentage, held within the whole-number
                // field it is copied into.
                constexpr double kLowest = std::numeric_limits<int>::min();
                constexpr double kHighest = std::numeric_limits<int>::max();
                category->MarkupPct = static_cast<int>(
                    Utilities::WholeNumber(std::clamp(markup->Percent, kLowest, kHighest), std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max())
                        .value_or(0));
            }
        }
        const qsizetype codesTold = CodesChanged.size();
        if (existing)
            (void)followCode(*category, ref);
        else
            category->ExternalRef = ref;
        const ListRowOutcome outcome = saved(category->Save(), existing != nullptr, name);
        if (outcome == ListRowOutcome::Added)
            m_index->Add(ListKind::Categories, name, category->GetID());
        if (outcome == ListRowOutcome::Updated && taxesBefore != taxesAfter)
            TaxesChanged << QStringLiteral("%1: %2, before %3").arg(category->Name(), taxesText(taxesAfter),
                                                                    taxesText(taxesBefore));
        // A code not saved did not change.
        if (outcome == ListRowOutcome::Failed && CodesChanged.size() > codesTold)
            CodesChanged.removeLast();
        return outcome;
    });
}
