#pragma once

#include "core/FileType.h"

#include <QList>
#include <QString>

// The picture formats accepted as header art of report layouts. Built at
// start-up right after the document types.
namespace ImageFileTypes {

// Builds the five picture types; a second call replaces them.
void Initialize();

// The filter text naming every picture type: "JPEG;TIFF;PICT;PNG;BMP;".
QString All();

// The picture types in table order (empty before Initialize).
QList<const FileType*> Types();

} // namespace ImageFileTypes
