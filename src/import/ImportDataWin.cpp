/*
 * Lets the user pick a source folder and runs the import of its data files, one file per turn of
 * the event loop. The Import button and AutoImport both enter through ImportBtn_Action;
 * DoDataImport then creates and prepares a runner, importNextFile queues itself until the files
 * are done or Cancel was pressed, and finishRun reports. The runner and the cancel flag are the
 * state these steps share. A run that has begun must leave through endRun, which drops the runner
 * and gives the controls back, because closeEvent refuses to close the window during a run.
 */
#include "import/ImportDataWin.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/StoredLocations.h"
#include "core/ErrorException.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "import/UpdateMissingItemsWin.h"
#include "ui/FilePathContainer.h"
#include "ui/LogWindow.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is deleted, so Current() never hands out a
// dangling window.
QPointer<ImportDataWin> ImportDataWin::s_current;

namespace {

constexpr int kDefaultPosition = 100;
const QString kAutoImportMsg = QStringLiteral("Auto-Importing Quillmark data \u2014 ");

// Gives null while there is no App; DoDataImport then ends the run before anything is prepared.
std::unique_ptr<MissingItemsResolver> missingItemsWindow(QWidget* parent)
{
    App* app = App::Current();
    if (!app)
        return nullptr;
    return std::make_unique<UpdateMissingItemsWin>(*app, parent);
}

} // namespace

ImportDataWin::ImportDataWin(const QString& folder, RunnerFactory runners, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint),
      m_runners(std::move(runners)), m_resolvers(missingItemsWindow)
{
    Trail("ImportDataWin.Constructor", [&] {
        // An accepted close also deletes the window, which is why Opener builds a new one each
        // time instead of showing an old one again.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Import Data"));
        HelpLink::SetWindowTopic(this, QStringLiteral("Dealing with skipped items"));
        setWindowModality(Qt::ApplicationModal);

        m_label = new QLabel(QStringLiteral("Import all Quillmark users' data files in:"), this);
        m_files = new FilePathContainer(this);
        m_files->init(QStringLiteral("Folder"));
        connect(m_files, &FilePathContainer::HandleFileDrop, this, [this](const QString& item) {
            TrailHandler("ImportDataWin.files.HandleFileDrop", [&] { SetSource(item); });
        });

        m_progressText = new QLabel(this);
        m_progressBar = new QProgressBar(this);
        m_progressText->hide();
        m_progressBar->hide();

        m_done = new QPushButton(QStringLiteral("Done"), this);
        m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
        m_cancel->hide();
        m_setFolder = new QPushButton(QStringLiteral("Set Folder"), this);
        m_import = new QPushButton(QStringLiteral("Import"), this);
        for (QPushButton* button : {m_done, m_cancel, m_setFolder, m_import})
            button->setAutoDefault(false);
        m_import->setDefault(true);
        m_import->setEnabled(false);
        setTabOrder(m_import, m_setFolder);
        setTabOrder(m_setFolder, m_done);

        // Return presses Import while it is enabled; Escape presses Done,
        // or Cancel while a run goes on.
        auto* returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
        // Qt lets a default button take Return only inside a QDialog, and this is a plain QWidget,
        // so the key needs a shortcut of its own.
        connect(returnKey, &QShortcut::activated, m_import, [this] {
            if (m_import->isEnabled())
                m_import->click();
        });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, [this] {
            QPushButton* button = Running() ? m_cancel : m_done;
            if (button->isEnabled())
                button->click();
        });

        connect(m_import, &QPushButton::clicked, this, [this] { ImportBtn_Action(); });
        connect(m_setFolder, &QPushButton::clicked, this, [this] {
            TrailHandler("ImportDataWin.SetFolderBtn.Action", [&] {
                SetSource(Utilities::CurrentFileChooser().ChooseFolder(QStringLiteral("Locate source folder")));
            });
        });
        connect(m_done, &QPushButton::clicked, this, [this] {
            // The deletion that close() sets off waits for the event loop, so the rest of this
            // handler still runs.
            close();
            if (App* app = App::Current())
                app->KillProgressThread();
        });
        connect(m_cancel, &QPushButton::clicked, this, [this] {
            // Only a flag is set here: importNextFile reads it between files, so a file already
            // begun is finished. The button goes grey because a second press would add nothing.
            m_cancelRequested = true;
            m_cancel->setEnabled(false);
        });

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(m_done);
        buttons->addWidget(m_cancel);
        buttons->addStretch(1);
        buttons->addWidget(m_setFolder);
        buttons->addWidget(m_import);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->addWidget(m_label);
        layout->addWidget(m_files, 1);
        layout->addWidget(m_progressText);
        layout->addWidget(m_progressBar);
        layout->addLayout(buttons);
        setMinimumWidth(515);
        // The window follows its layout's size hint, so it grows when the progress rows appear and
        // shrinks when they are hidden.
        layout->setSizeConstraint(QLayout::SetFixedSize);

        // The stored place; a coordinate never stored is 100.
        for (const Prefs::ShortPref pref : {Prefs::kImportWindowLeft, Prefs::kImportWindowTop}) {
            // 0 stands for a coordinate never stored: a stored left of 0 and top of 240 open the
            // window at 100, 240.
            if (Prefs::ShortPrefs(pref) == 0)
                Prefs::ShortPrefs(pref) = kDefaultPosition;
        }
        m_files->SetFile(folder);
        WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kImportWindowLeft),
                                               Prefs::ShortPrefs(Prefs::kImportWindowTop)));
        // Without a runner factory Import stays disabled whatever the folder is.
        m_import->setEnabled(!folder.isEmpty() && QFileInfo(folder).isDir() && m_runners);
        s_current = this;
    });
}

ImportDataWin::~ImportDataWin() = default;

ImportDataWin* ImportDataWin::Current() { return s_current.data(); }

std::function<ImportWindow*(const QString&)> ImportDataWin::Opener(RunnerFactory runners)
{
    // The factory is copied into the returned function, which may therefore outlive the caller's.
    // During a run the open window is returned unchanged and the folder passed in is not used.
    return [runners](const QString& folder) -> ImportWindow* {
        if (ImportDataWin* open = Current()) {
            if (open->Running())
                return open;
            // Closed at once: its place is stored before the new one reads it.
            open->close();
            delete open;
        }
        return new ImportDataWin(folder, runners);
    };
}

void ImportDataWin::SetSource(const QString& folder)
{
    m_files->SetFile(folder);
    // The run reads its folder from StoredLocations, not from the field, so a choice that was only
    // displayed would not be imported.
    StoredLocations::SetSourceFolder(folder);
    m_import->setEnabled(!folder.isEmpty() && m_runners);
}

void ImportDataWin::AutoImport()
{
    TrailHandler("ImportDataWin.AutoImport", [&] {
        if (StoredLocations::SourceFolder().isEmpty()) {
            m_import->setEnabled(false);
            Globals::MyAlert(QStringLiteral("You need to choose a folder with Quillmark exported data files in it "
                                            "before an automatic import can commence."),
                             true);
            return;
        }
        // Set before the run starts so that its first progress text already carries the prefix;
        // endRun clears it again.
        m_autoImportMsg = kAutoImportMsg;
        ImportBtn_Action();
    });
}

template <typename F>
void ImportDataWin::guarded(const char* label, F&& step)
{
    // Event handlers must not let an exception escape into Qt's event loop. The run is ended
    // before the error is shown, so the controls are usable again by then; exceptions of other
    // types are not caught here.
    try {
        Trail(label, std::forward<F>(step));
    } catch (const ErrorException& error) {
        // Nothing of a file is half saved: what was imported stays, the rest
        // stays in the source folder.
        endRun();
        emit RunEnded();
        Globals::HandleError(error);
    }
}

void ImportDataWin::ImportBtn_Action()
{
    // AutoImport calls this directly, past the button's disabled state, so a run in progress has
    // to be checked for here as well.
    if (Running() || !m_runners)
        return;
    m_import->setEnabled(false);
    guarded("ImportDataWin.merge.Action", [&] { DoDataImport(); });
}

void ImportDataWin::DoDataImport()
{
    const QString folder = StoredLocations::SourceFolder();
    if (folder.isEmpty()) {
        m_import->setEnabled(false);
        m_autoImportMsg.clear();
        Globals::MyAlert(QStringLiteral("You need to choose a folder with Quillmark exported data files in it first."),
                         true);
        return;
    }
    // Each run gets a fresh runner, kept until endRun resets it.
    m_runner = m_runners();
    if (!m_runner)
        return;
    m_cancelRequested = false;
    // The wait cursor lasts as long as this member holds a value, across all the event loop turns
    // of the run.
    m_waitCursor.emplace();
    for (QPushButton* button : {m_done, m_setFolder, m_import})
        button->setEnabled(false);
    m_done->hide();
    m_cancel->setEnabled(true);
    m_cancel->show();
    m_progressText->show();
    m_progressBar->show();
    Show(QStringLiteral("Calculating lines to process..."), -1, -1);

    // The resolver dies when this function returns while the runner lives on, so Prepare must not
    // keep the reference for the later files.
    std::unique_ptr<MissingItemsResolver> resolver = m_resolvers ? m_resolvers(this) : nullptr;
    if (!resolver) {
        endRun();
        emit RunEnded();
        return;
    }
    // When preparation returns false the run ends without Finish, hence with no summary, log or
    // export.
    if (!m_runner->Prepare(folder, *resolver, *this)) {
        endRun();
        emit RunEnded();
        return;
    }
    // The main window tells how many files are being imported until the
    // run ends.
    if (MainWindow* main = MainWindow::Existing())
        m_infoBefore = main->ShowImportCount(m_runner->FilesToImport());
    // A file at a time, with the window's events between files, so that
    // Cancel is seen before the next file starts.
    QTimer::singleShot(0, this, &ImportDataWin::importNextFile);
}

void ImportDataWin::importNextFile()
{
    guarded("ImportDataWin.merge.Action", [&] {
        if (!m_runner)
            return;
        // The flag is tested first, so a cancelled run starts no further file. If Cancel is
        // pressed after the second of five files, the third is not begun and Finish is told of the
        // cancel.
        if (!m_cancelRequested && m_runner->ImportNextFile(*this)) {
            QTimer::singleShot(0, this, &ImportDataWin::importNextFile);
            return;
        }
        finishRun();
    });
}

void ImportDataWin::finishRun()
{
    // Finish has to come before endRun, which destroys the runner; the report is held by value and
    // outlives it.
    const ImportReport summary = m_runner->Finish(m_cancelRequested);
    endRun();
    if (summary.showLog) {
        LogWindow* log = LogWindow::Shared();
        if (summary.log.isEmpty())
            Globals::MyAlert(QStringLiteral("There are no successfully imported entries, or import errors to display in "
                                            "the import log."));
        for (const QString& line : summary.log)
            log->AddLine(line);
        log->DisplayWithTitle(QStringLiteral("Data Import Log"));
    }
    const QString helpID = App::Current() ? App::Current()->GetHelpID(QStringLiteral("Dealing with skipped items"))
                                          : QString();
    // Sent before the summary alert, so receivers need not wait for the user to dismiss it.
    emit RunEnded();
    Globals::MyAlert(summary.text, helpID, QString(), true);
    // Works only after endRun, since closeEvent ignores a close during a run. What follows uses
    // the local report and no member of the window.
    close();
    if (summary.exportAfter) {
        if (MainWindow* main = MainWindow::Existing())
            main->ExportData();
    }
}

void ImportDataWin::endRun()
{
    m_runner.reset();
    // Two texts are held only if the main window's info was replaced; a run that ended earlier has
    // nothing to put back. Clearing them afterwards keeps a later run from restoring old ones.
    if (m_infoBefore.size() == 2) {
        if (MainWindow* main = MainWindow::Existing())
            main->ShowInfo(m_infoBefore.at(0), m_infoBefore.at(1));
    }
    m_infoBefore.clear();
    m_autoImportMsg.clear();
    m_waitCursor.reset();
    if (App* app = App::Current()) {
        app->ShowProgress(QString(), -1, -1);
        app->KillProgressThread();
    }
    m_progressText->clear();
    m_progressText->hide();
    m_progressBar->hide();
    m_cancel->hide();
    m_done->show();
    m_done->setEnabled(true);
    m_setFolder->setEnabled(true);
    m_import->setEnabled(!StoredLocations::SourceFolder().isEmpty() && m_runners);
    show();
    raise();
    activateWindow();
}

void ImportDataWin::Show(const QString& text, int value, int maximum)
{
    m_progressText->setText(m_autoImportMsg + text);
    // With 3 of 12 the bar stands at a quarter. A negative value or maximum selects the range 0 to
    // 0, which Qt draws as a busy indicator for work of unknown length.
    if (value >= 0 && maximum >= 0) {
        m_progressBar->setRange(0, maximum);
        m_progressBar->setValue(value);
    } else {
        m_progressBar->setRange(0, 0);
    }
    // Drawn now: the run holds the event loop while a file is read.
    m_progressText->repaint();
    m_progressBar->repaint();
}

void ImportDataWin::closeEvent(QCloseEvent* event)
{
    // A run ends through its own steps, never by closing the window.
    if (Running()) {
        event->ignore();
        return;
    }
    const QPoint place = WindowPlacement::KeptPlace(*this);
    Prefs::ShortPrefs(Prefs::kImportWindowLeft) = place.x();
    Prefs::ShortPrefs(Prefs::kImportWindowTop) = place.y();
    // The App's pointer is cleared before the window is deleted, and only if it still names this
    // window, so another one registered meanwhile keeps its place.
    if (App* app = App::Current(); app && app->ImportWin() == this)
        app->SetImportWin(nullptr);
    QWidget::closeEvent(event);
}
