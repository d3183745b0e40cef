// A timekeeper's source file read in memory as the merge import reads and
// checks it, without the run around it: the file a line at a time, each
// line's mark, header lines into the header values, column-title lines into
// the column map, every entry line checked against the lists and read into
// an entry that is never saved. A labelled report is recognised, converted
// and its marked form read the same way. Nothing is written, so a core
// runs thousands of inputs a second; the whole run is source_file's.
#include "FuzzSupport.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DataEntry.h"
#include "import/ImportDictionaries.h"
#include "import/ImportText.h"
#include "import/LabelledReport.h"
#include "import/LineChecker.h"
#include "import/LineColumnContainer.h"
#include "import/LineData.h"
#include "import/LineHeader.h"
#include "import/MissingItems.h"
#include "import/SourceLineReader.h"

#include <QBuffer>

#include <optional>

namespace {

// Reads the bytes as the import reads a source file; answers the lines read
// as text.
QStringList readLines(const QByteArray& bytes, OBDataBase* db, const ImportDictionaries& lists,
                      const EntryRules& rules)
{
    QBuffer device;
    device.setData(bytes);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    SourceLineReader reader(device);
    LineHeader header(QStringLiteral("/fuzz/source/timesheet.txt"));
    std::optional<LineColumnContainer> map;
    std::optional<LineChecker> checker;
    LineLookups lookups;
    MissingItems missing;
    QStringList read;
    bool plain = true;
    while (reader.Next()) {
        if (reader.LineProblem() != SourceLineReader::Problem::None) {
            plain = false;
            continue;
        }
        const QString& line = reader.Text();
        read << line;
        if (line.isEmpty())
            continue;
        switch (ImportText::LineMark(line)) {
        case ImportText::Mark::Header: {
            const LineHeader::Label label = header.HandleHeaderLine(line);
            if (checker)
                checker->CheckHeader(header, label, missing);
            break;
        }
        case ImportText::Mark::Titles: {
            checker.reset();
            LineColumnContainer titles;
            if (titles.AssignInputColumns(ImportText::Fields(line))) {
                map = titles;
                checker.emplace(*map, lists, rules.standardRateName);
            } else {
                map.reset();
            }
            break;
        }
        case ImportText::Mark::Entry: {
            if (checker)
                checker->CheckLineForValidEntries(QStringView(line), missing);
            const ImportText::FieldViews views = ImportText::Views(line);
            // The views the import parses are the fields, whichever way found.
            const QStringList fields = ImportText::Fields(line);
            if (views.size() != fields.size())
                __builtin_trap();
            for (qsizetype i = 0; i < views.size(); ++i)
                if (views.at(i) != fields.at(i))
                    __builtin_trap();
            if (map)
                (void)LineData::IsExpenseLine(views, *map);
            const LineData parsed = LineData::Parse(views, map ? &*map : nullptr, header, lists, db, rules, lookups);
            if (parsed.LastError == LineStatus::Built && !parsed.LineEntry)
                __builtin_trap();
            break;
        }
        case ImportText::Mark::Other:
            break;
        }
    }
    if (reader.ReadFailed())
        __builtin_trap();
    // Read line by line or whole, a file of plain lines gives the same lines
    // (the whole reading ends with an empty line after a last line end, and
    // gives one for no bytes at all).
    if (plain) {
        QStringList whole = ImportText::Lines(bytes);
        if (!whole.isEmpty() && (bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r')))
            whole.removeLast();
        if (whole != read)
            __builtin_trap();
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    OBDataBase* db = FuzzSupport::DataFile();
    // The lists the data file holds, read once as a run reads them.
    static const ImportDictionaries* lists = [db] {
        auto* loaded = new ImportDictionaries();
        if (!loaded->Load(db))
            std::abort();
        return loaded;
    }();
    EntryRules rules;
    rules.skipDuplicates = (size % 2) == 0;
    rules.hourlyBilling = (size % 3) == 0;
    rules.standardRateName = Prefs::StringPrefs(Prefs::kStandardRateName);
    rules.timeSeparator = QStringLiteral(":");

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = readLines(bytes, db, *lists, rules);
    if (ImportText::HasTypeIndicators(lines))
        return 0;
    // Not in the marked form: perhaps a labelled report, converted as the
    // run converts it, and its marked form read again.
    QBuffer device;
    device.setData(bytes);
    if (device.open(QIODevice::ReadOnly))
        (void)LabelledReport::Recognise(device);
    const LabelledReport::Conversion conversion = LabelledReport::Convert(ImportText::PreparedText(bytes));
    if (conversion.isReport())
        (void)readLines(conversion.markedText.toUtf8(), db, *lists, rules);
    return 0;
}
