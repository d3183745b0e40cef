#include "transfer/ExportMarks.h"

#include "core/Trail.h"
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
        Transaction marks(db, label);
        if (!marks.Ready())
            return false;
        // One statement for every entry: the ids travel as one bound list.
        if (!QMDQuery::execute(db, label,
                               QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID IN "
                                              "(SELECT value FROM json_each(?))"),
                               {QMDQuery::IdList(entryIDs)}))
            return marks.Fail();
        if (g_noted)
            g_noted->m_ids += entryIDs;
        return marks.Finish();
    });
}

QString FailureMessage(const QString& kind)
{
    return QStringLiteral("The entries could not be marked as exported, so no %1 was saved and nothing was "
                          "exported.")
        .arg(kind);
}

} // namespace ExportMarks
