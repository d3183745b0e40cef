// An AccountEdge list file read in memory as the AccountEdge list import
// reads it, without the import into the data file: its bytes decoded a line
// at a time as the import decodes them (the lines, read in pieces of a few
// bytes, must be those of the whole file decoded and split), and every line
// sorted, for each of the four
// lists, into header, too long, short, inactive card or record, a record's
// fields split and each read as the amount a rate is read as (finite and
// within the list imports' bound, when it is read at all).
// Nothing is written, so a core runs thousands of inputs a second; the
// import itself is accountedge_list's.
#include "FuzzSupport.h"

#include "data/ListKind.h"
#include "transfer/ListFileLines.h"
#include "transfer/ListImporter.h"
#include "transfer/MYOBListImporter.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = ListImporter::DecodeListFile(bytes);
    const QList<QStringView> whole = ListImporter::SplitLines(text);
    ListFileLines pieces(bytes, 1 + static_cast<qsizetype>(size % 7));
    QStringView line;
    for (const QStringView expected : whole) {
        if (!pieces.Next(line) || line != expected)
            __builtin_trap();
    }
    if (pieces.Next(line))
        __builtin_trap();
    MYOBListImporter::Fields fields;
    ListFileLines lines(bytes);
    for (const ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Timekeepers}) {
        lines.Rewind();
        while (lines.Next(line)) {
            if (MYOBListImporter::RecordLine(kind, line, fields) != MYOBListImporter::LineRole::Record)
                continue;
            // A record's fields are the line's, tab by tab.
            if (fields.size() != line.count(u'\t') + 1)
                __builtin_trap();
            for (const QStringView field : fields) {
                (void)field.trimmed().toString();
                // An amount read is one the import may store: finite and
                // within the bound every list import keeps.
                const std::optional<double> amount = MYOBListImporter::MoneyOf(field);
                if (amount && (!std::isfinite(*amount) || std::fabs(*amount) > ListImporter::kLargestAmount))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
