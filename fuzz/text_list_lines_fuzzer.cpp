// A text list file read in memory as the list import reads it, without the
// import into the data file: long lines dropped, the bytes decoded, the
// text cleaned and split into rows in the file's column order and in an
// order the user matched, its shape checked for every list, and every field
// of the first rows read as the amount and the markup fraction the import
// reads from a row, in the plain form and in the forms of two locales (an
// amount read, written as the list export writes one, reads back as the
// same cents). Nothing is
// written, so a core runs thousands of inputs a second; the import itself
// is text_list's.
#include "FuzzSupport.h"

#include "data/ListKind.h"
#include "core/UtilitiesNumbers.h"
#include "transfer/ListFileWriter.h"
#include "transfer/ListImporter.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Each text is read once an input: a list's rows repeat most of their
// fields (a type, a flag, a rate), and reading one again finds nothing new.
void readAsNumbers(const QStringList& row, QSet<QString>& read)
{
    static const Utilities::LocaleNumberForm forms[] = {Utilities::LocaleNumberForm(QLocale::c()),
                                                        Utilities::LocaleNumberForm(QLocale(QLocale::German)),
                                                        Utilities::LocaleNumberForm(QLocale(QLocale::French))};
    for (const QString& cell : row) {
        const QString field = cell.trimmed();
        if (read.contains(field))
            continue;
        read.insert(field);
        for (const Utilities::LocaleNumberForm& form : forms) {
            (void)ListImporter::FractionOf(field, form);
            const std::optional<double> amount = ListImporter::AmountOf(field, form);
            if (!amount)
                continue;
            if (!std::isfinite(*amount) || std::fabs(*amount) > ListImporter::kLargestAmount)
                __builtin_trap();
            const double cents = Utilities::QMRound(*amount);
            const std::optional<double> again = ListImporter::AmountOf(ListFileWriter::Amount(cents), form);
            if (!again || std::fabs(*again - cents) > 0.001)
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype before = bytes.size();
    const int dropped = ListImporter::DropLongLines(bytes);
    // Only whole lines go (and the odd last byte of UTF-16 text).
    if (bytes.size() > before || (dropped == 0 && bytes.size() < before - 1))
        __builtin_trap();
    (void)ListImporter::DetectEncoding(bytes);
    const QString text = ListImporter::DecodeListFile(bytes);

    ListImporter importer(QStringLiteral("/fuzz/lists/list.txt"), false);
    importer.SetImportData(text);
    if (importer.OrderArr.size() != importer.DataItemCount + 1)
        __builtin_trap();
    importer.LoadImportArray(false);
    const QList<QStringList> rows = importer.Rows();
    QSet<QString> read;
    for (qsizetype r = 0; r < rows.size() && r < 16; ++r)
        readAsNumbers(rows.at(r), read);
    for (const ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Markups,
                                ListKind::Timekeepers})
        (void)importer.ShapeProblem(kind);

    // The user matches the file's columns the other way round (bounded, as
    // the matching window shows a few dozen columns).
    if (importer.DataItemCount <= ListImporter::kMaxFields) {
        for (int k = 1; k <= importer.DataItemCount; ++k)
            importer.OrderArr[k] = importer.DataItemCount + 1 - k;
        importer.LoadImportArray(false);
        for (const QStringList& row : importer.Rows())
            if (!row.isEmpty() && row.constLast().isNull())
                __builtin_trap();
    }

    // The other list importers' splitting of the same text.
    QList<QStringView> fields;
    for (const QStringView line : ListImporter::SplitLines(text)) {
        ListImporter::SplitFields(line, fields);
        if (fields.size() != line.count(u'\t') + 1)
            __builtin_trap();
    }
    return 0;
}
