#pragma once

#include "ui/MenuCommandTarget.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// A document window showing a plain-text log built up line by line. One
// shared instance, created hidden on first use.
class LogWindow : public QWidget, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit LogWindow(QWidget* parent = nullptr);

    // The open log window, or a new, hidden, empty one.
    static LogWindow* Shared();

    // Appends text and a line end.
    void AddLine(const QString& text);
    // Sets the title and shows the window, bringing it to the front.
    void DisplayWithTitle(const QString& title);

    [[nodiscard]] QPlainTextEdit* logFld() const { return m_log; }
    // Save writes the log to a text file the user names; Print prints it.
    [[nodiscard]] QPushButton* SaveBtn() const { return m_save; }
    [[nodiscard]] QPushButton* PrintBtn() const { return m_print; }

    // FileClose closes the window; everything else goes on.
    bool MenuHandler(const QString& itemName) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreGeometry();
    void SaveLog();
    void PrintLog();

    QPlainTextEdit* m_log;
    QPushButton* m_save;
    QPushButton* m_print;
    static QPointer<LogWindow> s_shared;
};
