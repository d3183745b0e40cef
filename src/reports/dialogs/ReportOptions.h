#pragma once

#include "reports/engine/ReportLayout.h"

#include <QList>
#include <QString>

class ReportControl;

// What the Report Options dialog does: chooses and orders a report's body
// columns (mode 0) or header fields (mode 1) in two lists, the unused items
// on the left (list 0) and the items in use on the right (list 1).
//
// It works on copies of the report's column and field tables: leaving a
// mode writes that mode's lists into the copies, and only Accept (OK)
// writes the copies into the report, so closing without OK leaves the
// report as it was. The mode survives in the preferences.
class ReportOptions {
public:
    enum Mode { Columns = 0, HeaderFields = 1 };

    // One row of a list: the text shown and the field id it stands for.
    struct Row {
        QString text;
        FieldId id = FieldIdOf(0);
        bool operator==(const Row&) const = default;
    };

    // Fills the lists of the stored mode from the report's tables. The
    // report must outlive this object.
    explicit ReportOptions(ReportControl& report);

    [[nodiscard]] Mode CurrentMode() const { return m_mode; }
    [[nodiscard]] const QList<Row>& List(int list) const { return m_lists[listIndex(list)]; }
    // The ids of a list, top to bottom.
    [[nodiscard]] QList<FieldId> Ids(int list) const;
    // The lists' titles in the current mode.
    [[nodiscard]] QString Title(int list) const;
    // The help topic of the current mode.
    [[nodiscard]] QString HelpTopic() const { return m_helpTopic; }

    // --- Focus and selection ---------------------------------------------------
    // A list got the focus: it becomes the active list, the other loses its
    // selection.
    void Focus(int list);
    // The active list (the one the buttons act on); -1 until a list had the
    // focus.
    [[nodiscard]] int ActiveList() const { return m_active; }
    // The selected row of a list; -1 for none.
    void Select(int list, int row);
    [[nodiscard]] int Selected(int list) const { return m_selected[listIndex(list)]; }

    // --- Buttons ----------------------------------------------------------------
    // The move button's caption for the focused list.
    [[nodiscard]] QString MoveCaption() const;
    // The move button moves the active list's selected row, but never the
    // last column in use.
    [[nodiscard]] bool MoveEnabled() const;
    // "Clear All" works on the used list only.
    [[nodiscard]] bool ClearAllEnabled() const { return m_active != 0; }
    // Moves the selected row of the active list to the end of the other
    // list; false when the button is disabled (nothing moves).
    bool Move();
    // Moves every row of the used list to the end of the unused list; false
    // when the focus is not in the used list.
    bool ClearAll();
    // The used list's row at from dragged to the place to (rows below move
    // up); false for rows outside the list.
    bool Reorder(int from, int to);

    // The lists were changed since they were last filled.
    [[nodiscard]] bool Dirty() const { return m_dirty; }
    // OK is enabled by the first change and stays enabled.
    [[nodiscard]] bool OKEnabled() const { return m_okEnabled; }

    // --- Modes and saving ----------------------------------------------------------
    // Switches to the other mode, keeping this mode's changes for OK;
    // refused (an alert, false) when no column is left in use. Choosing the
    // mode shown changes nothing.
    bool SwitchMode(Mode mode);
    // Writes the changes of both modes into the report; refused (an alert,
    // false) when no column is left in use. True: the report's layout now
    // holds the tables shown.
    bool Accept();

    // The tables as they stand with the lists shown written into them (what
    // Accept stores).
    [[nodiscard]] QList<GridColumnSpec> EditedColumns() const;
    [[nodiscard]] QList<FieldSpec> EditedFields() const;

    // The alert of a column list left empty.
    static QString NoColumnsMessage();

private:
    static int listIndex(int list) { return list == 1 ? 1 : 0; }
    void showColumnOptions();
    void showFieldOptions();
    void makeDirty();
    void makeClean() { m_dirty = false; }
    // The current lists written into the working tables, when changed.
    void saveChanges();
    [[nodiscard]] QList<GridColumnSpec> columnsFromLists() const;
    [[nodiscard]] QList<FieldSpec> fieldsFromLists() const;
    bool refuseNoColumns() const;

    ReportControl& m_report;
    QList<GridColumnSpec> m_columns;
    QList<FieldSpec> m_fields;
    Mode m_mode = Columns;
    QList<Row> m_lists[2];
    int m_selected[2] = {-1, -1};
    int m_active = -1;
    bool m_dirty = false;
    bool m_okEnabled = false;
    QString m_helpTopic;
};
