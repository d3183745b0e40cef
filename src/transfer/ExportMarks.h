#pragma once

#include <QList>
#include <QString>

class OBDataBase;

// The one way an export marks the entries it wrote: every one of them in
// one change, which joins the caller's transaction when one is open (the
// export's, committed with its file) and is its own otherwise. An export
// whose marking fails writes no file and reports an error.
namespace ExportMarks {

// Sets de_Exported = 1 on every entry of the list, or on none; true when
// the marks landed (or joined the caller's change). An empty list marks
// nothing and succeeds.
bool MarkExported(OBDataBase* db, const QList<qint64>& entryIDs, const char* label);

// While one lives, every entry marked is also noted in it: the export
// records what it marked beside its file.
class Noted {
public:
    Noted();
    ~Noted();
    Noted(const Noted&) = delete;
    Noted& operator=(const Noted&) = delete;
    [[nodiscard]] const QList<qint64>& EntryIDs() const { return m_ids; }

private:
    friend bool MarkExported(OBDataBase*, const QList<qint64>&, const char*);
    Noted* m_outer;
    QList<qint64> m_ids;
};

// What the user is told when the marks could not be made in the data file
// of db, with the cause; kind names the export's file ("LEDES file", "IIF
// file", "file").
[[nodiscard]] QString FailureMessage(const QString& kind, const OBDataBase* db);

} // namespace ExportMarks
