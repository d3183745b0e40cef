#pragma once

#include <QByteArray>
#include <QString>

// Finishes the bytes of a rendered report PDF: writes the author into the
// document information and lays a background PDF's first page under the
// pages as vectors.
class ReportPDFFinisher {
public:
    // Writes the finished document of the rendered file to target (which it
    // replaces), reading and writing both files as it goes. False (and
    // *error set) when the rendered file or the background do not read as
    // PDF or the target cannot be written. An empty author writes none; an
    // empty background lays none; firstPageOnly puts the background under
    // page 1 alone.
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
