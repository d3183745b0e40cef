#pragma once

#include "core/FileType.h"

#include <QList>
#include <QStringList>

// The program's own documents and the outside formats it reads or writes.
// Built once at start-up, before the application object; each getter returns
// the one shared object (null before Initialize).
namespace AppFileTypes {

// Builds the types in table order; a second call replaces every object.
void Initialize();

const FileType* QuillmarkManagerData();
const FileType* QuillmarkManagerInvoice();
const FileType* Quillmark90Data();
const FileType* Text();
const FileType* Any();
const FileType* ExcelText();
const FileType* appl();
const FileType* Folder();
const FileType* Xml();
const FileType* QuickBooksIIF();
const FileType* AccountEdgeDataFile();
const FileType* Pdf();

// Every document type, in table order (empty before Initialize).
QList<const FileType*> All();

// The Qt name filters for a filter text: one type name ("Text") or several,
// each followed by ";" ("JPEG;PNG;"), among the document and picture types,
// letter case ignored. Several types become one filter, as all of them are
// accepted at once. Unknown names are skipped; an empty filter, or one that
// names no known type, gives no filters, so every file may be chosen.
QStringList NameFilters(const QString& filter);

// The type of that name among document and picture types, or null.
const FileType* FindByName(const QString& name);

} // namespace AppFileTypes
