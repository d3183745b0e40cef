/*
 * Turns toolbar buttons, a typed number and the End key into the page the canvas shows. Page
 * numbers run over the whole report, while the open file or picture may hold just a part of it:
 * m_filePages pages from m_fileFirst on. ShowPage draws a page within that part; another page of
 * the report is kept in m_waitingPage and asked for with PageWanted. SetFilePages has to come
 * before the Open it describes, and ShowPageOrWaiting afterwards settles the wait. In
 * m_waitingPage, 0 means none and -1 the last page.
 */
#include "reports/output/PreviewNavigator.h"

#include "core/Globals.h"
#include "core/PrefsSupport.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PreviewWinToolbarCC.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <utility>

PreviewNavigator::PreviewNavigator(PDFCanvas& canvas, PreviewWinToolbarCC& toolbar, QObject* parent)
    : QObject(parent), m_canvas(canvas), m_toolbar(toolbar)
{
    connect(&toolbar, &PreviewWinToolbarCC::NextBtnPush, this,
            [this] { TrailHandler("PreviewNavigator.NextBtnPush", [&] { NextBtnPush(); }); });
    connect(&toolbar, &PreviewWinToolbarCC::PrevBtnPush, this,
            [this] { TrailHandler("PreviewNavigator.PrevBtnPush", [&] { PrevBtnPush(); }); });
    connect(&toolbar, &PreviewWinToolbarCC::ViewBtnPush, this,
            [this] { TrailHandler("PreviewNavigator.ViewBtnPush", [&] { ViewBtnPush(); }); });
    // ShowPage moves the focus to the page field, so the filter has to sit there as well as on the
    // canvas for End to be seen.
    toolbar.PageEF()->installEventFilter(this);
    canvas.installEventFilter(this);
}

bool PreviewNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+End and End on the keypad count as End; Shift+End goes through, so it can still
        // select text in the field.
        const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
        if (key->key() == Qt::Key_End && others == Qt::NoModifier) {
            TrailHandler("PreviewNavigator.LastPage", [&] { LastPage(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PreviewNavigator::LastPage()
{
    if (m_morePages)
        m_waitingPage = -1;
    if (m_pageCount > 0)
        ShowPage(m_pageCount);
}

// With page 40 awaited, 12 pages there and more to come, this shows page 12 at most and keeps the
// 40. Once there are 50 pages it shows 40; if the report ends at 30, it beeps and shows the page
// passed in.
bool PreviewNavigator::ShowPageOrWaiting(int page)
{
    // A preview made again while more pages are still to come keeps
    // awaiting the page asked for past those there are.
    if (m_morePages && (m_waitingPage == -1 || m_waitingPage > m_pageCount))
        return ShowPage(std::min(page, m_pageCount));
    // Cleared before ShowPage runs, since that call may store a new wait, which clearing
    // afterwards would wipe out.
    const int waiting = std::exchange(m_waitingPage, 0);
    if (waiting == -1)
        return ShowPage(m_pageCount);
    if (waiting > 0 && waiting <= m_pageCount)
        return ShowPage(waiting);
    // The report ended before the page asked for.
    if (waiting > 0)
        Globals::CurrentPrompter().Beep();
    return ShowPage(page);
}

bool PreviewNavigator::Open(const QString& previewFile, const QString& backgroundFile)
{
    return Trail("PreviewNavigator.Open", [&] {
        // A new rendering meets a canvas without a rectangle, so page 1's
        // media box becomes the page size.
        m_canvas.ReleaseItems();
        // Taken and reset in one step, even when the file then fails to load, so the values serve
        // a single Open.
        const int first = std::exchange(m_nextFirst, 1);
        const int total = std::exchange(m_nextTotal, 0);
        if (!m_canvas.OpenPDFFile(previewFile, backgroundFile)) {
            m_pageCount = 0;
            m_currentPage = 0;
            m_fileFirst = 1;
            m_filePages = 0;
            Globals::MyAlert(QStringLiteral("There was a problem loading the PDF preview."));
            return false;
        }
        m_filePages = m_canvas.PageCount();
        m_fileFirst = first;
        // A total of 0 leaves the count to the file: 10 pages starting at 11 give 20. With a total
        // of 50 the count is 50.
        m_pageCount = std::max(total, m_fileFirst + m_filePages - 1);
        showPageCount();
        ShowPage(m_fileFirst);
        return true;
    });
}

void PreviewNavigator::ShowPicture(Picture picture)
{
    Trail("PreviewNavigator.ShowPicture", [&] {
        m_canvas.ShowPicture(picture.page, std::move(picture.draw), std::move(picture.drawn));
        m_nextFirst = 1;
        m_nextTotal = 0;
        // A picture counts as a file of one page: number 7 of 12 makes 7 the page that can be
        // shown, and Next then asks for 8 through PageWanted.
        m_fileFirst = std::max(1, picture.number);
        m_filePages = 1;
        m_pageCount = std::max(picture.total, m_fileFirst);
        showPageCount();
        ShowPage(m_fileFirst);
    });
}

void PreviewNavigator::SetFilePages(int first, int total)
{
    m_nextFirst = std::max(1, first);
    m_nextTotal = std::max(0, total);
}

void PreviewNavigator::SetMorePages(bool more)
{
    m_morePages = more;
    showPageCount();
}

void PreviewNavigator::showPageCount()
{
    m_toolbar.ShowPageCount(m_morePages ? QString::number(m_pageCount) + QStringLiteral("\u2026")
                                        : QString::number(m_pageCount),
                            m_morePages ? QStringLiteral("The later pages are still being prepared.") : QString());
}

bool PreviewNavigator::ShowPage(int page)
{
    return Trail("PreviewNavigator.ShowPage", [&] {
        if (page < 1 || page > m_pageCount)
            return false;
        // A file of 10 pages starting at page 11 holds 11 to 20: page 13 is the third in it, and
        // 21 has to be asked for.
        if (page < m_fileFirst || page >= m_fileFirst + m_filePages) {
            // Shown once a file that holds it is open; the field says which
            // page is coming.
            m_waitingPage = page;
            m_toolbar.ShowPage(QString::number(page));
            emit PageWanted(page);
            return false;
        }
        m_currentPage = page;
        m_toolbar.PageEF()->setToolTip(QString());
        m_canvas.ShowBackground(!(m_backgroundFirstOnly && page != 1));
        m_canvas.ShowPage(page - m_fileFirst + 1);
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
    // From the page on its way, when one is.
    const int from = m_waitingPage > 0 && m_waitingPage <= m_pageCount ? m_waitingPage : m_currentPage;
    // Quick presses add up: with 5 on show and 6 on its way, this asks for 7.
    if (from < m_pageCount) {
        // The page asked for now is the one awaited, if any.
        if (from == m_waitingPage)
            m_waitingPage = 0;
        ShowPage(from + 1);
    }
}

void PreviewNavigator::PrevBtnPush()
{
    const int from = m_waitingPage > 0 && m_waitingPage <= m_pageCount ? m_waitingPage : m_currentPage;
    if (from > 1) {
        // With 20 on show and 21 on its way, Prev drops the wait and goes back to 20.
        if (from == m_waitingPage)
            m_waitingPage = 0;
        ShowPage(from - 1);
    }
}

void PreviewNavigator::ViewBtnPush()
{
    if (const std::optional<int> page = TypedPage(m_toolbar.PageEF()->text(), m_pageCount)) {
        m_waitingPage = 0;
        ShowPage(*page);
        return;
    }
    // A page past those there are while more are being prepared: kept, and
    // shown once it is there (or told, when the report ends before it).
    if (m_morePages) {
        // Read again with no practical upper limit, to tell a number that is too high for now from
        // text that gives no page. No PageWanted goes out here; the number waits for
        // ShowPageOrWaiting.
        if (const std::optional<int> later = TypedPage(m_toolbar.PageEF()->text(), std::numeric_limits<int>::max());
            later && *later > m_pageCount) {
            m_waitingPage = *later;
            m_toolbar.PageEF()->setToolTip(
                QStringLiteral("Page %1 shows once it is ready; the later pages are still being prepared.")
                    .arg(*later));
            return;
        }
    }
    Globals::CurrentPrompter().Beep();
    // The field goes back to the page on show, ready for another number.
    if (m_currentPage > 0) {
        m_toolbar.ShowPage(QString::number(m_currentPage));
        m_toolbar.PageEF()->selectAll();
    }
}
