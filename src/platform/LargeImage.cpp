#include "platform/LargeImage.h"

#include <QPixelFormat>
#include <cstdint>
#include <mutex>
#include <utility>
#include <sys/mman.h>

namespace {

// The size of a large page, and the least picture worth one.
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kLeastBytes = size_t(1) << 20;

// The largest memory kept for the next picture.
constexpr size_t kMostKept = size_t(64) << 20;

struct Mapping {
    void* start;
    size_t bytes;
    LargeImage::Pages pages;
};

// The memory of the last picture let go, of each kind of pages, kept for
// the next picture: a window opened after another draws its first page on
// memory the system has handed over already. One of each at most. It is
// never destroyed: a picture may go after the program's statics have.
struct Spare {
    std::mutex lock;
    Mapping* kept[2] = {nullptr, nullptr};
};

Spare& spare()
{
    static Spare* const kept = new Spare;
    return *kept;
}

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    if (mapping->bytes <= kMostKept) {
        Spare& kept = spare();
        const std::lock_guard<std::mutex> hold(kept.lock);
        Mapping*& slot = kept.kept[int(mapping->pages)];
        std::swap(slot, mapping);
    }
    if (mapping) {
        munmap(mapping->start, mapping->bytes);
        delete mapping;
    }
}

// The spare memory of the kind when it holds bytes, taken; else none.
Mapping* takeSpare(LargeImage::Pages pages, size_t bytes)
{
    Spare& kept = spare();
    const std::lock_guard<std::mutex> hold(kept.lock);
    Mapping*& slot = kept.kept[int(pages)];
    if (!slot || slot->bytes < bytes)
        return nullptr;
    return std::exchange(slot, nullptr);
}

} // namespace

QImage LargeImage::Make(const QSize& size, QImage::Format format, Pages pages)
{
    const int depth = int(QImage::toPixelFormat(format).bitsPerPixel());
    if (size.isEmpty() || depth <= 0)
        return QImage(size, format);
    // Lines as QImage lays them out: whole 32-bit words.
    const qsizetype line = ((qsizetype(size.width()) * depth + 31) >> 5) << 2;
    const size_t bytes = size_t(line) * size_t(size.height());
    if (bytes < kLeastBytes)
        return QImage(size, format);
    const size_t span = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    if (Mapping* kept = takeSpare(pages, span)) {
        QImage image(static_cast<uchar*>(kept->start), size.width(), size.height(), line, format, unmap, kept);
        if (!image.isNull())
            return image;
        unmap(kept);
    }
    // Mapped with a large page's room to spare, then cut to a span that
    // starts on a large page's edge.
    void* mapped = mmap(nullptr, span + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return QImage(size, format);
    const auto base = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t start = (base + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    if (start > base)
        munmap(mapped, start - base);
    if (const size_t after = base + span + kLargePage - (start + span); after > 0)
        munmap(reinterpret_cast<void*>(start + span), after);
    auto* const pixels = reinterpret_cast<uchar*>(start);
    // Where the system keeps no large pages the span is plain memory.
    if (pages == Pages::Large)
        (void)madvise(pixels, span, MADV_HUGEPAGE);
    auto* mapping = new Mapping{pixels, span, pages};
    QImage image(pixels, size.width(), size.height(), line, format, unmap, mapping);
    if (image.isNull()) {
        unmap(mapping);
        return QImage(size, format);
    }
    return image;
}
