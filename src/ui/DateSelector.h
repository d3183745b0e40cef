#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;

// The 20 x 20 quick date-range button beside a from-date and a to-date
// field: a press pops up eight ready-made ranges and writes the chosen one
// into the two fields (from first, then to).
class DateSelector : public QWidget {
    Q_OBJECT

public:
    explicit DateSelector(QWidget* parent = nullptr);

    // Binds the two date fields (either may be null), replacing any earlier
    // binding. A field that is not bound is not written.
    void init(QWidget* from, QWidget* to);

    // How the menu is popped up and a choice made: the chosen action or
    // null. Tests choose without a real pop-up.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

    // Where "today" comes from; the system date unless a test sets another.
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }

    // Builds the menu anew from today's date, shows it and writes the choice.
    void ShowDateMenu();

    // True from a press until its release (the pressed look).
    [[nodiscard]] bool MouseIsDown() const { return m_mouseIsDown; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setMouseIsDown(bool down);

    QPointer<QWidget> m_frmFld;
    QPointer<QWidget> m_toFld;
    bool m_mouseIsDown = false;
    MenuRunner m_menuRunner;
    std::function<QDate()> m_today;
};
