#pragma once

#include "reports/engine/ReportSettings.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

// The undo history of a report window's layout: each recorded change is one
// undo step holding the layout before and after it, and the layout counts
// as changed exactly while the stack is away from its clean index (the last
// save, revert or start).
//
// A change is recorded after it was made: Record compares the layout now
// with the layout of the last step and pushes a step only when they differ.
// Undoing or redoing a step hands the layout to put back to the window's
// applier, which rebuilds its page and answers the layout as it then
// stands; nothing is recorded meanwhile.
class LayoutHistory : public QObject {
    Q_OBJECT

public:
    using Applier = std::function<ReportSettings(const ReportSettings& state)>;

    explicit LayoutHistory(Applier apply, QObject* parent = nullptr);
    ~LayoutHistory() override;

    // Forgets every step: current is the unchanged layout.
    void Reset(const ReportSettings& current);
    // Pushes a step from the last recorded layout to now when they differ;
    // true when a step was pushed.
    bool Record(const ReportSettings& now, const QString& text = {});

    [[nodiscard]] bool CanUndo() const { return m_stack.canUndo(); }
    void Undo() { m_stack.undo(); }
    [[nodiscard]] bool CanRedo() const { return m_stack.canRedo(); }
    void Redo() { m_stack.redo(); }
    [[nodiscard]] int Count() const { return m_stack.count(); }

    // The layout has no changes since the clean index.
    [[nodiscard]] bool IsClean() const { return m_stack.isClean(); }
    // The layout as it stands is the saved one.
    void SetClean() { m_stack.setClean(); }
    // The layout counts as changed until the next SetClean, whatever it holds.
    void MarkChanged() { m_stack.resetClean(); }

signals:
    void CleanChanged(bool clean);

private:
    friend class LayoutChangeCommand;
    void apply(const ReportSettings& state);

    Applier m_apply;
    QUndoStack m_stack;
    ReportSettings m_current;
    bool m_applying = false;
};
