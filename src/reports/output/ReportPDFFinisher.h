#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

// Finishes the bytes of a rendered report PDF: writes the author into the
// document information and lays a background PDF's first page under the
// pages as vectors.
class ReportPDFFinisher {
public:
    // Where a rendering drew the stand-in for its background: the bytes of
    // the rendered file its image was written in, and the size (in points)
    // of the rectangle it was drawn over, the whole page.
    struct StandIn {
        qint64 from = -1;
        qint64 to = -1;
        QSizeF page;
        [[nodiscard]] bool Drawn() const { return from >= 0 && to > from && !page.isEmpty(); }
    };
    // What a rendering draws first on each page that takes the background,
    // over the whole page: a clear image of one dot, written into the file
    // once and named by every such page. The finished document has the
    // background's first page in its place, as vectors.
    [[nodiscard]] static QImage StandInImage();

    // Writes the finished document of the rendered file to target (which it
    // replaces). A rendering of this program is finished by an update added
    // to a copy of it, read only where it changes (its trailer, its
    // document information and the stand-in), so a document of any length
    // finishes in the time and memory of the change; any other PDF is read
    // whole and written again, the background laid under its pages. False
    // (and *error set) when the rendered file or the background do not read
    // as PDF or the target cannot be written. An empty author writes none;
    // an empty background lays none; firstPageOnly puts the background under
    // page 1 alone (a rendering draws its stand-in there alone).
    [[nodiscard]] static bool FinishFile(const QString& rendered, const QString& target, const QString& author,
                                         const QByteArray& background, bool firstPageOnly, const StandIn& standIn,
                                         QString* error = nullptr);
    // The same for a PDF with no stand-in.
    [[nodiscard]] static bool FinishFile(const QString& rendered, const QString& target, const QString& author,
                                         const QByteArray& background, bool firstPageOnly, QString* error = nullptr);

    // The most pages a background PDF may list. Only its first page is
    // laid under a report; a page tree of hundreds of thousands of pages
    // would take seconds and hundreds of megabytes to read.
    static constexpr int kMaxBackgroundPages = 1000;

    // The bytes of a background PDF, read once: only a regular file of
    // bounded size that reads as a PDF with at least one and at most
    // kMaxBackgroundPages pages. Empty (and *error set) otherwise.
    [[nodiscard]] static QByteArray ReadBackground(const QString& path, QString* error = nullptr);
    // The reason ReadBackground gives for a PDF of too many pages.
    [[nodiscard]] static QString TooManyPagesText();

    // The number of pages of a PDF in memory; -1 when it does not read.
    [[nodiscard]] static int PageCount(const QByteArray& pdf);
    // The same, found without reading more of the page tree than the limit
    // needs: limit + 1 for any PDF of more pages than the limit (also when
    // its tree claims so), -1 when it does not read.
    [[nodiscard]] static int PageCount(const QByteArray& pdf, int limit);
};
