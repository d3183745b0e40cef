#pragma once

#include "data/DataDBBase.h"

#include <QString>

// Brings the main data file's invoice category in line with the name the
// user gave it in the preferences window. The name is compared with the
// one last written to the file (at first the one it had when the window
// opened), so a name typed back after a write is written back too; once
// changed, every run checks the file again (another category may meanwhile
// have taken the name), which writes nothing while the file is in order.
class InvoiceCategoryRename {
public:
    // Remembers the name stored now as the name the file holds.
    InvoiceCategoryRename();

    // Whether the stored name differs from the name last written to the
    // file, or held by it at opening (letter case ignored, as names are
    // compared everywhere).
    [[nodiscard]] bool Changed() const;

    // Runs the check on the open main data file when the name changed; what
    // to tell the user, or the empty text when there is nothing to tell: a
    // run that renamed other categories says so, and a failure is told once
    // for each name (later runs try again without telling it again).
    [[nodiscard]] QString Run();
    // The same on the given data file (null: none open, nothing is done).
    [[nodiscard]] QString Run(DataDBBase* database);

    // What to tell the user about a check: the other categories renamed,
    // or why nothing was; empty when the check renamed no other category.
    [[nodiscard]] static QString Report(const DataDBBase::InvoiceCategoryCheck& check);

private:
    QString m_writtenName;
    bool m_checking = false;
    QString m_failureToldFor;
    bool m_failureTold = false;
};
