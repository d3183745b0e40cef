#include "core/ImageFileTypes.h"

#include <array>
#include <memory>

namespace {

constexpr int kTypeCount = 5;

std::array<std::unique_ptr<FileType>, kTypeCount>& imageTypeSlots()
{
    static std::array<std::unique_ptr<FileType>, kTypeCount> types;
    return types;
}

} // namespace

namespace ImageFileTypes {

void Initialize()
{
    struct Row {
        const char* name;
        const char* extensions;
        const char* macType;
    };
    static const Row rows[kTypeCount] = {
        {"JPEG", "jpeg,jpg", "JPEG"},
        {"TIFF", "tif,tiff", "TIFF"},
        {"PICT", "pct,pict", "PICT"},
        {"PNG", "png", "PNGf"},
        {"BMP", "bmp", "BMP"},
    };
    for (int i = 0; i < kTypeCount; ++i) {
        imageTypeSlots()[i] = std::make_unique<FileType>(QString::fromUtf8(rows[i].name), QString::fromUtf8(rows[i].extensions),
                                                QString::fromUtf8(rows[i].macType), QStringLiteral("????"));
    }
}

QString All() { return QStringLiteral("JPEG;TIFF;PICT;PNG;BMP;"); }

QList<const FileType*> Types()
{
    QList<const FileType*> types;
    for (const auto& type : imageTypeSlots()) {
        if (type)
            types.append(type.get());
    }
    return types;
}

} // namespace ImageFileTypes
