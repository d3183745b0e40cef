#pragma once

#include <QString>
#include <QVariant>

// What every list record (billing categories, clients, projects,
// timekeepers, markups) offers, so lists, choosers and the list import and
// export handle them alike.
class ListItemInterface {
public:
    virtual ~ListItemInterface() = default;

    // Sets the item's id.
    virtual void AssignID(int value) = 0;
    // The header line of the list's tab-separated text form.
    [[nodiscard]] virtual QString DataFields() const = 0;
    // The item's line of that text form.
    [[nodiscard]] virtual QString FlattenData() const = 0;
    // The item's code, or its rate.
    [[nodiscard]] virtual QVariant GetCodeOrRate() const = 0;
    // Whether the item is hidden.
    [[nodiscard]] virtual bool GetExluded() const = 0;
    // The item's id.
    [[nodiscard]] virtual int GetID() const = 0;
    // The item's name.
    [[nodiscard]] virtual QString Name() const = 0;
    virtual void Name(const QString& value) = 0;
};
