// A text list file read in memory as the list import reads it, without the
// import into the data file: long lines dropped, the bytes decoded, the
// text cleaned and split into rows in the file's column order and in an
// order the user matched, and its shape checked for every list. Nothing is
// written, so a core runs thousands of inputs a second; the import itself
// is text_list's.
#include "FuzzSupport.h"

#include "data/ListKind.h"
#include "transfer/ListImporter.h"

#include <algorithm>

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
