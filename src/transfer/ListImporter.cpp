#include "transfer/ListImporter.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "core/UtilitiesNumbers.h"
#include "core/StringUtils.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/ListLine.h"
#include "data/MarkupItem.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDQuery.h"
#include "data/TextCollation.h"
#include "data/UserListing.h"
#include "platform/SafeFile.h"
#include "platform/TextEncoding.h"
#include "transfer/ListExport.h"
#include "transfer/ListFileColumns.h"

#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>
#include <QStringTokenizer>
#include <algorithm>
#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <optional>
#include <cstring>
#include <memory>

namespace {

QString fieldOf(const QStringList& row, int index) { return row.value(index).trimmed(); }

// The names a list file holds in two Unicode forms or more (a round trip of
// a data file that holds both), each by its group's text (a project's
// client; none for groupColumn -1) and its composed form: every listing of
// such a name keeps its own spelling, so none is merged into another.
class TwoFormNames {
public:
    TwoFormNames(const ListImporter& importer, int groupColumn, int nameColumn) : m_groupColumn(groupColumn)
    {
        // A file of plain ASCII holds every name in one form only.
        if (importer.RowsPlainAscii())
            return;
        QHash<QString, QString> first;
        importer.ForEachRow([&](const QStringList& row) {
            // A name of plain ASCII has one form only.
            const QString name = ListNames::ClientName(fieldOf(row, nameColumn));
            if (TextCollation::IsPlainAscii(name))
                return;
            const QString key = keyOf(row, name);
            const auto found = first.constFind(key);
            if (found == first.cend())
                first.insert(key, name);
            else if (*found != name)
                m_keys.insert(key);
        });
    }
    [[nodiscard]] bool Holds(const QStringList& row, const QString& name) const
    {
        return !m_keys.isEmpty() && m_keys.contains(keyOf(row, name));
    }

private:
    [[nodiscard]] QString keyOf(const QStringList& row, const QString& name) const
    {
        const QString group = m_groupColumn >= 0 ? ListNames::Folded(fieldOf(row, m_groupColumn)) : QString();
        return group + QChar(0x1F) + ListNames::Composed(name);
    }
    int m_groupColumn;
    QSet<QString> m_keys;
};

// Whether the file carries the column at all: a short line leaves the
// stored values of the columns it lacks alone, and so does a column the data
// order feeds from a field the line does not have (a null text).
bool carries(const QStringList& row, int index) { return index < row.size() && !row.at(index).isNull(); }

constexpr double kLargestNumber = ListImporter::kLargestAmount;

// A number read whole, finite and at most limit in size; nothing otherwise.
std::optional<double> bounded(std::optional<double> value, double limit = kLargestNumber)
{
    if (!value || !std::isfinite(*value) || std::fabs(*value) > limit)
        return std::nullopt;
    return value;
}

// The digits after the period of a text of the plain form "-?[0-9]*\.[0-9]+"
// (an optional minus, digits, one period and at least one digit after it);
// 0 for a text of any other form.
qsizetype plainDecimals(QStringView text)
{
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    while (i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9')
        ++i;
    if (i >= text.size() || text.at(i) != u'.')
        return 0;
    const qsizetype point = i++;
    while (i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9')
        ++i;
    return i == text.size() ? text.size() - point - 1 : 0;
}

// A row's amount, as ListImporter::AmountOf reads it.
std::optional<double> amountOf(const QStringList& row, int index, const Utilities::LocaleNumberForm& form,
                               double limit = kLargestNumber)
{
    return ListImporter::AmountOf(fieldOf(row, index), form, limit);
}

std::optional<double> fractionOf(const QString& text, const Utilities::LocaleNumberForm& form)
{
    return ListImporter::FractionOf(text, form);
}

// A field the line has, even an empty one, is never the null text that
// marks a field the line lacks. The field's text is not copied: it stays
// in the text the rows were split from, which the importer keeps.
QString carriedField(QStringView field)
{
    return field.isEmpty() ? QString(QLatin1String("")) : QString::fromRawData(field.data(), field.size());
}

} // namespace

// A single period followed by other than three digits groups no thousands,
// so it can only be a decimal point.
std::optional<double> ListImporter::AmountOf(const QString& text, const Utilities::LocaleNumberForm& form,
                                             double limit)
{
    if (text.isEmpty())
        return 0.0;
    if (plainDecimals(text) > 0 && plainDecimals(text) != 3)
        return bounded(ListLine::PlainNumber(text), limit);
    return bounded(ListLine::PlainNumber(text, form.decimal, form.group), limit);
}

std::optional<double> ListImporter::FractionOf(const QString& text, const Utilities::LocaleNumberForm& form)
{
    if (const std::optional<double> value = ListLine::PlainNumber(text))
        return bounded(value);
    return bounded(ListLine::PlainNumber(text, form.decimal, form.group));
}

ListImporter::ListImporter(QString file, bool showAlerts)
    : SrcFile(std::move(file)), ShowAlerts(showAlerts), m_db(DBOps::DataDB())
{
}

namespace {

// DetectEncoding's answer; a file without a mark is tried as UTF-8 by
// decoding it, as the UTF-8 decoding of list files decodes it, and that
// text is handed over when it decoded cleanly.
int detectEncoding(const QByteArray& bytes, QString* decoded)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return 2;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return 1;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return 3;
    if (decoded)
        *decoded = std::move(text);
    return 2;
}

} // namespace

int ListImporter::DetectEncoding(const QByteArray& bytes) { return detectEncoding(bytes, nullptr); }

QString ListImporter::DecodeListFile(const QByteArray& bytes)
{
    // A long file is decoded once, not once to tell its encoding and again.
    QString decoded;
    switch (detectEncoding(bytes, &decoded)) {
    case 1:
        return TextEncoding(TextEncoding::Kind::Utf16).Decode(bytes);
    case 2:
        return decoded.isNull() ? TextEncoding(TextEncoding::Kind::Utf8).Decode(bytes) : decoded;
    default:
        return TextEncoding(TextEncoding::Kind::Windows1252).Decode(bytes);
    }
}

int ListImporter::DropLongLines(QByteArray& bytes)
{
    // UTF-16 is walked in its two-byte units, in the order its mark gives.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool bigEndian = bytes.startsWith("\xFE\xFF");
    const qsizetype unit = utf16 ? 2 : 1;
    const auto unitAt = [&](qsizetype at) -> char16_t {
        if (!utf16)
            return static_cast<unsigned char>(bytes.at(at));
        const auto a = static_cast<unsigned char>(bytes.at(at));
        const auto b = static_cast<unsigned char>(bytes.at(at + 1));
        return bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
    };
    if (!utf16) {
        // The spans between line feeds are at least as long as the lines
        // (a carriage return only splits them further): when none is too
        // long, as in nearly every file, nothing is dropped.
        const char* at = bytes.constData();
        const char* const last = at + bytes.size();
        bool anyLong = false;
        while (!anyLong) {
            const auto* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(last - at)));
            const char* const stop = feed ? feed : last;
            anyLong = stop - at > kMaxLineChars;
            if (!feed)
                break;
            at = feed + 1;
        }
        if (!anyLong)
            return 0;
    }
    int dropped = 0;
    qsizetype write = 0;
    qsizetype start = 0;
    const qsizetype end = bytes.size() - (bytes.size() % unit);
    // Lines are moved down in place: nothing but the bytes is held.
    const auto endLine = [&](qsizetype stop) {
        if ((stop - start) / unit > kMaxLineChars) {
            ++dropped;
        } else {
            if (write != start)
                std::memmove(bytes.data() + write, bytes.constData() + start, stop - start);
            write += stop - start;
        }
    };
    for (qsizetype at = 0; at < end; at += unit) {
        const char16_t c = unitAt(at);
        if (c == u'\n' || c == u'\r') {
            endLine(at);
            // The line end itself is kept.
            if (write != at)
                std::memmove(bytes.data() + write, bytes.constData() + at, unit);
            write += unit;
            start = at + unit;
        }
    }
    endLine(end);
    bytes.truncate(write);
    return dropped;
}

ListImporter::LoadStatus ListImporter::ReadListText(const QString& file, QString& text, QString& problem)
{
    return Trail("ListImporter.ReadListText", [&] {
        text.clear();
        QByteArray bytes;
        const LoadStatus status = ReadListBytes(file, bytes, problem);
        if (status == LoadStatus::Loaded)
            text = DecodeListFile(bytes);
        return status;
    });
}

QList<QStringView> ListImporter::SplitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

void ListImporter::SplitFields(QStringView line, QList<QStringView>& fields)
{
    // Most fields of the accounting programs' lists are empty: plain walks,
    // one to count the fields and one to place them, beat a search and an
    // append per field.
    const char16_t* const begin = line.utf16();
    const qsizetype size = line.size();
    fields.resize(std::count(begin, begin + size, u'\t') + 1);
    QStringView* field = fields.data();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (begin[i] == u'\t') {
            *field++ = line.sliced(start, i - start);
            start = i + 1;
        }
    }
    *field = line.sliced(start);
}

ListImporter::LoadStatus ListImporter::ReadListBytes(const QString& file, QByteArray& bytes, QString& problem)
{
    return Trail("ListImporter.ReadListBytes", [&] {
        problem.clear();
        bytes.clear();
        if (file.isEmpty() || !QFileInfo::exists(file)) {
            problem = QStringLiteral("The list file could not be found. Nothing was imported.");
            return LoadStatus::Missing;
        }
        // The size is known before a byte is read, so a huge file costs
        // nothing; a FIFO, device or kernel file is no list.
        const QFileInfo info(file);
        const bool tooLarge = info.isFile() && info.size() > kMaxListFileBytes;
        const SafeFile::BoundedRead read =
            tooLarge ? SafeFile::BoundedRead{SafeFile::ReadStatus::TooLarge, {}}
                     : SafeFile::ReadBounded(file, kMaxListFileBytes);
        if (read.status == SafeFile::ReadStatus::TooLarge) {
            problem = QStringLiteral("The list file \"%1\" is larger than %2 MB and was not read. Nothing was "
                                     "imported.")
                          .arg(info.fileName())
                          .arg(kMaxListFileBytes / (1024 * 1024));
            return LoadStatus::TooLarge;
        }
        if (!read.Ok()) {
            problem = QStringLiteral("The list file could not be read. Nothing was imported.");
            return LoadStatus::NotReadable;
        }
        bytes = read.bytes;
        return LoadStatus::Loaded;
    });
}

ListImporter::LoadStatus ListImporter::LoadFile()
{
    return Trail("ListImporter.LoadFile", [&] {
        QByteArray bytes;
        const LoadStatus status = ReadListBytes(SrcFile, bytes, LoadProblem);
        if (status != LoadStatus::Loaded)
            return status;
        LongLines = DropLongLines(bytes);
        QString text = DecodeListFile(bytes);
        // The bytes go before the text is cleaned: a long file is held once.
        bytes = QByteArray();
        SetImportData(std::move(text));
        LoadImportArray(false);
        return LoadStatus::Loaded;
    });
}

void ListImporter::SetImportData(QString text)
{
    cleanInPlace(text);
    importData = std::move(text);
    DataLineCount = static_cast<int>(importData.count(u'\n')) + 1;
    const QStringView first = QStringView(importData).left(importData.indexOf(u'\n'));
    DataItemCount = static_cast<int>(first.count(u'\t')) + 1;
    InitDataOrder();
}

QString ListImporter::CleanImportData(const QString& text) const
{
    QString clean = text;
    cleanInPlace(clean);
    return clean;
}

void ListImporter::cleanInPlace(QString& clean)
{
    // Changed where it lies: a long list's text is never copied whole (a
    // text shared with the caller is copied once, at its first change).
    if (clean.startsWith(QChar(0xFEFF)))
        clean.remove(0, 1);
    if (clean.contains(QLatin1Char('\r')))
        clean = StringUtils::WithLFLineEnds(clean);
    const QString lock = ListExport::LockLine() + QLatin1Char('\n');
    // The lock line begins with a bell, so the search for it starts at the
    // text's first bell, and a text without one is not searched.
    const qsizetype bell = clean.indexOf(lock.front());
    const qsizetype at = bell < 0 ? -1 : clean.indexOf(lock, bell);
    if (at >= 0)
        clean.remove(at, lock.size());
    // Surrounding blanks, as trimmed() takes them, and the line ends left.
    qsizetype end = clean.size();
    while (end > 0 && clean.at(end - 1).isSpace())
        --end;
    qsizetype start = 0;
    while (start < end && clean.at(start).isSpace())
        ++start;
    clean.truncate(end);
    clean.remove(0, start);
    while (clean.endsWith(QLatin1Char('\n')))
        clean.chop(1);
}

void ListImporter::InitDataOrder()
{
    Trail("ListImporter.InitDataOrder", [&] {
        // Long files are walked in place rather than copied line by line.
        for (QStringView line : QStringTokenizer(importData, u'\n'))
            DataItemCount = std::max(DataItemCount, static_cast<int>(line.count(u'\t')) + 1);
        OrderArr.resize(DataItemCount + 1);
        for (int k = 1; k <= DataItemCount; ++k) {
            if (OrderArr.at(k) == 0)
                OrderArr[k] = k;
        }
    });
}

void ListImporter::LoadImportArray(bool)
{
    Trail("ListImporter.LoadImportArray", [&] {
        m_lines.clear();
        // The rows' fields point into this text, held as long as they are:
        // a later change of importData leaves it as it is.
        m_rowText = importData;
        // The lines SetImportData counted: a hint of the rows to come.
        m_lines.reserve(std::max(DataLineCount, 1));
        for (QStringView line : QStringTokenizer(m_rowText, u'\n')) {
            if (line.trimmed().isEmpty())
                continue;
            // A rate trailer after the character of code 8 is stored nowhere.
            const qsizetype trailer = line.indexOf(QChar(8));
            m_lines.append(trailer >= 0 ? line.left(trailer) : line);
        }
    });
}

void ListImporter::rowOf(QStringView line, QList<QStringView>& fields, QStringList& row) const
{
    SplitFields(line, fields);
    const auto count = static_cast<int>(fields.size());
    const int columns = std::max(count, static_cast<int>(OrderArr.size()) - 1);
    row.clear();
    row.reserve(columns);
    for (int k = 1; k <= columns; ++k) {
        const int field = k < OrderArr.size() && OrderArr.at(k) > 0 ? OrderArr.at(k) : k;
        row << (field <= count ? carriedField(fields.at(field - 1)) : QString());
    }
    while (!row.isEmpty() && row.last().isNull())
        row.removeLast();
}

void ListImporter::ForEachRow(const std::function<void(const QStringList& row)>& each) const
{
    // One row's fields at a time, made again for each line: the file's
    // text is all a long list holds.
    QList<QStringView> fields;
    QStringList row;
    for (const QStringView line : m_lines) {
        rowOf(line, fields, row);
        each(row);
    }
}

bool ListImporter::RowsPlainAscii() const
{
    return std::all_of(m_lines.cbegin(), m_lines.cend(),
                       [](QStringView line) { return TextCollation::IsPlainAscii(line); });
}

QList<QStringList> ListImporter::Rows() const
{
    QList<QStringList> rows;
    rows.reserve(m_lines.size());
    ForEachRow([&](const QStringList& row) { rows.append(row); });
    return rows;
}

int ListImporter::findID(const QString& sql, const QVariantList& values)
{
    const auto rows = QMDQuery::selectRows(m_db, "ListImporter", sql, values);
    if (!rows)
        return -1;
    return rows->AtEnd() ? 0 : rows->IdxField(0).toInt();
}

size_t qHash(const ListImporter::Key& key, size_t seed)
{
    // The table's seed is mixed into every bit the table picks its bucket by.
    size_t hash = key.folded ^ seed;
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 32;
    return hash;
}

ListImporter::ValueIndex ListImporter::indexOf(const QString& sql)
{
    ValueIndex index;
    auto rows = QMDQuery::selectRows(m_db, "ListImporter", sql);
    if (!rows)
        return index;
    const int last = rows->FieldCount() - 1;
    for (; !rows->AtEnd(); rows->MoveNext()) {
        Key key{last > 1 ? rows->IdxField(1).toInt() : 0, rows->IdxField(last).toString().trimmed()};
        index.ids.insert(std::move(key), rows->IdxField(0).toInt());
    }
    index.ok = true;
    return index;
}

ListNameTable ListImporter::namesOf(const QString& sql, bool& ok)
{
    ListNameTable names;
    auto rows = QMDQuery::selectRows(m_db, "ListImporter", sql);
    ok = rows != nullptr;
    if (!rows)
        return names;
    const int last = rows->FieldCount() - 1;
    for (; !rows->AtEnd(); rows->MoveNext())
        names.Add(last > 1 ? rows->IdxField(1).toInt() : 0, rows->IdxField(last).toString().trimmed(),
                  rows->IdxField(0).toInt());
    return names;
}

int ListImporter::matchOf(const ListNameTable::Match& match, const QString& name, const QString& word)
{
    if (match.Ambiguous()) {
        // Two stored listings hold the name letter case or accents aside:
        // neither is guessed.
        Ambiguous << QStringLiteral("The %1 \"%2\" was skipped").arg(word.toLower(), name) + match.AmbiguityReason();
        return -1;
    }
    // A spelling of its own of a name this file brought in already: the
    // file holds both listings (a round trip of a file that has them), so
    // both are kept.
    if (match.addedNow && !match.exact)
        return 0;
    return match.id;
}

QString ListImporter::colonFree(const QString& name)
{
    if (!name.contains(QLatin1Char(':')))
        return name;
    ++ColonChanges;
    return QString(name).replace(QLatin1Char(':'), QLatin1Char('-'));
}

QString ListImporter::CountsText(const QString& word, const QString& skipReason) const
{
    QString refused;
    if (LongLines > 0)
        refused = QLatin1Char(' ') + StringUtils::Counted(LongLines,
                                                          QStringLiteral("%1 line longer than %2 characters was refused."),
                                                          QStringLiteral("%1 lines longer than %2 characters were refused."))
                                         .arg(kMaxLineChars);
    QString text = ListSentence(word, {.updated = u"overwritten"});
    if (Total() == 0)
        return text + refused;
    if (m_namesSkips) {
        for (const auto& [reason, names] : SkippedNames) {
            QStringList quoted;
            for (const QString& name : names)
                quoted << QLatin1Char('"') + name + QLatin1Char('"');
            text += QStringLiteral(" Skipped, %1: %2.").arg(reason, quoted.join(QStringLiteral(", ")));
        }
        if (SkippedUnnamed > 0)
            text += QLatin1Char(' ') + StringUtils::Counted(SkippedUnnamed,
                                                            QStringLiteral("%1 listing without a name was skipped."),
                                                            QStringLiteral("%1 listings without a name were skipped."));
    } else if (Skipped > 0) {
        text += QStringLiteral(" Skipped listings had %1.").arg(skipReason);
    }
    if (AddedWithoutTaxes > 0)
        text += QLatin1Char(' ') +
                StringUtils::Counted(AddedWithoutTaxes,
                                     QStringLiteral("%1 category was added without taxes: the file holds none."),
                                     QStringLiteral("%1 categories were added without taxes: the file holds none."));
    if (ColonChanges > 0)
        text += QStringLiteral(" In ") + StringUtils::Counted(ColonChanges, QStringLiteral("name"), QStringLiteral("names")) +
                QStringLiteral(" a colon was changed to a hyphen.");
    if (Undecodable > 0)
        text += QLatin1Char(' ') +
                StringUtils::Counted(Undecodable,
                                     QStringLiteral("%1 listing held characters that could not be read in the file's "
                                                    "encoding and was skipped."),
                                     QStringLiteral("%1 listings held characters that could not be read in the "
                                                    "file's encoding and were skipped."));
    if (MissingCodes > 0)
        text += QLatin1Char(' ') +
                StringUtils::Counted(MissingCodes, QStringLiteral("%1 listing had no client code"),
                                     QStringLiteral("%1 listings had no client code")) +
                QStringLiteral(", which is read from column %1 of the file.").arg(OrderArr.value(2, 2));
    for (const QString& told : std::as_const(Ambiguous))
        text += QLatin1Char(' ') + told;
    if (BadNumbers > 0)
        text += QLatin1Char(' ') +
                StringUtils::Counted(BadNumbers,
                                     QStringLiteral("%1 listing held a number that could not be read or was too "
                                                    "large and was skipped."),
                                     QStringLiteral("%1 listings held a number that could not be read or was too "
                                                    "large and were skipped."));
    return text + refused;
}

ListRowOutcome ListImporter::skippedAs(const QString& name, const QString& reason)
{
    if (name.trimmed().isEmpty()) {
        ++SkippedUnnamed;
        return ListRowOutcome::Skipped;
    }
    const auto found = std::find_if(SkippedNames.begin(), SkippedNames.end(),
                                    [&](const auto& entry) { return entry.first == reason; });
    (found == SkippedNames.end() ? SkippedNames.emplace_back(reason, QStringList()).second : found->second) << name;
    return ListRowOutcome::Skipped;
}

void ListImporter::tell(const QString& text)
{
    if (ShowAlerts)
        Globals::MyAlert(text);
    else
        ImportResult += (ImportResult.isEmpty() ? QString() : QStringLiteral("\n")) + text;
}

void ListImporter::importRows(const QString& word, const QString& skipReason, ListImportRun::RowSaves saves,
                              const std::function<ListRowOutcome(const QStringList& row)>& importRow)
{
    setCounts({});
    ColonChanges = Undecodable = BadNumbers = MissingCodes = SkippedUnnamed = AddedWithoutTaxes = 0;
    Ambiguous.clear();
    SkippedNames.clear();
    m_numbers = Utilities::LocaleNumberForm();
    if (!m_db)
        return;
    m_db->ClearWriteFault();
    ListImportRun run(m_db, "ListImporter.ImportRows", saves);
    QList<QStringView> fields;
    QStringList row;
    for (const QStringView line : std::as_const(m_lines)) {
        // A value the file's encoding could not give would be stored as
        // nonsense: the row is told instead.
        rowOf(line, fields, row);
        if (line.contains(QChar(0xFFFD))
            && std::any_of(row.begin(), row.end(), [](const QString& field) { return field.contains(QChar(0xFFFD)); })) {
            ++Undecodable;
            run.Counts.Count(ListRowOutcome::Skipped);
            continue;
        }
        run.Row([&] { return importRow(row); });
        if (run.Lost())
            break;
    }
    if (!run.Finish()) {
        ColonChanges = Undecodable = BadNumbers = MissingCodes = SkippedUnnamed = AddedWithoutTaxes = 0;
        Ambiguous.clear();
        SkippedNames.clear();
        setCounts({});
        Failed = static_cast<int>(m_lines.size());
        tell(WriteFailure::Text({{QStringLiteral("data file"), m_db->FilePath()}}, m_db->FailureCause(),
                                QStringLiteral("Nothing of the %1 list was saved, so nothing of it was imported.")
                                    .arg(word)));
        return;
    }
    setCounts(run.Counts);
    tell(CountsText(word, skipReason));
}

int ListImporter::FieldsNeeded(ListKind kind)
{
    switch (kind) {
    case ListKind::Clients:
        return 2; // a name and its code
    case ListKind::Projects:
        return 3; // client, name and job number
    case ListKind::Categories:
        return 3; // name, alias and rate
    case ListKind::Markups:
        return 2; // name and fraction
    case ListKind::Timekeepers:
        return 3; // first and last name, code
    default:
        return 1;
    }
}

QString ListImporter::ShapeProblem(ListKind kind) const
{
    return Trail("ListImporter.ShapeProblem", [&] {
        const int needed = FieldsNeeded(kind);
        qsizetype lines = 0;
        qsizetype shaped = 0;
        for (QStringView line : QStringTokenizer(importData, u'\n')) {
            if (line.trimmed().isEmpty())
                continue;
            ++lines;
            const qsizetype trailer = line.indexOf(QChar(8));
            const QStringView data = trailer >= 0 ? line.left(trailer) : line;
            const bool clean = std::none_of(data.begin(), data.end(), [](QChar c) {
                const char16_t u = c.unicode();
                return u != u'\t' && (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0));
            });
            const qsizetype fields = data.count(u'\t') + 1;
            if (clean && fields >= needed && fields <= kMaxFields)
                ++shaped;
        }
        if (lines == 0 || shaped * 2 > lines)
            return QString();
        const char* const words[] = {"client", "project", "billing category", "markup", "timekeeper"};
        const ListKind kinds[] = {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Markups,
                                  ListKind::Timekeepers};
        QString word = ListKinds::Name(kind).toLower();
        for (int i = 0; i < 5; ++i) {
            if (kinds[i] == kind)
                word = QString::fromLatin1(words[i]);
        }
        return QStringLiteral("The file \"%1\" is not a %2 list file: most of its lines are not %3 or more values "
                              "separated by tabs. Nothing was imported.")
            .arg(QFileInfo(SrcFile).fileName(), word)
            .arg(needed);
    });
}

bool ListImporter::ImportList(ListKind kind, bool keepDuplicates)
{
    const QString problem = ShapeProblem(kind);
    if (!problem.isEmpty()) {
        setCounts({});
        ColonChanges = Undecodable = BadNumbers = 0;
        tell(problem);
        return false;
    }
    switch (kind) {
    case ListKind::Clients:
        ClientImport(keepDuplicates);
        break;
    case ListKind::Projects:
        ProjImport();
        break;
    case ListKind::Categories:
        CatImport(keepDuplicates);
        break;
    case ListKind::Markups:
        MarkupsImport(keepDuplicates);
        break;
    case ListKind::Timekeepers:
        UserImport(keepDuplicates);
        break;
    default:
        break;
    }
    return true;
}

void ListImporter::ClientImport(bool keepDuplicates)
{
    Trail("ListImporter.ClientImport", [&] {
        const bool codesRequired = Prefs::BoolPrefs(Prefs::kRequireClientCodes);
        bool namesRead = false;
        ListNameTable names = namesOf(QStringLiteral("SELECT cl_ID, cl_Name FROM ClientTable ORDER BY cl_ID"), namesRead);
        ValueIndex codes = indexOf(QStringLiteral("SELECT cl_ID, cl_Code FROM ClientTable WHERE cl_Code <> ''"));
        names.Reserve(m_lines.size());
        codes.ids.reserve(codes.ids.size() + m_lines.size());
        const TwoFormNames twoForms(*this, -1, 0);
        importRows(QStringLiteral("Client"), QStringLiteral("no name, no client code or a name or code in use"),
                   ListImportRun::RowSaves::OneStatement, [&](const QStringList& row) {
            const QString name = colonFree(fieldOf(row, 0));
            const QString code = fieldOf(row, 1);
            if (name.isEmpty())
                return ListRowOutcome::Skipped;
            if (codesRequired && code.isEmpty()) {
                ++MissingCodes;
                return ListRowOutcome::Skipped;
            }
            if (!namesRead || !codes.ok)
                return ListRowOutcome::Failed;
            const int id = matchOf(names.Find(0, name), name, QStringLiteral("Client"));
            if (id < 0)
                return ListRowOutcome::Skipped;
            if (id > 0 && keepDuplicates)
                return ListRowOutcome::Skipped;
            // Another client's code is never taken over.
            const int coded = codes.find({0, code});
            if (codesRequired && coded > 0 && coded != id)
                return ListRowOutcome::Skipped;
            std::unique_ptr<ClientListing> client;
            if (id > 0) {
                const auto rows = m_db->SQLSelect(QStringLiteral("SELECT * FROM ClientTable WHERE cl_ID = ?"), {id});
                if (!rows || rows->AtEnd())
                    return ListRowOutcome::Failed;
                client = std::make_unique<ClientListing>(m_db, *rows);
                client->Name(name);
                if (carries(row, 1))
                    client->Code = code;
            } else {
                client = std::make_unique<ClientListing>(m_db, name, code);
            }
            if (carries(row, 2)) {
                const std::optional<double> rate = amountOf(row, 2, m_numbers);
                if (!rate)
                    return refusedNumber();
                client->BillRate = *rate;
            }
            QString* const texts[] = {&client->Contact, &client->Company, &client->Address1, &client->Address2,
                                      &client->City,    &client->State,   &client->Zip,      &client->Country,
                                      &client->Telephone, &client->Email};
            for (int i = 0; i < 10; ++i) {
                if (carries(row, 3 + i))
                    *texts[i] = fieldOf(row, 3 + i);
            }
            if (carries(row, ListFileColumns::kClExternalRef))
                client->ExternalReference = fieldOf(row, ListFileColumns::kClExternalRef);
            if (carries(row, ListFileColumns::kClCalendar))
                client->iCalCalendar = fieldOf(row, ListFileColumns::kClCalendar);
            if (carries(row, ListFileColumns::kClHidden))
                client->Exclude = ListFileColumns::FlagOf(fieldOf(row, ListFileColumns::kClHidden));
            client->KeepNameSpelling = twoForms.Holds(row, name) || names.HeldByAnother(0, name, id);
            const ListRowOutcome result = saved(client->Save(), id > 0);
            if (result != ListRowOutcome::Failed) {
                if (id <= 0)
                    names.Add(0, name, client->GetID(), true);
                if (!code.isEmpty())
                    codes.ids.insert({0, code}, client->GetID());
            }
            return result;
        });
    });
}

void ListImporter::ProjImport()
{
    Trail("ListImporter.ProjImport", [&] {
        const bool perClient = Prefs::BoolPrefs(Prefs::kJobNumbersPerClient);
        bool clientsRead = false;
        bool namesRead = false;
        const ListNameTable clients =
            namesOf(QStringLiteral("SELECT cl_ID, cl_Name FROM ClientTable ORDER BY cl_ID"), clientsRead);
        // Only active projects hold a name; archived ones keep their job
        // numbers taken.
        ListNameTable names =
            namesOf(QStringLiteral("SELECT pr_ID, pr_Client, pr_Name FROM ProjectTable ORDER BY pr_ID"), namesRead);
        const QString jobs = perClient ? QStringLiteral("SELECT %1ID, %1Client, %1JobNum FROM %2")
                                       : QStringLiteral("SELECT %1ID, %1JobNum FROM %2");
        ValueIndex numbers = indexOf(jobs.arg(QStringLiteral("pr_"), QStringLiteral("ProjectTable")));
        if (numbers.ok && m_db && m_db->TableExists(QStringLiteral("ArchiveTable"))) {
            const ValueIndex archived = indexOf(jobs.arg(QStringLiteral("ar_"), QStringLiteral("ArchiveTable")));
            numbers.ok = archived.ok;
            numbers.ids.insert(archived.ids);
        }
        names.Reserve(m_lines.size());
        numbers.ids.reserve(numbers.ids.size() + m_lines.size());
        const QList<ListFileColumns::ProjectField> layout = ListFileColumns::ProjectFields(DataItemCount);
        // A field the preferences do not use keeps a new project's value,
        // whatever the file holds there: the column of each field, or -1.
        const auto column = [&](ListFileColumns::ProjectField field) {
            return ListFileColumns::ProjectFieldUsed(field) ? static_cast<int>(layout.indexOf(field)) : -1;
        };
        const int estimate = column(ListFileColumns::ProjectField::Estimate);
        const int custom = column(ListFileColumns::ProjectField::Custom);
        const int rate = column(ListFileColumns::ProjectField::Rate);
        const int poNumber = column(ListFileColumns::ProjectField::PONumber);
        const int description = column(ListFileColumns::ProjectField::Description);
        const int externalRef = column(ListFileColumns::ProjectField::ExternalRef);
        const int hidden = column(ListFileColumns::ProjectField::Hidden);
        const int launcher = column(ListFileColumns::ProjectField::Launcher);
        const TwoFormNames twoForms(*this, 0, 1);
        importRows(QStringLiteral("Project"),
                   QStringLiteral("a blank client, name or job number, a client not in the list, or a name or job "
                                  "number in use"),
                   ListImportRun::RowSaves::OneStatement, [&](const QStringList& row) {
            const QString clientName = colonFree(fieldOf(row, 0));
            // The full name "client:project" is split at its first colon, so
            // a colon may stay in the project's name.
            const QString name = fieldOf(row, 1);
            const QString jobNumber = fieldOf(row, 2);
            if (clientName.isEmpty() || name.isEmpty() || jobNumber.isEmpty())
                return ListRowOutcome::Skipped;
            // A table that could not be read fails every row rather than
            // letting one through as new.
            if (!clientsRead || !namesRead || !numbers.ok)
                return ListRowOutcome::Failed;
            // The client spelled just so first: a project of one of two
            // clients of one name never lands under the other.
            const ListNameTable::Match client = clients.Find(0, clientName);
            const int clientID = matchOf(client, clientName, QStringLiteral("Client"));
            if (clientID <= 0)
                return ListRowOutcome::Skipped;
            const Key numberKey{perClient ? clientID : 0, jobNumber};
            const ListNameTable::Match same = names.Find(clientID, name);
            if (same.Ambiguous() || (same.id > 0 && (same.exact || !same.addedNow)) || numbers.find(numberKey) > 0)
                return ListRowOutcome::Skipped;
            const std::optional<double> estimateValue = estimate >= 0 ? amountOf(row, estimate, m_numbers) : 0.0;
            const std::optional<double> rateValue = rate >= 0 ? amountOf(row, rate, m_numbers) : 0.0;
            if (!estimateValue || !rateValue)
                return refusedNumber();
            ProjectListing project(m_db, 0, clientID, name, jobNumber, QString(),
                                   custom >= 0 ? fieldOf(row, custom) : QString(), *estimateValue, *rateValue);
            project.SetPONum(fieldOf(row, poNumber));
            if (description >= 0)
                project.Description = fieldOf(row, description);
            if (externalRef >= 0)
                project.ExternalReference = fieldOf(row, externalRef);
            if (hidden >= 0)
                project.Exclude = ListFileColumns::FlagOf(fieldOf(row, hidden));
            if (launcher >= 0 && !fieldOf(row, launcher).isEmpty())
                project.SetLauncher(fieldOf(row, launcher));
            project.KeepNameSpelling = twoForms.Holds(row, name) || same.composedHeld;
            const ListRowOutcome result = saved(project.Save(), false);
            if (result != ListRowOutcome::Failed) {
                names.Add(clientID, name, project.GetID(), true);
                numbers.ids.insert(numberKey, project.GetID());
            }
            return result;
        });
    });
}

void ListImporter::CatImport(bool keepDuplicates)
{
    Trail("ListImporter.CatImport", [&] {
        using C = ListFileColumns;
        const QString kBadNumber = QStringLiteral("with a number that could not be read or was too large");
        bool namesRead = false;
        ListNameTable names =
            namesOf(QStringLiteral("SELECT bc_ID, bc_Name FROM BillCatTable WHERE bc_ID > 0 ORDER BY bc_ID"), namesRead);
        const TwoFormNames twoForms(*this, -1, ListFileColumns::kCatName);
        // Each category skipped is named with its reason: a list carried to
        // another data file must not lose one unseen.
        const QScopedValueRollback namesSkips(m_namesSkips, true);
        importRows(QStringLiteral("Billing category"),
                   QStringLiteral("no name, a missing billing rate, a markup no category can hold or a name in use"),
                   ListImportRun::RowSaves::SeveralStatements,
                   [&](const QStringList& row) {
            const QString name = fieldOf(row, C::kCatName);
            const QString rateText = fieldOf(row, C::kCatRate);
            const bool noRate = fieldOf(row, C::kCatNoRate).compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0;
            // "--" stands for a rate the file does not show: without "NR"
            // the category would be stored at a rate no one gave it.
            const bool rateGiven = !rateText.isEmpty() && rateText != QLatin1String("--");
            if (name.isEmpty())
                return skippedAs(name, QString());
            if (!rateGiven && !noRate)
                return skippedAs(name, QStringLiteral("with no rate in the file and no \"NR\" mark"));
            // A markup percentage a category cannot hold is no markup the
            // file could mean.
            std::optional<qint64> markupPct = 0;
            if (carries(row, C::kCatMarkupPct)) {
                // Its own range decides below: a markup no category can hold.
                const std::optional<double> percent =
                    amountOf(row, C::kCatMarkupPct, m_numbers, std::numeric_limits<double>::max());
                if (!percent)
                    return skippedAs(name, kBadNumber);
                markupPct = Utilities::WholeNumber(std::round(*percent), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max());
            }
            if (!markupPct)
                return skippedAs(name, QStringLiteral("with a markup percentage no category can hold"));
            const std::optional<double> rate = rateGiven ? amountOf(row, C::kCatRate, m_numbers) : 0.0;
            if (!rate)
                return skippedAs(name, kBadNumber);
            // The standard-rate and invoice categories are the program's own,
            // not the file's to change.
            const int own = findID(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_Name = ? COLLATE "
                                                  "QMNOCASE AND bc_ID <= 0"),
                                   {name});
            if (!namesRead || own < 0)
                return ListRowOutcome::Failed;
            if (own > 0)
                return skippedAs(name, QStringLiteral("as the program's own category"));
            const int id = matchOf(names.Find(0, name), name, QStringLiteral("Billing category"));
            if (id < 0)
                return ListRowOutcome::Skipped;
            if (id > 0 && keepDuplicates)
                return skippedAs(name, QStringLiteral("as the name is in use and duplicates are kept"));
            const QString typeText = fieldOf(row, C::kCatType);
            const EntryType type = typeText.startsWith(QLatin1Char('E'), Qt::CaseInsensitive) ? EntryType::Expense
                             : typeText.startsWith(QLatin1Char('R'), Qt::CaseInsensitive)
                                 ? EntryType::Retainer
                                 : EntryType::Activity;
            std::unique_ptr<CategoryListing> category;
            if (id > 0) {
                const auto rows = m_db->SQLSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"), {id});
                if (!rows || rows->AtEnd())
                    return ListRowOutcome::Failed;
                category = std::make_unique<CategoryListing>(m_db, *rows);
                category->Name(name);
                if (carries(row, C::kCatAlias))
                    category->ReportAlias = fieldOf(row, C::kCatAlias).isEmpty() ? name : fieldOf(row, C::kCatAlias);
                if (carries(row, C::kCatType))
                    category->Type = type;
            } else {
                category = std::make_unique<CategoryListing>(m_db, name, 0, type, noRate, fieldOf(row, C::kCatAlias));
            }
            // A retainer never has a rate of its own.
            const bool retainer = category->Type == EntryType::Retainer;
            category->NoRate = noRate || retainer;
            category->Rate = rateGiven && !retainer ? *rate : 0.0;
            if (carries(row, C::kCatCode))
                category->ExternalRef = fieldOf(row, C::kCatCode);
            if (carries(row, C::kCatLEDES))
                category->LEDESType = fieldOf(row, C::kCatLEDES);
            if (carries(row, C::kCatMarkupName))
                category->MarkupName = fieldOf(row, C::kCatMarkupName);
            if (carries(row, C::kCatMarkupPct))
                category->MarkupPct = static_cast<int>(*markupPct);
            bool* const flags[] = {&category->Taxable1, &category->Taxable2, &category->Taxable3,
                                   &category->RetainerDefault};
            for (int i = 0; i < 4; ++i) {
                if (carries(row, C::kCatTaxable1 + i))
                    *flags[i] = C::FlagOf(fieldOf(row, C::kCatTaxable1 + i));
            }
            if (carries(row, C::kCatHidden))
                category->Exclude = C::FlagOf(fieldOf(row, C::kCatHidden));
            category->KeepNameSpelling = twoForms.Holds(row, name) || names.HeldByAnother(0, name, id);
            const ListRowOutcome result = saved(category->Save(), id > 0);
            if (result == ListRowOutcome::Added) {
                names.Add(0, name, category->GetID(), true);
                if (!carries(row, C::kCatTaxable1))
                    ++AddedWithoutTaxes;
            }
            return result;
        });
    });
}

void ListImporter::MarkupsImport(bool keepDuplicates)
{
    Trail("ListImporter.MarkupsImport", [&] {
        bool namesRead = false;
        ListNameTable names = namesOf(QStringLiteral("SELECT mu_ID, mu_Name FROM MarkupTable ORDER BY mu_ID"), namesRead);
        const TwoFormNames twoForms(*this, -1, 0);
        importRows(QStringLiteral("Markup"), QStringLiteral("no name, no percentage or a name in use"),
                   ListImportRun::RowSaves::SeveralStatements, [&](const QStringList& row) {
            const QString name = fieldOf(row, 0);
            if (name.isEmpty() || fieldOf(row, 1).isEmpty())
                return ListRowOutcome::Skipped;
            if (!namesRead)
                return ListRowOutcome::Failed;
            const int id = matchOf(names.Find(0, name), name, QStringLiteral("Markup"));
            if (id < 0)
                return ListRowOutcome::Skipped;
            if (id > 0 && keepDuplicates)
                return ListRowOutcome::Skipped;
            // The percentage as the fraction gives it, to a ten-thousandth of
            // a percent (12.5 % stays 12.5 %); the rounding keeps .29 from
            // becoming 28.999999.
            const std::optional<double> fraction = fractionOf(fieldOf(row, 1), m_numbers);
            if (!fraction)
                return refusedNumber();
            const double percent = std::round(*fraction * 1000000.0) / 10000.0;
            std::unique_ptr<MarkupItem> markup;
            if (id > 0) {
                const auto rows = m_db->SQLSelect(QStringLiteral("SELECT * FROM MarkupTable WHERE mu_ID = ?"), {id});
                if (!rows || rows->AtEnd())
                    return ListRowOutcome::Failed;
                markup = std::make_unique<MarkupItem>(*rows);
                markup->Name(name);
                markup->Percent = percent;
            } else {
                markup = std::make_unique<MarkupItem>(name, percent);
            }
            if (carries(row, ListFileColumns::kMuHidden))
                markup->Exclude = ListFileColumns::FlagOf(fieldOf(row, ListFileColumns::kMuHidden));
            markup->KeepNameSpelling = twoForms.Holds(row, name) || names.HeldByAnother(0, name, id);
            const ListRowOutcome result = saved(markup->Save(), id > 0);
            if (result == ListRowOutcome::Added)
                names.Add(0, name, markup->GetID(), true);
            return result;
        });
    });
}

void ListImporter::UserImport(bool keepDuplicates)
{
    Trail("ListImporter.UserImport", [&] {
        using C = ListFileColumns;
        bool namesRead = false;
        ListNameTable names = namesOf(QStringLiteral("SELECT us_ID, us_Name FROM UserTable ORDER BY us_ID"), namesRead);
        importRows(QStringLiteral("Timekeeper"), QStringLiteral("no first name, no code or a name in use"),
                   ListImportRun::RowSaves::SeveralStatements, [&](const QStringList& row) {
            const QString first = fieldOf(row, C::kTkFirstName);
            const QString last = fieldOf(row, C::kTkLastName);
            const QString code = fieldOf(row, C::kTkCode);
            if (first.isEmpty() || code.isEmpty())
                return ListRowOutcome::Skipped;
            const QString given = fieldOf(row, C::kTkName);
            const QString name = given.isEmpty() ? (first + QLatin1Char(' ') + last).trimmed() : given;
            if (!namesRead)
                return ListRowOutcome::Failed;
            const int id = matchOf(names.Find(0, name), name, QStringLiteral("Timekeeper"));
            if (id < 0)
                return ListRowOutcome::Skipped;
            if (id > 0 && keepDuplicates)
                return ListRowOutcome::Skipped;
            std::unique_ptr<UserListing> user;
            if (id > 0) {
                const auto rows = m_db->SQLSelect(QStringLiteral("SELECT * FROM UserTable WHERE us_ID = ?"), {id});
                if (!rows || rows->AtEnd())
                    return ListRowOutcome::Failed;
                user = std::make_unique<UserListing>(m_db, *rows);
                user->Name(name);
                user->ExternalReference = code;
            } else {
                user = std::make_unique<UserListing>(m_db, name, code);
            }
            // The names stand as the file gives them: "Mary Ann" "Smith" is
            // no "Mary" "Ann Smith".
            user->FirstName = first;
            user->LastName = last;
            if (carries(row, C::kTkLEDESRole))
                user->LEDESRole = fieldOf(row, C::kTkLEDESRole);
            if (carries(row, C::kTkHidden))
                user->Exclude = C::FlagOf(fieldOf(row, C::kTkHidden));
            user->KeepNameSpelling = names.HeldByAnother(0, name, id);
            const ListRowOutcome result = saved(user->Save(), id > 0);
            if (result == ListRowOutcome::Added)
                names.Add(0, name, user->GetID(), true);
            return result;
        });
    });
}
