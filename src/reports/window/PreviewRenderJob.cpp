#include "reports/window/PreviewRenderJob.h"

#include "core/Trail.h"
#include "reports/output/PDFReportPrinter.h"

#include <QFile>
#include <QThread>

PreviewRenderJob::PreviewRenderJob(std::unique_ptr<PDFReportPrinter> printer,
                                   std::shared_ptr<const ReportControl> report, QObject* parent)
    : QObject(parent), m_printer(std::move(printer)), m_report(std::move(report))
{
    m_printer->SetQuiet(true);
    m_printer->SetCancelCheck([this] { return m_cancel.load(std::memory_order_relaxed); });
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

void PreviewRenderJob::Start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("Preview pages"));
    // Sent from the rendering's thread, taken on this object's.
    connect(m_thread, &QThread::finished, this, &PreviewRenderJob::ended, Qt::QueuedConnection);
    m_thread->start(QThread::LowPriority);
}

void PreviewRenderJob::run()
{
    try {
        m_file = m_printer->PrintDoc();
    } catch (const ErrorException& e) {
        m_file.clear();
        m_error = e;
    } catch (...) {
        m_file.clear();
        m_error.emplace(std::current_exception(), QStringLiteral("PreviewRenderJob.run"));
    }
}

void PreviewRenderJob::Cancel()
{
    m_cancel = true;
    Wait();
}

void PreviewRenderJob::Wait()
{
    m_told = true;
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void PreviewRenderJob::ended()
{
    if (m_told)
        return;
    Wait();
    emit Done();
}
