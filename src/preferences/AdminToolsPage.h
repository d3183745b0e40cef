#pragma once

#include "preferences/PrefsLock.h"
#include "preferences/PrefsPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Admin tools": what the timekeepers may do in their own program, and the
// password that locks its preferences. The check boxes store at once; the
// password is stored only when the window closes, and the stored one is
// never shown back: the field stays empty ("unchanged") until a new one is
// typed.
class AdminToolsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit AdminToolsPage(QWidget* parent = nullptr);

    // Refused while the lock is on and the password it would keep is
    // shorter than eight characters, after telling the user (the window
    // then shows this page). Allowed, it stores that password (nothing with
    // the lock off).
    [[nodiscard]] bool MayClose() override;

    // The password rule: true when the settings may be kept; otherwise the
    // user is told why.
    bool checkQMPrefsPW();
    // Puts the password field in step with the lock: enabled only while it
    // is on, and empty either way.
    void SetQMPWControls();

    [[nodiscard]] QLabel* st(int index) const { return index == 41 ? m_heading : nullptr; }
    [[nodiscard]] QCheckBox* PreventUserChangesChk() const { return m_preventChanges; }
    [[nodiscard]] QCheckBox* ObscureBillingRatesChk() const { return m_obscureRates; }
    [[nodiscard]] QCheckBox* QMReportsChk() const { return m_noReports; }
    [[nodiscard]] QGroupBox* pwPrefsGrouper() const { return m_group; }
    [[nodiscard]] QCheckBox* PrefsPWChk() const { return m_lockBox; }
    [[nodiscard]] QLineEdit* prefsPasswordFld() const { return m_password; }
    [[nodiscard]] QLabel* PWHelpText() const { return m_helpText; }
    [[nodiscard]] QLabel* PWHelpLinkText() const { return m_helpLink; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the stored password as unchanged, or nothing when none is kept.
    void ShowPlaceholder();

    QLabel* m_heading;
    QCheckBox* m_preventChanges;
    QCheckBox* m_obscureRates;
    QCheckBox* m_noReports;
    QGroupBox* m_group;
    QCheckBox* m_lockBox;
    QLineEdit* m_password;
    QLabel* m_helpText;
    QLabel* m_helpLink;
    PrefsLock m_lock;
};
