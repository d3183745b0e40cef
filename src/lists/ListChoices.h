#pragma once

#include "data/ListFilterProxy.h"

#include <QSet>
#include <QString>
#include <optional>

class QAbstractItemModel;

// The rows a chooser offers of one list model: those of ListFilterProxy,
// narrowed to a set of ids when one is given, without one left-out id.
class ChoiceFilterProxy : public ListFilterProxy {
    Q_OBJECT

public:
    explicit ChoiceFilterProxy(QObject* parent = nullptr);

    // Only rows whose id is in the set; nullopt: every row.
    void SetAllowedIDs(std::optional<QSet<int>> ids);
    // Leaves out the row of the id; -1 leaves none out.
    void SetLeftOutID(int id);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::optional<QSet<int>> m_allowed;
    int m_leftOut = -1;
};

// What the choosers list, read from the open main data file.
namespace ListChoices {

// The ids of the active projects (not marked archived) of the client named
// clientName (letter case ignored), of every client for "" or "All". None
// (nullopt) without a data file or when the query failed.
[[nodiscard]] std::optional<QSet<int>> ActiveProjectIDs(const QString& clientName);

// The ids of the billing categories whose type is categoryType (a type
// code as text); nullopt without a data file or when the query failed.
[[nodiscard]] std::optional<QSet<int>> CategoryIDsOfType(const QString& categoryType);

// Points the proxy at the list model of the kind ("Client", "Project",
// "Archive", "Category", "Employee") and narrows it as the single-choice
// chooser does with filter (projects: a client name; categories: a type).
// False when the list cannot be read (no data file, a failed query).
bool Prepare(ChoiceFilterProxy& proxy, const QString& kind, const QString& filter);

// The first row of the model whose shown text is text (letter case
// ignored); -1 when none is, or the text is empty.
[[nodiscard]] int RowOfText(const QAbstractItemModel& model, const QString& text);

} // namespace ListChoices
