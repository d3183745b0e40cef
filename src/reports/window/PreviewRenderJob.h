#pragma once

#include "core/ErrorException.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class BackgroundJob;
class PDFReportPrinter;
class ReportControl;

// The pages of a preview after its first ones, rendered on a thread of their
// own (a BackgroundJob) while the window shows the first pages. The printer has taken what it
// reads of the report when it was made, and tells nothing from the thread:
// its failures wait for Printer().TellFailures() on the window's thread.
// Done is sent once on the window's thread when the rendering ends, unless
// Wait or Cancel came first.
class PreviewRenderJob : public QObject {
    Q_OBJECT

public:
    // The report is only kept alive (its preview folder with it) until the
    // rendering has ended.
    PreviewRenderJob(std::unique_ptr<PDFReportPrinter> printer, std::shared_ptr<const ReportControl> report,
                     QObject* parent = nullptr);
    ~PreviewRenderJob() override;
    PreviewRenderJob(const PreviewRenderJob&) = delete;
    PreviewRenderJob& operator=(const PreviewRenderJob&) = delete;

    // The page is drawn as a picture of these pixels (for the screen), not
    // into a file; before Start.
    void SetPicture(const QSize& pixels) { m_pixels = pixels; }
    // The same for a page drawn with no count of pages before it, drawn
    // at once: its memory is the system's again when the picture goes, not
    // kept by this thread's share of the heap.
    void SetPictureAtOnce(const QSize& pixels)
    {
        m_pixels = pixels;
        m_atOnce = true;
    }
    void Start();
    // Ends the rendering at its next page and waits for it; Done is not sent.
    void Cancel();
    // Waits for the rendering to end; Done is not sent.
    void Wait();

    [[nodiscard]] bool Cancelled() const;
    // The rendered file, now the caller's to keep or remove; empty when the
    // rendering failed or was cancelled before its end. A file not taken
    // goes with the job.
    [[nodiscard]] QString TakeFile();
    // The picture drawn, now the caller's; none when it was not drawn.
    [[nodiscard]] QImage TakePicture() { return std::exchange(m_picture, {}); }
    // A failure thrown on the thread, for the window's error handling.
    [[nodiscard]] const std::optional<ErrorException>& Error() const { return m_error; }
    [[nodiscard]] PDFReportPrinter& Printer() const { return *m_printer; }
    // The printer, now the caller's, once the rendering has ended; Printer
    // has none after it.
    [[nodiscard]] std::unique_ptr<PDFReportPrinter> TakePrinter() { return std::move(m_printer); }

signals:
    void Done();

private:
    void run();

    std::unique_ptr<PDFReportPrinter> m_printer;
    std::shared_ptr<const ReportControl> m_report;
    QString m_file;
    QSize m_pixels;
    bool m_atOnce = false;
    QImage m_picture;
    std::optional<ErrorException> m_error;
    // Last: it is joined before what its work writes goes.
    std::unique_ptr<BackgroundJob> m_job;
};
