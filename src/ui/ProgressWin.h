#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The small floating window with a message and a progress bar shown while a
// long task runs.
class ProgressWin : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWin(QWidget* parent = nullptr);
    ProgressWin(const QString& text, int value, int maximum, QWidget* parent = nullptr);

    // The message and the bar: value out of maximum when both are 0 or
    // more, otherwise (and with a maximum of 0) an indeterminate bar. The
    // window is redrawn at once.
    void ShowProgress(const QString& text, int value, int maximum);

    [[nodiscard]] QLabel* st() const { return m_st; }
    [[nodiscard]] QProgressBar* prog() const { return m_prog; }

private:
    void setProgress(const QString& text, int value, int maximum);

    QLabel* m_st;
    QProgressBar* m_prog;
};
