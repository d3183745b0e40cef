#pragma once

#include "preferences/PrefsPage.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// Page 18, "Update check": when the program looks for a newer version of
// itself, the server it asks, and a button that asks at once.
class UpdateCheckPage : public PrefsPage {
    Q_OBJECT
public:
    explicit UpdateCheckPage(QWidget* parent = nullptr);

    [[nodiscard]] QComboBox* VersionCheckChoicePM() const { return m_choice; }
    [[nodiscard]] QPushButton* UpdateCheckNowBtn() const { return m_checkNow; }
    [[nodiscard]] QLineEdit* UpdateServerFld() const { return m_server; }

    // Whether the computer has a network address, and what starts a check
    // (the version-check window unless replaced).
    void SetNetworkTest(std::function<bool()> test) { m_hasNetwork = std::move(test); }
    void SetCheckStarter(std::function<void()> start) { m_startCheck = std::move(start); }

private:
    void checkNow();

    QComboBox* m_choice;
    QPushButton* m_checkNow;
    QLineEdit* m_server;
    std::function<bool()> m_hasNetwork;
    std::function<void()> m_startCheck;
};
