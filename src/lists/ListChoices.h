#pragma once

#include "data/ListFilterProxy.h"

#include <QList>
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

// One row a chooser offers: the list the item is read from ("Client",
// "Project", "Archive", "Category", "Employee"), its id there, and the text
// shown. An active and an archived project may share an id; the kind tells
// them apart.
struct ListChoice {
    QString kind;
    int id = 0;
    QString text;

    friend bool operator==(const ListChoice&, const ListChoice&) = default;
};

// What the choosers list, read from the open main data file.
namespace ListChoices {

// The rows a chooser offers of the kind, sorted by text without regard to
// letter case (ties by id): every client; the active projects of the
// client named filter (of every client for "" or "All"), shown as
// "Client:Project"; the archived projects, shown alike; every billing
// category, or those whose type code is filter when it is not empty; every
// timekeeper. Hidden items are offered. Rows that cannot be chosen are
// left out: empty names, and the standard hourly-rate category (id 0)
// while the standard rate is not in use. Nullopt without a data file, for
// an unknown kind, or when the query failed (logged).
[[nodiscard]] std::optional<QList<ListChoice>> Choices(const QString& kind, const QString& filter);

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
