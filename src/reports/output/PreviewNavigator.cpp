#include "reports/output/PreviewNavigator.h"

#include "core/Globals.h"
#include "core/PrefsSupport.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PreviewWinToolbarCC.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PreviewNavigator::PreviewNavigator(PDFCanvas& canvas, PreviewWinToolbarCC& toolbar, QObject* parent)
    : QObject(parent), m_canvas(canvas), m_toolbar(toolbar)
{
    connect(&toolbar, &PreviewWinToolbarCC::NextBtnPush, this,
            [this] { TrailHandler("PreviewNavigator.NextBtnPush", [&] { NextBtnPush(); }); });
    connect(&toolbar, &PreviewWinToolbarCC::PrevBtnPush, this,
            [this] { TrailHandler("PreviewNavigator.PrevBtnPush", [&] { PrevBtnPush(); }); });
    connect(&toolbar, &PreviewWinToolbarCC::ViewBtnPush, this,
            [this] { TrailHandler("PreviewNavigator.ViewBtnPush", [&] { ViewBtnPush(); }); });
}

bool PreviewNavigator::Open(const QString& previewFile, const QString& backgroundFile)
{
    return Trail("PreviewNavigator.Open", [&] {
        // A new rendering meets a canvas without a rectangle, so page 1's
        // media box becomes the page size.
        m_canvas.ReleaseItems();
        if (!m_canvas.OpenPDFFile(previewFile, backgroundFile)) {
            m_pageCount = 0;
            m_currentPage = 0;
            Globals::MyAlert(QStringLiteral("There was a problem loading the PDF preview."));
            return false;
        }
        m_pageCount = m_canvas.PageCount();
        showPageCount();
        ShowPage(1);
        return true;
    });
}

void PreviewNavigator::SetMorePages(bool more)
{
    m_morePages = more;
    showPageCount();
}

void PreviewNavigator::showPageCount()
{
    QLabel* count = m_toolbar.TotalPagesST();
    count->setText(m_morePages ? QString::number(m_pageCount) + QStringLiteral("\u2026")
                               : QString::number(m_pageCount));
    count->setToolTip(m_morePages ? QStringLiteral("The later pages are still being prepared.") : QString());
}

bool PreviewNavigator::ShowPage(int page)
{
    return Trail("PreviewNavigator.ShowPage", [&] {
        if (page < 1 || page > m_pageCount)
            return false;
        m_currentPage = page;
        m_canvas.ShowBackground(!(m_backgroundFirstOnly && page != 1));
        m_canvas.ShowPage(page);
        m_toolbar.ShowPage(QString::number(page));
        m_toolbar.NextBtn()->setEnabled(page < m_pageCount);
        m_toolbar.PrevBtn()->setEnabled(page > 1);
        m_toolbar.PageEF()->setFocus(Qt::OtherFocusReason);
        m_toolbar.PageEF()->selectAll();
        emit PageShown(page);
        return true;
    });
}

std::optional<int> PreviewNavigator::TypedPage(const QString& text, int pageCount)
{
    const int page = PrefsSupport::LeadingInteger(text);
    if (page < 1 || page > pageCount)
        return std::nullopt;
    return page;
}

void PreviewNavigator::NextBtnPush()
{
    if (m_currentPage < m_pageCount)
        ShowPage(m_currentPage + 1);
}

void PreviewNavigator::PrevBtnPush()
{
    if (m_currentPage > 1)
        ShowPage(m_currentPage - 1);
}

void PreviewNavigator::ViewBtnPush()
{
    if (const std::optional<int> page = TypedPage(m_toolbar.PageEF()->text(), m_pageCount)) {
        ShowPage(*page);
        return;
    }
    Globals::CurrentPrompter().Beep();
    // The field goes back to the page on show, ready for another number.
    if (m_currentPage > 0) {
        m_toolbar.ShowPage(QString::number(m_currentPage));
        m_toolbar.PageEF()->selectAll();
    }
}
