#pragma once

#include "app/VersionCheck.h"
#include "ui/WaitCursor.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The Version Check window: accompanies an update check that the user
// started. It opens on its progress panel and starts the check; the outcome
// (the running version is the latest, no version information, an error, or
// a refused server address) shows on its outcome panel, and a check with no
// answer in time on its time-out panel, each once. A newer version closes
// the window and the update offer follows. Closing the window (Cancel,
// Escape, OK) stops the check. There is one such window at a time.
class VersCheckWin : public QDialog {
    Q_OBJECT

public:
    enum class Panel { Progress, Outcome, TimeOut };

    // A window checking `appVersion` against the server of `serverSetting`,
    // with the check's steps timed by `timing`; the check starts at once.
    VersCheckWin(const QString& serverSetting, const QString& appVersion, VersionCheck::Timing timing,
                 QWidget* parent = nullptr);
    ~VersCheckWin() override;

    // The window's getter: the open window, brought to the front, or a new
    // one over the update server setting, shown.
    static VersCheckWin* Open();
    // The open window, or null.
    [[nodiscard]] static VersCheckWin* Existing();

    // The outcome texts.
    [[nodiscard]] static QString LatestVersionText(bool prerelease);
    [[nodiscard]] static QString NoVersionInfoText();
    [[nodiscard]] static QString ErrorText(int code);
    [[nodiscard]] static QString TimeoutText();

    [[nodiscard]] Panel CurrentPanel() const;
    // The text of the panel shown.
    [[nodiscard]] QString MessageText() const;
    [[nodiscard]] VersionCheck* Check() const { return m_check; }

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitTexts();
    void checkFinished(const VersionCheck::Outcome& outcome);
    void timeout();
    void showPanel(Panel panel, const QString& text, bool beep);
    void endWaitCursor();

    VersionCheck* m_check = nullptr;
    QStackedWidget* m_panels = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_outcomeText = nullptr;
    QLabel* m_timeoutText = nullptr;
    QTimer m_timeoutTimer;
    // Up from the window's opening until the check has an outcome.
    std::optional<WaitCursor> m_waitCursor;
    bool m_closing = false;
};
