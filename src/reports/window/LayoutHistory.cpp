#include "reports/window/LayoutHistory.h"

#include <QUndoCommand>

// One recorded change of the layout: the layout before and after it. The
// change is already made when the step is pushed, so the first redo does
// nothing.
class LayoutChangeCommand : public QUndoCommand {
public:
    LayoutChangeCommand(LayoutHistory& history, ReportSettings before, ReportSettings after, const QString& text)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {
    }

    void undo() override { m_history.apply(m_before); }

    void redo() override
    {
        if (std::exchange(m_pushed, false))
            return;
        m_history.apply(m_after);
    }

private:
    LayoutHistory& m_history;
    ReportSettings m_before;
    ReportSettings m_after;
    bool m_pushed = true;
};

LayoutHistory::LayoutHistory(Applier apply, QObject* parent) : QObject(parent), m_apply(std::move(apply))
{
    connect(&m_stack, &QUndoStack::cleanChanged, this, &LayoutHistory::CleanChanged);
}

LayoutHistory::~LayoutHistory()
{
    // The steps refer to this history: they go first.
    m_stack.clear();
}

void LayoutHistory::Reset(const ReportSettings& current)
{
    m_current = current;
    m_stack.clear();
}

bool LayoutHistory::Record(const ReportSettings& now, const QString& text)
{
    if (m_applying || now == m_current)
        return false;
    ReportSettings before = std::exchange(m_current, now);
    m_stack.push(new LayoutChangeCommand(*this, std::move(before), now,
                                         text.isEmpty() ? QStringLiteral("Layout Change") : text));
    return true;
}

void LayoutHistory::apply(const ReportSettings& state)
{
    m_applying = true;
    m_current = m_apply ? m_apply(state) : state;
    m_applying = false;
}
