#pragma once

#include "app/AppWindows.h"
#include "import/ImportRunner.h"
#include "ui/WaitCursor.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class FilePathContainer;
class QLabel;
class QProgressBar;
class QPushButton;

// "Import Data": the source folder of the merge import (chosen with Set
// Folder or dropped on its path), the Import button, and while a run goes
// on its progress and a Cancel button that stops the run after the file
// being imported. Only one import window exists at a time.
class ImportDataWin : public QWidget, public ImportWindow, public ImportProgress {
    Q_OBJECT

public:
    // Makes a new import run.
    using RunnerFactory = std::function<std::unique_ptr<ImportRunner>()>;
    // Makes the missing items window of a run (the real one unless replaced).
    using ResolverFactory = std::function<std::unique_ptr<MissingItemsResolver>(QWidget* parent)>;

    // A new window over the folder (empty: none); Import is enabled when the
    // folder is one. The window deletes itself when closed.
    ImportDataWin(const QString& folder, RunnerFactory runners, QWidget* parent = nullptr);
    ~ImportDataWin() override;

    // The opener the application installs: closes an idle import window
    // before making the new one, and answers the running one while a run
    // goes on.
    static std::function<ImportWindow*(const QString&)> Opener(RunnerFactory runners);
    // The import window that is open, or null.
    static ImportDataWin* Current();

    QWidget* Window() override { return this; }
    // Starts a run at once when a source folder is stored; otherwise tells
    // the user that one must be chosen first.
    void AutoImport() override;

    // The folder (or none) becomes the source: shown, stored, and Import
    // enabled exactly when there is one.
    void SetSource(const QString& folder);

    void SetResolverFactory(ResolverFactory resolvers) { m_resolvers = std::move(resolvers); }
    [[nodiscard]] bool Running() const { return m_runner != nullptr; }

    // ImportProgress: the run's texts, with the automatic import's prefix.
    void Show(const QString& text, int value, int maximum) override;

    [[nodiscard]] QPushButton* ImportBtn() const { return m_import; }
    [[nodiscard]] FilePathContainer* files() const { return m_files; }
    [[nodiscard]] QLabel* StaticText1() const { return m_label; }
    [[nodiscard]] QPushButton* SetFolderBtn() const { return m_setFolder; }
    [[nodiscard]] QPushButton* DoneBtn() const { return m_done; }
    [[nodiscard]] QPushButton* CancelBtn() const { return m_cancel; }
    [[nodiscard]] QLabel* ProgressText() const { return m_progressText; }
    [[nodiscard]] QProgressBar* ProgressBar() const { return m_progressBar; }

signals:
    // A run ended, whichever way.
    void RunEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ImportBtn_Action();
    void DoDataImport();
    void importNextFile();
    void finishRun();
    // Back to the idle window: the cursor, the progress display and the
    // window itself, whichever way the run ended.
    void endRun();
    template <typename F>
    void guarded(const char* label, F&& step);

    RunnerFactory m_runners;
    ResolverFactory m_resolvers;
    std::unique_ptr<ImportRunner> m_runner;
    bool m_cancelRequested = false;
    // Up while a run goes on.
    std::optional<WaitCursor> m_waitCursor;
    QString m_autoImportMsg;
    // What the main window's info panel showed before the run showed its
    // file count there; put back when the run ends.
    QStringList m_infoBefore;

    QLabel* m_label;
    FilePathContainer* m_files;
    QLabel* m_progressText;
    QProgressBar* m_progressBar;
    QPushButton* m_done;
    QPushButton* m_cancel;
    QPushButton* m_setFolder;
    QPushButton* m_import;

    static QPointer<ImportDataWin> s_current;
};
