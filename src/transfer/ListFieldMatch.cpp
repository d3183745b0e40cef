/*
 * Takes a list file from its bytes to an import, letting the columns of the file be paired with
 * fields in between. Load has to succeed first: until then Line is empty, the counts are 0 and
 * Import answers NotLoaded. After that, Line shows an entry through the column order, SetOrder
 * changes that order, and Import passes the work on. The ListImporter holds the text, the order
 * and the report that these methods share.
 */
#include "transfer/ListFieldMatch.h"

#include "core/HoursAndMoney.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "transfer/ListFileColumns.h"
#include "transfer/ListImporter.h"

#include <algorithm>
#include <numeric>

// The importer keeps its report, so the window tells it once the busy
// cursor is gone.
ListFieldMatch::ListFieldMatch(const QString& file) : m_importer(std::make_unique<ListImporter>(file, false)) {}

// Defaulted here because unique_ptr needs the complete ListImporter to delete it, which the
// include above provides.
ListFieldMatch::~ListFieldMatch() = default;

QStringList ListFieldMatch::TargetNames()
{
    return {QStringLiteral("Client List"),   Globals::ProjStr(1) + QStringLiteral(" List"),
            QStringLiteral("Activity List"), QStringLiteral("Glossary List"),
            QStringLiteral("Markups List"),  QStringLiteral("Timekeeper List")};
}

// The names are joined with commas and split again at the end, so a field name may not contain a
// comma. The column count matters to projects alone.
QStringList ListFieldMatch::FieldNames(int target, int fileColumns)
{
    QString names;
    switch (target) {
    case kClients:
        names = ListFileColumns::ClientNames().join(QLatin1Char(','));
        break;
    case kProjects:
        names = ListFileColumns::ProjectNames(fileColumns).join(QLatin1Char(','));
        break;
    case kCategories:
        names = ListFileColumns::CategoryNames().join(QLatin1Char(','));
        break;
    case kGlossary:
        names = QStringLiteral("Abbreviation,Description");
        break;
    case kMarkups:
        names = ListFileColumns::MarkupNames().join(QLatin1Char(','));
        break;
    case kTimekeepers:
        names = ListFileColumns::TimekeeperNames().join(QLatin1Char(','));
        break;
    default:
        // An unknown target gets an empty list, without even the blank entry added below.
        return {};
    }
    // The added text splits into one more entry, a single space, after the real fields: the
    // glossary gives "Abbreviation", "Description" and " ".
    return (names + QStringLiteral(", ")).split(QLatin1Char(','));
}

int ListFieldMatch::TargetForList(const QString& listName, int current)
{
    // The place in this array is the target number returned, so the order must follow the target
    // constants.
    const char* const names[] = {"Client", "Project", "Category", "Glossary", "Markups", "Employee"};
    for (int target = 0; target < kTargetCount; ++target) {
        // The whole name has to match, apart from case: "client" is found, while "Clients" is not
        // and leaves the current target.
        if (listName.compare(QLatin1String(names[target]), Qt::CaseInsensitive) == 0)
            return target;
    }
    return current;
}

std::optional<ListKind> ListFieldMatch::ListOf(int target)
{
    switch (target) {
    case kClients:
        return ListKind::Clients;
    case kProjects:
        return ListKind::Projects;
    case kCategories:
        return ListKind::Categories;
    case kMarkups:
        return ListKind::Markups;
    case kTimekeepers:
        return ListKind::Timekeepers;
    default:
        // The glossary ends up here too: it has field names but no ListKind, so Import answers
        // NothingToImport for it.
        return std::nullopt;
    }
}

bool ListFieldMatch::AsksForDuplicates(int target) { return target != kProjects; }

QStringList ListFieldMatch::EncodingNames()
{
    return {QStringLiteral("System Default"), QStringLiteral("Unicode (UTF-16)"), QStringLiteral("Unicode (UTF-8)"),
            QStringLiteral("Windows Latin1")};
}

QString ListFieldMatch::Decode(const QByteArray& bytes, int code, int& used)
{
    const int found = ListImporter::DetectEncoding(bytes);
    // A byte-order mark names the encoding whatever is chosen; "System
    // Default" is the encoding the file's own bytes show.
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        used = found;
    else
        used = code >= 1 && code <= 3 ? code : found;
    return Globals::EncodingForCode(used).Decode(bytes);
}

bool ListFieldMatch::Load(int encodingCode)
{
    return Trail("ListFieldMatch.Load", [&] {
        QByteArray bytes;
        // A failed read returns before the importer's text, CurrentEntry and m_loaded are set, so
        // the text of an earlier Load stays in use.
        if (ListImporter::ReadListBytes(m_importer->SrcFile, bytes, LoadProblem) != ListImporter::LoadStatus::Loaded)
            return false;
        m_importer->LongLines = ListImporter::DropLongLines(bytes);
        // Trimming the whole text keeps line ends after the last entry from reaching the importer
        // as empty lines.
        m_importer->SetImportData(Decode(bytes, encodingCode, EncodingUsed).trimmed());
        CurrentEntry = 1;
        m_loaded = true;
        return true;
    });
}

QList<ListFieldMatch::Cell> ListFieldMatch::Line(int n) const
{
    return Trail("ListFieldMatch.Line", [&] {
        const ListImporter& importer = *m_importer;
        QList<Cell> cells;
        if (!m_loaded)
            return cells;
        // Lines are cut from the text as they are shown: a long file is not
        // kept twice.
        qsizetype start = 0;
        // Steps over n - 1 line ends: for n = 3, start comes to stand just behind the second. When
        // the text has fewer lines, start turns -1, the loop stops and the line stays empty.
        for (int i = 1; i < n && start >= 0; ++i) {
            start = importer.importData.indexOf(QLatin1Char('\n'), start);
            start = start < 0 ? -1 : start + 1;
        }
        QString line;
        if (n >= 1 && start >= 0) {
            // The last line has no line end after it; mid() with -1 then takes all that is left.
            const qsizetype end = importer.importData.indexOf(QLatin1Char('\n'), start);
            line = importer.importData.mid(start, end < 0 ? -1 : end - start);
        }
        // Whatever follows the first character of code 8 is kept out of the fields.
        const qsizetype trailer = line.indexOf(QChar(8));
        const QStringList fields = (trailer >= 0 ? line.left(trailer) : line).split(QLatin1Char('\t'));
        for (int k = 1; k <= importer.DataItemCount; ++k) {
            // Entries count from 1, and a missing one stands for its own number. If entry 1 holds
            // 3, the first cell shows the third field and carries column 3; a line too short for
            // that gives an empty cell.
            const int column = importer.OrderArr.value(k, k);
            cells.append({fields.value(column - 1), column});
        }
        return cells;
    });
}

void ListFieldMatch::SetOrder(const QList<int>& columns)
{
    QList<int>& order = m_importer->OrderArr;
    // Index 0 of the order stands for no column, so the last usable index is one less than the
    // size.
    const int count = std::min(m_importer->DataItemCount, static_cast<int>(order.size()) - 1);
    if (count <= 0)
        return;
    // A shorter list leaves the later entries as they were, and surplus columns are ignored.
    for (int k = 1; k <= count && k <= columns.size(); ++k)
        order[k] = columns.at(k - 1);
    QList<int> sorted = order.mid(1, count);
    std::sort(sorted.begin(), sorted.end());
    QList<int> identity(count);
    std::iota(identity.begin(), identity.end(), 1);
    // The order must use each column from 1 to count exactly once. Of three columns, 2, 1, 3 is
    // kept, but 2, 2, 3 is replaced as a whole by 1, 2, 3.
    if (sorted != identity)
        std::copy(identity.begin(), identity.end(), order.begin() + 1);
}

int ListFieldMatch::ColumnCount() const { return m_loaded ? m_importer->DataItemCount : 0; }

// Index 0 is left out, so the result has the form that SetOrder takes.
QList<int> ListFieldMatch::Order() const { return m_importer->OrderArr.mid(1, m_importer->DataItemCount); }

QString ListFieldMatch::Told() const { return m_importer->ImportResult; }

int ListFieldMatch::LineCount() const { return m_loaded ? m_importer->DataLineCount : 0; }

ListFieldMatch::Outcome ListFieldMatch::Import(int target, bool keepDuplicates)
{
    return Trail("ListFieldMatch.Import", [&] {
        if (!m_loaded)
            return Outcome::NotLoaded;
        m_importer->LoadImportArray(target == kClients);
        const std::optional<ListKind> list = ListOf(target);
        if (!list)
            return Outcome::NothingToImport;
        // A false from the importer becomes Refused; its report can then be read through Told.
        return m_importer->ImportList(*list, keepDuplicates) ? Outcome::Imported : Outcome::Refused;
    });
}
