#pragma once

#include "core/MDArray.h"
#include "data/LEDESClassification.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class OBDataBase;
class RecordSet;

// One code page of the LEDES information window, without the window: the
// timekeepers, billing categories, clients or projects an export found
// lacking a code, the codes the user gives them (and, for LEDES, each
// timekeeper's classification), the rule that every listed record needs
// its code before OK, and the save into the data file.
//
// A code is held trimmed, exactly as it will be stored, and the row shows
// what is held: a refused or emptied code leaves the row without one, so
// OK cannot store a code nobody sees.
class LEDESCodeList {
public:
    enum class Kind { Timekeepers, Categories, Clients, Projects };

    // The column of a timekeeper record set that carries the classification
    // a file of the list's form writes (an answer kept for the form, else
    // the stored code); without it the stored code, us_LEDESRole, counts.
    static constexpr const char* kRoleForForm = "us_LEDESRoleForForm";

    // What became of a code typed into a row's code cell.
    enum class Outcome {
        Stored,  // taken, trimmed
        Emptied, // blank: the row has no code now
        Refused, // already used (or not checkable): told, the row has no code now
    };

    // The list a page of the window shows; nothing for the invoice page.
    [[nodiscard]] static std::optional<Kind> ForPage(int page);
    // A list of that kind over the data file db; ledes: the list serves the
    // LEDES export (timekeepers then carry a classification, one the file
    // can carry in the form it is written in) rather than the AccountEdge
    // export.
    LEDESCodeList(Kind kind, bool ledes, OBDataBase* db,
                  LEDESClassification::Form form = LEDESClassification::Form::Revised);
    ~LEDESCodeList();
    LEDESCodeList(const LEDESCodeList&) = delete;
    LEDESCodeList& operator=(const LEDESCodeList&) = delete;

    [[nodiscard]] bool HasClassification() const { return m_kind == Kind::Timekeepers && m_ledes; }
    // The columns shown: name, code and, with a classification, that.
    [[nodiscard]] int ColumnCount() const { return HasClassification() ? 3 : 2; }

    // The codes of the timekeeper classifications offered, in their order:
    // those of the form the file is written in.
    [[nodiscard]] QStringList Classifications() const { return LEDESClassification::Offered(m_form); }

    // Lists the records of the set (read by column name, letter case
    // ignored) in the order given; a record without a name is passed over.
    // A stored classification the file cannot carry is not held: its row
    // waits for one to be picked. Replaces what the list held.
    void Fill(const RecordSet* records);

    [[nodiscard]] int RowCount() const { return m_items->RowCount(); }
    // Rows count from 0.
    [[nodiscard]] int ID(int row) const;
    [[nodiscard]] QString Name(int row) const { return m_items->Cell(row + 1, 1); }
    [[nodiscard]] QString Code(int row) const { return m_items->Cell(row + 1, 2); }
    [[nodiscard]] QString Classification(int row) const { return m_items->Cell(row + 1, 3); }
    // Rows 1 to RowCount(), columns 1 (name), 2 (code), 3 (classification).
    [[nodiscard]] const MDArray& ItemArr() const { return *m_items; }

    // The user left the row's code cell holding typed. A code that another
    // listed row, or a record of the same table outside the list, already
    // uses (blanks around it and letter case ignored; job numbers by the
    // program's job-number rule) is refused with an alert.
    Outcome LeaveCode(int row, const QString& typed);
    // Sets the row's classification; false (nothing changes) for a code
    // that is not one of Classifications() or a list without them.
    bool PickClassification(int row, const QString& code);

    // Why the row's classification is asked for, naming the code stored:
    // one the form cannot carry is kept for the other form, an answer for
    // this form beside it. Empty when nothing is stored.
    [[nodiscard]] QString Question(int row) const;

    // Whether the row has its code and, where asked, its classification.
    [[nodiscard]] bool RowComplete(int row) const;
    // Whether OK may be pressed: every listed row is complete.
    [[nodiscard]] bool OKEnabled() const { return !m_items->HasEmpties(1, 1); }
    // What OK still waits for, as the user is told beside it; empty when
    // OKEnabled.
    [[nodiscard]] QString Needs() const;

    // Writes every row's code (and classification) into its record, all in
    // one change: true when it landed. A classification picked for a stored
    // code the form cannot carry is kept as that form's answer, the stored
    // code left as it is, and one that comes back to what the stored code
    // sends removes the answer kept before; one picked where nothing (or no
    // LEDES code) was stored becomes the stored code. A record deleted meanwhile is passed
    // over. On failure nothing is written and the user is told.
    bool Save();

private:
    struct Table {
        QString table;
        QString prefix;
    };
    [[nodiscard]] QString DuplicateMessage(const QString& code) const;
    [[nodiscard]] std::optional<bool> HeldOutsideList(int row, const QString& code);
    [[nodiscard]] std::optional<bool> HeldInList(int row, const QString& code);
    // The client of a listed project, read once; nothing when unreadable.
    [[nodiscard]] std::optional<int> ClientOf(int row);
    [[nodiscard]] bool JobNumbersPerClient() const;
    [[nodiscard]] std::vector<Table> TablesToSearch() const;
    [[nodiscard]] QString UpdateStatement() const;

    Kind m_kind;
    bool m_ledes;
    LEDESClassification::Form m_form;
    OBDataBase* m_db;
    std::unique_ptr<MDArray> m_items;
    std::vector<int> m_ids;
    // Each row's stored classification, trimmed.
    std::vector<QString> m_stored;
    std::vector<std::optional<int>> m_clients;
};
