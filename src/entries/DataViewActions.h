#pragma once

#include <QList>
#include <QString>
#include <functional>

class OBDataBase;

// What the data viewer does to many entries at once: marking them, applying
// them to their project's retainer or taking them off it, re-rating them
// from the current billing rates, deleting them and setting them back to not
// exported. The window hands in the ids of the entries it shows (the chosen
// or the marked ones) and asks for confirmation first where a question below
// is offered; an action never reaches an entry it was not given.
//
// Each action is one change of the main data file: it lands whole, or, when
// a statement fails, not at all. The failure is then written to the SQL
// error log, the user is told, and the action answers false. Without a data
// file every action answers false.
class DataViewActions {
public:
    // Over the open main data file (DBOps::DataDB); null for none.
    explicit DataViewActions(OBDataBase* database);

    // Sets (marked) or clears the mark of each entry.
    bool SetMarks(const QList<int>& entryIDs, bool marked);

    // apply: flags the entries whose project holds retainer money (its
    // retainer entries' charges add up to more than 0) as applied to the
    // retainer and passes over the others. Otherwise clears the flag of
    // every entry given, whatever its project holds.
    bool ApplyToRetainer(const QList<int>& entryIDs, bool apply);

    // Gives each entry the current rate and charges from that very rate, by
    // the rule of EntryRerate (entries already invoiced or exported, of a
    // category without a rate or whose category is gone are left as they
    // are). rerated (when given) receives how many entries changed.
    bool ReRate(const QList<int>& entryIDs, int* rerated = nullptr);

    // Deletes the entries; there is no undo.
    bool DeleteEntries(const QList<int>& entryIDs);

    // Sets the entries back to not exported, so the next export of time
    // data takes them again. Their marks stay.
    bool ResetExported(const QList<int>& entryIDs);

    // --- Questions, asked through the Globals prompter ---

    // The questions before deleting and before resetting the exported
    // status of count entries.
    [[nodiscard]] static QString DeletePrompt(int count);
    [[nodiscard]] static QString ResetExportedPrompt(int count);
    [[nodiscard]] static QString ReRatePrompt();
    // What a re-rating of count selected entries did, rerated of them
    // taking new rates or charges.
    [[nodiscard]] static QString ReRateOutcome(int rerated, int count);
    // What Delete Checked Entries and Reset Exported Status tell when the
    // list shows no marked entry and hidden ones are marked: how many are
    // hidden, and the offer to show them.
    [[nodiscard]] static QString HiddenMarksPrompt(int hidden);
    [[nodiscard]] static QString HiddenMarksExplanation(const QString& command);

    // Asks the question (with a beep); true only for Yes. Without entries
    // nothing is asked and the answer is false.
    [[nodiscard]] static bool ConfirmDelete(int count);
    [[nodiscard]] static bool ConfirmResetExported(int count);
    [[nodiscard]] static bool ConfirmReRate(int count);

    // What a change of the data file that did not land tells, in the words
    // of the shared teller: the action's first words, the data file by name,
    // why (the disk is full), and what was kept.
    [[nodiscard]] static QString FailureText(const OBDataBase& database, const QString& first, const QString& kept);

private:
    // Runs body as one change; false, rolled back and told with the first
    // words, the data file, the cause and what was kept when a statement
    // failed (body answers false at once after it).
    bool asOneChange(const char* label, const QString& first, const QString& kept, const std::function<bool()>& body);

    OBDataBase* m_db;
};
