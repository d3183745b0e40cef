/*
 * Keeps the document file types in one array of owning pointers, indexed by Slot, and answers
 * lookups from it. Initialize fills the slots; the getters, All and FindByName hand out plain
 * pointers that the array still owns, so pointers fetched earlier dangle if Initialize runs again.
 * NameFilters builds a file dialog filter by resolving each name through FindByName, which also
 * searches the picture types of ImageFileTypes.
 */
#include "core/AppFileTypes.h"

#include "core/ImageFileTypes.h"

#include <array>
#include <memory>

namespace {

// The order here is the order of All, and so the order in which FindByName tries the names.
// kSlotCount must stay last, since it sizes the array.
enum Slot {
    kData,
    kInvoice,
    kCompanionData,
    kText,
    kAny,
    kExcelText,
    kApplication,
    kFolder,
    kXml,
    kIIF,
    kAccountEdge,
    kPdf,
    kSlotCount
};

std::array<std::unique_ptr<FileType>, kSlotCount>& typeSlots()
{
    // Built on first use, so a getter that runs very early finds null pointers and not an array
    // still to be constructed.
    static std::array<std::unique_ptr<FileType>, kSlotCount> types;
    return types;
}

const FileType* slot(Slot which) { return typeSlots()[which].get(); }

} // namespace

namespace AppFileTypes {

void Initialize()
{
    struct Row {
        Slot slot;
        const char* name;
        const char* extensions;
        const char* macType;
        const char* macCreator;
    };
    // The PDF extension keeps its full stop and "PDF" its three letters, as
    // the types were first registered; both are only data here.
    static const Row rows[] = {
        {kData, "Quillmark Manager Data", "qmmd", "QMMD", "QMXE"},
        {kInvoice, "Quillmark Manager Invoice", "qmmi", "QMMI", "QMXE"},
        {kCompanionData, "Quillmark 7.0 Data", "qm9d", "QM9D", "QM90"},
        {kText, "Text", "txt", "TEXT", "ttxt"},
        {kAny, "any", "", "????", "????"},
        {kExcelText, "Excel Text", "txt", "TEXT", "XCEL"},
        {kApplication, "Application", "app", "APPL", "????"},
        {kFolder, "folder", "", "fold", "MACS"},
        {kXml, "xml", "xml", "TEXT", "????"},
        {kIIF, "QuickBooks IIF", "iif", "????", "????"},
        {kAccountEdge, "AccountEdge Data File", "myo", "DATA", "MYOP"},
        {kPdf, "application/pdf", ".pdf", "PDF", "prvw"},
    };
    // Each row carries its own slot, so its place in the table does not decide where it lands. A
    // slot without a row would stay null, and All would skip it.
    for (const Row& row : rows) {
        typeSlots()[row.slot] = std::make_unique<FileType>(QString::fromUtf8(row.name), QString::fromUtf8(row.extensions),
                                                       QString::fromUtf8(row.macType), QString::fromUtf8(row.macCreator));
    }
}

const FileType* QuillmarkManagerData() { return slot(kData); }
const FileType* QuillmarkManagerInvoice() { return slot(kInvoice); }
const FileType* Quillmark90Data() { return slot(kCompanionData); }
const FileType* Text() { return slot(kText); }
const FileType* Any() { return slot(kAny); }
const FileType* ExcelText() { return slot(kExcelText); }
const FileType* appl() { return slot(kApplication); }
const FileType* Folder() { return slot(kFolder); }
const FileType* Xml() { return slot(kXml); }
const FileType* QuickBooksIIF() { return slot(kIIF); }
const FileType* AccountEdgeDataFile() { return slot(kAccountEdge); }
const FileType* Pdf() { return slot(kPdf); }

QList<const FileType*> All()
{
    QList<const FileType*> types;
    for (const auto& type : typeSlots()) {
        if (type)
            types.append(type.get());
    }
    return types;
}

const FileType* FindByName(const QString& name)
{
    // Document types come before picture types, so a name present in both gives the document type.
    for (const FileType* type : All() + ImageFileTypes::Types()) {
        if (type->Name().compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    return nullptr;
}

QStringList NameFilters(const QString& filter)
{
    QList<const FileType*> types;
    // "JPEG;PNG;" gives two names: the empty part after the last semicolon is dropped.
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType* type = FindByName(name.trimmed());
        // Folders cannot be matched by a file pattern, so they are left out. Types are shared
        // objects, so comparing pointers is enough to drop a repeat such as "Text;text".
        if (type && !type->IsFolder() && !types.contains(type))
            types.append(type);
    }
    if (types.isEmpty())
        return {};
    if (types.size() == 1)
        return {types.front()->QtNameFilter()};
    QStringList names;
    QStringList patterns;
    for (const FileType* type : types) {
        names.append(type->Name());
        for (const QString& pattern : type->Patterns()) {
            // Types can share an extension, as Text and Excel Text do with txt; a shared pattern
            // is listed once, while both names stay in the label.
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    return {names.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

} // namespace AppFileTypes
