#pragma once

#include "entries/DataViewSettings.h"

#include <QString>
#include <QVariantList>

// The one query behind the data viewer: every entry the settings choose,
// with its category, project, client and timekeeper where they have a row,
// in the order the grouped list shows them. Values travel as bound
// parameters; the SQL text holds only the program's own column names.
struct DataViewQuery {
    // The result's columns, in this order (the SELECT names each with AS).
    enum Column {
        EntryID,
        EntryDate,
        ClientID,
        ProjectID,
        CategoryID,
        TimekeeperID,
        ClientName,
        ProjectName,
        CategoryName,
        TimekeeperName,
        Note,
        Rate, // the entry's stored rate, which its charges come from
        EntryType,
        CategoryType,
        Hours,
        BillingRate,
        EntryTotal,
        HasExtras, // markup, a tax or a write-off
        HasMark,
        Exported,
        ApplyToRetainer,
        ColumnCount
    };

    QString sql;
    QVariantList values;

    // The query for the settings; hideMarked leaves marked entries out.
    [[nodiscard]] static DataViewQuery Build(const DataViewSettings& settings, bool hideMarked);

    // The entry column that holds a group's key, which is also the column a
    // subset chooses by; empty for an unknown group.
    [[nodiscard]] static QString GroupKeyColumn(int group);
};
