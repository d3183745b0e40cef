#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The program's open windows from front to back. Qt keeps no stacking
// order, so the windows are ranked by when they were last shown or
// activated, which is the order the desktop stacks them in.
class WindowOrder final : public QObject {
public:
    // The one tracker, watching the application from the first call on
    // (the application installs it at start-up so no activation is missed).
    static WindowOrder& Instance();

    // The visible top-level windows, the active one first, then the others
    // by their last activation, then any never seen activated.
    [[nodiscard]] QList<QWidget*> FrontToBack() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowOrder(QObject* parent) : QObject(parent) {}

    QList<QPointer<QWidget>> m_recent; // most recently activated first
};
