#include "data/DetailItem.h"

#include "data/RowValues.h"

DetailItem::DetailItem(const RecordSet& rs)
{
    RowValues::Read(rs, QStringLiteral("tsk_id"), id);
    RowValues::Read(rs, QStringLiteral("tsk_EntryID"), EntryID);
    RowValues::Read(rs, QStringLiteral("tsk_SaveSecs"), SaveSecs);
    RowValues::Read(rs, QStringLiteral("tsk_Task"), Task);
}
