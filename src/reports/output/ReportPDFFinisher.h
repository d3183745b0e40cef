#pragma once

#include <QByteArray>
#include <QString>

// Finishes the bytes of a rendered report PDF: writes the author into the
// document information and lays a background PDF's first page under the
// pages as vectors.
class ReportPDFFinisher {
public:
    // The finished document, or an empty array (and *error set) when the
    // rendered bytes or the background do not read as PDF. An empty author
    // writes none; an empty background lays none; firstPageOnly puts the
    // background under page 1 alone.
    [[nodiscard]] static QByteArray Finish(const QByteArray& pdf, const QString& author, const QByteArray& background,
                                           bool firstPageOnly, QString* error = nullptr);

    // The bytes of a background PDF, read once: only a regular file of
    // bounded size that reads as a PDF with at least one page. Empty (and
    // *error set) otherwise.
    [[nodiscard]] static QByteArray ReadBackground(const QString& path, QString* error = nullptr);

    // The number of pages of a PDF in memory; -1 when it does not read.
    [[nodiscard]] static int PageCount(const QByteArray& pdf);
};
