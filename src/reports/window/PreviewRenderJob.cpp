#include "reports/window/PreviewRenderJob.h"

#include "core/BackgroundJob.h"
#include "core/ParallelRuns.h"
#include "core/Trail.h"
#include "platform/LargeImage.h"
#include "reports/output/PDFReportPrinter.h"

#include <QFile>
#include <cstring>

PreviewRenderJob::PreviewRenderJob(std::unique_ptr<PDFReportPrinter> printer,
                                   std::shared_ptr<const ReportControl> report, QObject* parent)
    : QObject(parent), m_printer(std::move(printer)), m_report(std::move(report)),
      m_job(std::make_unique<BackgroundJob>(QStringLiteral("Preview pages"),
                                            [this](const std::atomic<bool>&) { run(); }))
{
    // The thread draws with the fonts a thread kept found before.
    m_job->KeepThread();
    m_printer->SetQuiet(true);
    m_printer->SetCancelCheck([this] { return m_job->Stopped(); });
    connect(m_job.get(), &BackgroundJob::Done, this, &PreviewRenderJob::Done);
}

PreviewRenderJob::~PreviewRenderJob()
{
    Cancel();
    // A file nobody took goes with the job.
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}

QString PreviewRenderJob::TakeFile()
{
    return std::exchange(m_file, {});
}

bool PreviewRenderJob::Cancelled() const
{
    return m_job->Stopped();
}

void PreviewRenderJob::Start()
{
    m_job->Start();
}

void PreviewRenderJob::run()
{
    try {
        if (m_pixels.isEmpty()) {
            m_file = m_printer->PrintDoc();
        } else if (m_atOnce) {
            QImage picture =
                LargeImage::Make(m_pixels, QImage::Format_ARGB32_Premultiplied, LargeImage::Pages::Small);
            if (m_printer->RenderImage(picture))
                m_picture = std::move(picture);
        } else {
            QImage picture(m_pixels, QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull())
                return;
            // A new picture's memory is handed over by the system page by
            // page as it is first written, which takes about as long as
            // counting the pages before it: it is made white beside the
            // count, and drawn on once both are done.
            uchar* const pixels = picture.bits();
            const auto bytes = size_t(picture.sizeInBytes());
            ParallelRuns::Begun blank(1, [pixels, bytes](int) { std::memset(pixels, 0xff, bytes); });
            if (m_printer->RenderImage(picture, [&blank] { blank.Wait(0); }))
                m_picture = std::move(picture);
        }
    } catch (const ErrorException& e) {
        m_file.clear();
        m_picture = {};
        m_error = e;
    } catch (...) {
        m_file.clear();
        m_picture = {};
        m_error.emplace(std::current_exception(), QStringLiteral("PreviewRenderJob.run"));
    }
}

void PreviewRenderJob::Cancel()
{
    m_job->Cancel();
}

void PreviewRenderJob::Wait()
{
    m_job->Wait();
}
