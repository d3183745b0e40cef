#pragma once

#include "import/LineHeader.h"
#include "import/MissingItems.h"

#include <QStringList>

class ImportDictionaries;
class LineColumnContainer;

// The check of a file before anything is imported: the clients, projects
// and timekeepers of its header lines and the billing categories of its
// entry lines that the data file lacks, each name once (letter case
// ignored, the first spelling kept).
class LineChecker {
public:
    LineChecker(const LineColumnContainer& map, const ImportDictionaries& lists, QString standardRateName);

    // After a header line: checks the value the line set.
    void CheckHeader(const LineHeader& header, LineHeader::Label label, MissingItems& missing) const;

    // An entry line's billing category, taken as it stands. The standard
    // hourly-rate category's name is never missing.
    void CheckLineForValidEntries(const QList<QStringView>& fields, MissingItems& missing) const;
    // The same from the whole line, its fields found without splitting it.
    void CheckLineForValidEntries(QStringView line, MissingItems& missing);

private:
    // True when the lists hold the category; a missing one an expense line
    // uses is noted as an expense category.
    bool checkCategory(QStringView name, MissingItems& missing, bool expense) const;

    // The name found last: the lines of a file mostly repeat it.
    QString m_lastFound;
    const LineColumnContainer& m_map;
    const ImportDictionaries& m_lists;
    QString m_standardRateName;
};
