/*
 * Shows a log that other code fills through AddLine, and saves or prints it through LogOutput.
 * Size and place come from the preferences when a window is built and go back to them when it
 * closes. The window deletes itself on closing; s_shared merely points at the shared one, so the
 * next call of Shared after that builds a new, empty window. Save and Print take the text from the
 * edit field, so they include what the user has changed there.
 */
#include "ui/LogWindow.h"

#include "core/AppFileTypes.h"
#include "core/PageSetupText.h"
#include "ui/AppMenuBar.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "ui/DialogParts.h"
#include "ui/LogOutput.h"
#include "ui/PrintDialogs.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

// Does not own the window; a QPointer turns null by itself if the window is destroyed without a
// close event.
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
    layout->addWidget(m_log, 1);
    m_print = DialogParts::MakeButton(this, tr("Print"));
    m_save = DialogParts::MakeButton(this, tr("Save"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    // The Tab key goes from the log to Save and then Print, although Print stands to the left of
    // Save.
    setTabOrder(m_log, m_save);
    setTabOrder(m_save, m_print);
    connect(m_save, &QPushButton::clicked, this,
            [this] { TrailHandler("LogWindow.SaveBtn.Action", [&] { SaveLog(); }); });
    connect(m_print, &QPushButton::clicked, this,
            [this] { TrailHandler("LogWindow.PrintBtn.Action", [&] { PrintLog(); }); });
    // Comes last so that kept values override the default size set above.
    restoreGeometry();
}

LogWindow* LogWindow::Shared()
{
    if (!s_shared)
        s_shared = new LogWindow();
    return s_shared;
}

// Hides QWidget's function of the same name, which takes a byte array. Each value is taken on its
// own: a kept width of 350 is below the minimum and leaves 600, while a kept height of 700 is
// still used.
void LogWindow::restoreGeometry()
{
    TrailHandler("LogWindow.Open", [&] {
        QSize size = this->size();
        if (Prefs::ShortPrefs(Prefs::kLogWindowWidth) != 0 && Prefs::ShortPrefs(Prefs::kLogWindowWidth) >= kMinWidth)
            size.setWidth(Prefs::ShortPrefs(Prefs::kLogWindowWidth));
        if (Prefs::ShortPrefs(Prefs::kLogWindowHeight) != 0 && Prefs::ShortPrefs(Prefs::kLogWindowHeight) >= kMinHeight)
            size.setHeight(Prefs::ShortPrefs(Prefs::kLogWindowHeight));
        resize(size);
        // The starting point for both coordinates; a preference of 0 leaves its coordinate as it
        // is here.
        QPoint place = WindowPlacement::KeptPlace(*this);
        if (Prefs::ShortPrefs(Prefs::kLogWindowLeft) != 0)
            place.setX(Prefs::ShortPrefs(Prefs::kLogWindowLeft));
        if (Prefs::ShortPrefs(Prefs::kLogWindowTop) != 0)
            place.setY(Prefs::ShortPrefs(Prefs::kLogWindowTop));
        WindowPlacement::PlaceAt(*this, place);
    });
}

void LogWindow::closeEvent(QCloseEvent* event)
{
    TrailHandler("LogWindow.Close", [&] {
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kLogWindowLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kLogWindowTop) = place.y();
        Prefs::ShortPrefs(Prefs::kLogWindowWidth) = width();
        Prefs::ShortPrefs(Prefs::kLogWindowHeight) = height();
    });
    // Qt puts off the deletion until control is back in the event loop, so without this Shared
    // could hand out a window that is about to go. Closing a separately built LogWindow leaves the
    // shared one alone.
    if (s_shared == this)
        s_shared = nullptr;
    QWidget::closeEvent(event);
}

void LogWindow::AddLine(const QString& text)
{
    // A cursor of its own puts the text at the end, wherever the user's caret stands.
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

void LogWindow::SaveLog()
{
    Trail("LogWindow.SaveLog", [&] {
        const QString title = windowTitle();
        const QString path = Utilities::CurrentFileChooser().SaveFile(
            AppFileTypes::NameFilters(QStringLiteral("Text")), tr("Save file as..."),
            LogOutput::SuggestedName(title, QDate::currentDate()), tr("Save ") + title);
        // An empty path means that no file was chosen, so nothing is written and nobody is told.
        if (path.isEmpty())
            return;
        if (const QString told = LogOutput::SaveFailure(path, m_log->toPlainText()); !told.isEmpty())
            Globals::MyAlert(told, false);
    });
}

void LogWindow::PrintLog()
{
    Trail("LogWindow.PrintLog", [&] {
        // A reference into the preferences: the setup chosen below is stored by the assignment,
        // and later prints skip the page setup dialog. If it comes back empty, the next print asks
        // again.
        QString& setup = Prefs::StringPrefs(Prefs::kPageSetup);
        if (setup.isEmpty()) {
            setup = PrintDialogs::Current().PageSetup(QString(), this);
            if (setup.isEmpty())
                return;
        }
        QPrinter printer(QPrinter::HighResolution);
        // A setup this program cannot read leaves the printer's default page.
        QPageLayout layout = printer.pageLayout();
        if (PageSetupText::ToLayout(setup, layout))
            printer.setPageLayout(layout);
        if (!PrintDialogs::Current().Print(printer, this))
            return;
        LogOutput::Print(printer, m_log->toPlainText());
    });
}
