// A QuickBooks IIF list file read in memory as the IIF list import reads
// it, without the import into the data file: its bytes decoded a line at a
// time as the import decodes them, each of its sections (customers, service items,
// employees) found by its header line, every column the import takes
// read from every record, and the numbers it takes (a service item's price,
// a job's estimate) read as the import reads them, which must be finite and
// within the list imports' bound when they are read at all. Nothing is written, so a core runs thousands of
// inputs a second; the import itself is iif_list's.
#include "FuzzSupport.h"

#include "transfer/ListFileLines.h"
#include "transfer/ListImporter.h"
#include "transfer/QBImporter.h"

#include <cmath>

namespace {

struct SectionKind {
    const char* header;
    Qt::CaseSensitivity headerCase;
    const char* word;
    std::initializer_list<const char*> columns;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const SectionKind kinds[] = {
        {"!CUST", Qt::CaseInsensitive, "CUST",
         {"NAME", "REFNUM", "BADDR1", "BADDR2", "BADDR3", "BADDR4", "BADDR5", "PHONE1", "HIDDEN", "CUSTFLD8",
          "CUSTFLD9", "CUSTFLD10", "CUSTFLD11", "CUSTFLD12"}},
        {"!INVITEM", Qt::CaseInsensitive, "INVITEM",
         {"NAME", "REFNUM", "INVITEMTYPE", "DESC", "PRICE", "TAXABLE", "CUSTFLD2", "CUSTFLD4", "CUSTFLD5"}},
        {"!EMP", Qt::CaseSensitive, "EMP", {"NAME", "REFNUM", "FIRSTNAME", "LASTNAME"}},
    };
    QList<QStringView> fields;
    static const Utilities::LocaleNumberForm form;
    for (const SectionKind& kind : kinds) {
        ListFileLines lines(bytes);
        const std::optional<QBImporter::Section> section =
            QBImporter::FindSection(lines, QString::fromLatin1(kind.header), kind.headerCase);
        if (!section)
            continue;
        QStringView line;
        while (lines.Next(line)) {
            const qsizetype tab = line.indexOf(u'\t');
            if (line.left(tab < 0 ? line.size() : tab).compare(QLatin1String(kind.word), Qt::CaseInsensitive) != 0)
                break;
            ListImporter::SplitFields(line, fields);
            const QBImporter::Record record{fields, *section};
            for (const char* column : kind.columns) {
                (void)record.View(column).trimmed();
                (void)record.Reaches(column);
                (void)record.Has(column);
                (void)record(column).trimmed();
            }
            for (const char* column : {"PRICE", "CUSTFLD12"}) {
                if (!record.Has(column))
                    continue;
                // An amount read is one the import may store: finite and
                // within the bound every list import keeps.
                const std::optional<double> amount = QBImporter::AmountOf(record.View(column), form);
                if (amount && (!std::isfinite(*amount) || std::fabs(*amount) > ListImporter::kLargestAmount))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
