#include "transfer/ExportMarks.h"

#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

namespace ExportMarks {

namespace {
Noted* g_noted = nullptr;
} // namespace

Noted::Noted() : m_outer(g_noted) { g_noted = this; }
Noted::~Noted() { g_noted = m_outer; }

bool MarkExported(OBDataBase* db, const QList<qint64>& entryIDs, const char* label)
{
    return Trail("ExportMarks.MarkExported", [&] {
        if (!db)
            return false;
        if (entryIDs.isEmpty())
            return true;
        db->ClearWriteFault();
        Transaction marks(db, label);
        if (!marks.Ready())
            return false;
        // One statement for many entries: the ids travel as a bound list,
        // in pieces of a bounded size, so a run of a million entries holds
        // no more text at a time than one of a few thousand.
        constexpr qsizetype kPiece = 20000;
        const QString sql = QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID IN "
                                           "(SELECT value FROM json_each(?))");
        for (qsizetype first = 0; first < entryIDs.size(); first += kPiece) {
            if (!QMDQuery::execute(db, label, sql, {QMDQuery::IdList(entryIDs.mid(first, kPiece))}))
                return marks.Fail();
        }
        if (g_noted)
            g_noted->m_ids += entryIDs;
        return marks.Finish();
    });
}

QString FailureMessage(const QString& kind, const OBDataBase* db)
{
    return WriteFailure::Text({{QStringLiteral("data file"), db ? db->FilePath() : QString()}},
                              db ? db->FailureCause() : QString(),
                              QStringLiteral("The entries could not be marked as exported, so no %1 was saved and "
                                             "nothing was exported.")
                                  .arg(kind));
}

} // namespace ExportMarks
