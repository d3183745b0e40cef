#pragma once

#include <QString>

// What becomes of an exported entry whose money is changed. The file it
// went out in is another program's now: nothing here can credit its line.
// Kept marked, the next export leaves the entry out and the other program
// keeps the old figures; sent again, the next export writes the entry in
// full as a line of its own (a LEDES file on a new invoice number, a
// QuickBooks timer file as a second activity), and the old line must be
// voided in the program that received it, or the client pays both.
class ExportedChange {
public:
    enum class Answer {
        KeepMarked, // the default: nothing is sent twice unasked
        SendAgain,
    };

    // The question asked once the change itself is confirmed: what the next
    // export does with each answer. No (the default, also Escape) keeps the
    // entry marked.
    [[nodiscard]] static QString Question();
    // Asks it through the installed prompter.
    [[nodiscard]] static Answer Ask();
    // The exported mark the changed entry is stored with.
    [[nodiscard]] static bool StaysMarked(Answer answer) { return answer == Answer::KeepMarked; }
};
