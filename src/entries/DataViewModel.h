#pragma once

#include "entries/DataViewRows.h"

#include <QAbstractTableModel>
#include <QFont>
#include <optional>

// The data viewer's grouped rows as a table of twelve columns: the mark box,
// date, client, project, category, note, timekeeper, rate, hours, charges,
// "+" when the entry carries markup, taxes or a write-off (headed "Extras"),
// and the exported box. Header rows are grey and name their group in bold; subtotal rows are
// bold throughout; retainer entries are purple and entries applied to a
// retainer are in italics.
class DataViewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        MarkColumn = 0,
        DateColumn,
        ClientColumn,
        ProjectColumn,
        CategoryColumn,
        NoteColumn,
        TimekeeperColumn,
        RateColumn,
        HoursColumn,
        ChargesColumn,
        ExtrasColumn,
        ExportedColumn,
        ColumnCount
    };

    enum Role {
        RowKindRole = Qt::UserRole + 1, // DataViewRows::Kind as an int
        EntryIDRole,                    // an entry row's de_ID; 0 on other rows
        EntryTypeRole,
        AppliedToRetainerRole,
        ProjectIDRole,
    };

    explicit DataViewModel(QObject* parent = nullptr);

    // Replaces the rows (the view starts over).
    void SetRows(DataViewRows rows);
    [[nodiscard]] const DataViewRows& Rows() const { return m_rows; }

    // Shows the entry rows' marks as the data file now holds them.
    void SetMarks(const QList<int>& rows, bool marked);

    // The font the cells are drawn in; bold and italic are made from it.
    void SetFont(const QFont& font);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    [[nodiscard]] QString text(const DataViewRows::Row& row, int column) const;

    DataViewRows m_rows;
    // Unset: the view's own font.
    std::optional<QFont> m_font;
};
