#include "ui/LogWindow.h"

#include "core/AppMenuBar.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

QPointer<LogWindow> LogWindow::s_shared;

namespace {
constexpr int kMinWidth = 400;
constexpr int kMinHeight = 600;
} // namespace

LogWindow::LogWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(600, 698);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(AppMenuBar::CreateMenuBar(this));
    layout->setContentsMargins(20, 14, 20, 14);
    m_log = new QPlainTextEdit(this);
    m_log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    DialogParts::UseSmallFont(m_log);
    layout->addWidget(m_log);
    restoreGeometry();
}

LogWindow* LogWindow::Shared()
{
    if (!s_shared)
        s_shared = new LogWindow();
    return s_shared;
}

void LogWindow::restoreGeometry()
{
    TrailHandler("LogWindow.Open", [&] {
        QPoint place = pos();
        if (Prefs::ShortPrefs(Prefs::kLogWindowLeft) != 0)
            place.setX(Prefs::ShortPrefs(Prefs::kLogWindowLeft));
        if (Prefs::ShortPrefs(Prefs::kLogWindowTop) != 0)
            place.setY(Prefs::ShortPrefs(Prefs::kLogWindowTop));
        move(place);
        QSize size = this->size();
        if (Prefs::ShortPrefs(Prefs::kLogWindowWidth) != 0 && Prefs::ShortPrefs(Prefs::kLogWindowWidth) >= kMinWidth)
            size.setWidth(Prefs::ShortPrefs(Prefs::kLogWindowWidth));
        if (Prefs::ShortPrefs(Prefs::kLogWindowHeight) != 0 && Prefs::ShortPrefs(Prefs::kLogWindowHeight) >= kMinHeight)
            size.setHeight(Prefs::ShortPrefs(Prefs::kLogWindowHeight));
        resize(size);
    });
}

void LogWindow::closeEvent(QCloseEvent* event)
{
    TrailHandler("LogWindow.Close", [&] {
        Prefs::ShortPrefs(Prefs::kLogWindowLeft) = x();
        Prefs::ShortPrefs(Prefs::kLogWindowTop) = y();
        Prefs::ShortPrefs(Prefs::kLogWindowWidth) = width();
        Prefs::ShortPrefs(Prefs::kLogWindowHeight) = height();
    });
    if (s_shared == this)
        s_shared = nullptr;
    QWidget::closeEvent(event);
}

void LogWindow::AddLine(const QString& text)
{
    QTextCursor cursor(m_log->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text + QLatin1Char('\n'));
}

void LogWindow::DisplayWithTitle(const QString& title)
{
    Trail("LogWindow.DisplayWithTitle", [&] {
        setWindowTitle(title);
        show();
        raise();
        activateWindow();
    });
}

bool LogWindow::MenuHandler(const QString& itemName)
{
    if (itemName != QLatin1String("FileClose"))
        return false;
    close();
    return true;
}
