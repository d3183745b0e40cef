// The rows a save writes: the invoice's InvoiceTable record, its project
// rows and entry lines in the invoice file; the stamps of its billed
// entries and the links to the invoice file in the main data file. Every
// value is bound; the lines' amounts, hours and dates are written in the
// fixed form of InvoiceStoredText.

#include "invoices/InvoiceStore.h"

#include "invoices/Invoice.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "invoices/InvoiceSpecText.h"
#include "invoices/InvoiceStoredText.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportRow.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace {

// The billed entries stamped by one statement.
constexpr size_t kStampBatch = 2000;

// A file's absolute path as a saved file reference.
QString invoiceSaveFileReference(const QString& path)
{
    // Base64 turns the UTF-8 bytes into plain ASCII, so fromLatin1 loses nothing, even for a path
    // with accented letters. "/a" is saved as "L2E=". A reader has to undo both steps, Base64
    // first and then UTF-8.
    return QString::fromLatin1(path.toUtf8().toBase64());
}

// Where a row key of an entry line is stored. Keys are matched without
// regard to letter case; any key not listed is not stored.
enum class InvoiceLineColumnKind { Text, EntryID, ATR };
// The column name is used for Text keys alone. EntryID and ATR keys record just where their value
// stands in the row, because their two columns are already in the fixed start of every insert.
struct InvoiceLineColumn {
    const char* key;
    const char* column;
    InvoiceLineColumnKind kind;
};
// The array's size is written out, so a key added here needs the 15 raised with it. "EntryTotal"
// feeds ind_Total, the column ClosingLines and CarryingLines later read a carried balance from.
constexpr std::array<InvoiceLineColumn, 15> kInvoiceLineColumns{{
    {"Date", "ind_Date", InvoiceLineColumnKind::Text},
    {"Category", "ind_Category", InvoiceLineColumnKind::Text},
    {"Note", "ind_Note", InvoiceLineColumnKind::Text},
    {"Hours", "ind_Hours", InvoiceLineColumnKind::Text},
    {"Rate", "ind_Rate", InvoiceLineColumnKind::Text},
    {"Net", "ind_Net", InvoiceLineColumnKind::Text},
    {"Markup", "ind_Markup", InvoiceLineColumnKind::Text},
    {"Tax1", "ind_Tax1", InvoiceLineColumnKind::Text},
    {"Tax2", "ind_Tax2", InvoiceLineColumnKind::Text},
    {"Tax3", "ind_Tax3", InvoiceLineColumnKind::Text},
    {"Writeoff", "ind_Writeoff", InvoiceLineColumnKind::Text},
    {"Timekeeper", "ind_Timekeeper", InvoiceLineColumnKind::Text},
    {"EntryTotal", "ind_Total", InvoiceLineColumnKind::Text},
    {"ID", "ind_EntryID", InvoiceLineColumnKind::EntryID},
    {"ATR", "ind_ATR", InvoiceLineColumnKind::ATR},
}};

// The insert of entry lines for one key list: its text and, for each text
// column in order, the row index of its value.
struct InvoiceLineStatement {
    QString sql;
    // Runs in step with asShown and with the columns that follow the five fixed ones in sql: entry
    // t of each describes the same column.
    std::vector<int> textIndexes;
    // Of each text column, whether its text is saved as it is shown.
    std::vector<bool> asShown;
    // Stays -1 when the key list has no such key; SaveInvoiceData then binds 0 for the column,
    // which is in the insert either way.
    int idIndex = -1;
    int atrIndex = -1;
};

// The text a value holds, without a copy where it holds one as it is.
const QString& textOf(const QVariant& value, QString& spare)
{
    // The reference points into the variant itself, so it holds no longer than that value does.
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    // The converted text lives in the caller's spare and is overwritten by the next conversion, so
    // a caller must be done with one text before asking for another.
    spare = value.toString();
    return spare;
}

// Built from the keys of one row and valid for any row with the same keys in the same order, since
// values are later fetched by index and not by name. With the keys Date, ID, Foo, Hours the insert
// gets the five fixed columns plus ind_Date and ind_Hours, textIndexes is {0, 3}, idIndex is 1,
// and Foo is dropped.
InvoiceLineStatement invoiceLineStatement(const QString& schema, const ReportRow& row)
{
    InvoiceLineStatement statement;
    // SaveInvoiceData binds its first five values in exactly this order; a change here must be
    // made there too.
    QString columns = QStringLiteral("ind_InvoiceNum,ind_JobID,ind_GridNum,ind_ATR,ind_EntryID");
    int count = 5;
    for (int index = 0; index < row.Count(); ++index) {
        const QString& key = row.KeyAt(index);
        for (const InvoiceLineColumn& column : kInvoiceLineColumns) {
            if (key.compare(QLatin1StringView(column.key), Qt::CaseInsensitive) != 0)
                continue;
            // Only a Text key adds a column, so only that case raises the count of marks. The
            // other two fill columns already named above.
            switch (column.kind) {
            case InvoiceLineColumnKind::EntryID:
                statement.idIndex = index;
                break;
            case InvoiceLineColumnKind::ATR:
                statement.atrIndex = index;
                break;
            case InvoiceLineColumnKind::Text:
                columns += QLatin1Char(',') + QLatin1StringView(column.column);
                statement.textIndexes.push_back(index);
                statement.asShown.push_back(InvoiceStoredText::SavedAsShown(key));
                ++count;
                break;
            }
            // Leaves the search through the column table: a key belongs to one column at most.
            break;
        }
    }
    QString marks = QStringLiteral("?");
    // Starts at 1 because the first mark is already in place; 7 columns give seven marks.
    for (int i = 1; i < count; ++i)
        marks += QStringLiteral(",?");
    // Schema and column names cannot be bound as values, so they go into the text. The column
    // names come from the table above, never from the row's own keys.
    statement.sql = QStringLiteral("INSERT INTO %1.InvoiceDataTable(%2) VALUES (%3)").arg(schema, columns, marks);
    return statement;
}

} // namespace

// Only inserts: it removes no row of an earlier save, so that has to be done before it in the same
// transaction.
bool InvoiceStore::SaveInvoiceToDB(OBDataBase& database, const QString& schema) const
{
    return Trail("InvoiceStore.SaveInvoiceToDB", [&] {
        using Utilities::ColorToNum;
        // Each column stands beside its value, so a column can be added or dropped in one place.
        // in_Version and in_TotalCharges belong together: the version says that the charges are
        // those before payments. When a carried balance of 100 is given back,
        // reopenCarriedBalances adds it to in_Balance but leaves in_TotalCharges alone in a row of
        // this version or later; in an older row it adds the 100 to both.
        QList<std::pair<const char*, QVariant>> record{
            {"in_Number", m_invoice.InvoiceNum},
            {"in_Date", m_invoice.InvoiceDateNum},
            {"in_Client", m_invoice.ClientID},
            {"in_Description", m_invoice.GetDescription()},
            {"in_Balance", m_invoice.Balance()},
            {"in_Version", InvoiceRowVersion::kChargesBeforePayments},
            {"in_ProjIdentifierLabel", m_invoice.ProjLabelText()},
            {"in_TotalLabel", m_invoice.TotalLabel},
            {"in_HeaderHeight", m_invoice.GetHeaderHeight()},
            {"in_FooterHeight", m_invoice.GetFooterHeight()},
            {"in_BodyLabelLeft", m_invoice.Page.BodyLabelLeft},
            {"in_LeftMargin", m_invoice.Page.LeftMargin},
            {"in_FirstGroupOffset", m_invoice.Page.FirstGroupOffset},
            {"in_InterProjectOffset", m_invoice.Page.InterProjectOffset},
            {"in_ColumnTextLeading", m_invoice.Page.ColumnTextLeading},
            {"in_ShowHeaderLine", m_invoice.Page.ShowHeaderLine ? 1 : 0},
            {"in_HeaderLineWidth", m_invoice.Page.HeaderLineWidth},
            {"in_HeaderLineColor", ColorToNum(m_invoice.Page.HeaderLineColor)},
            {"in_IncludeColumnLabels", m_invoice.Page.IncludeColumnLabels ? 1 : 0},
            {"in_ColumnLabelTextColor", ColorToNum(m_invoice.Page.ColumnLabelTextColor)},
            {"in_ShowLabels", m_invoice.Page.ShowLabels ? 1 : 0},
            {"in_TextFont", m_invoice.Page.TextFont},
            {"in_FontSize", m_invoice.Page.FontSize},
            {"in_FieldInfo", InvoiceSpecText::SpecArrayToString(InvoiceSpecText::FieldTable(m_invoice.Layout()))},
            {"in_ColumnInfo", InvoiceSpecText::SpecArrayToString(InvoiceSpecText::ColumnTable(m_invoice.Layout()))},
            {"in_DrawInfo", InvoiceSpecText::SpecArrayToString(InvoiceSpecText::DrawItemTable(m_invoice.Layout()))},
            {"in_Title", m_invoice.Title()},
            {"in_TitleFont", m_invoice.Page.TitleFont},
            {"in_TitleSize", m_invoice.Page.TitleSize},
            {"in_TitleLeft", m_invoice.Page.TitleLeft},
            {"in_TitleTop", m_invoice.Page.TitleTop},
            {"in_TitleWidth", m_invoice.Page.TitleWidth},
            {"in_TitleHeight", m_invoice.Page.TitleHeight},
            {"in_TitleBold", m_invoice.Page.TitleBold ? 1 : 0},
            {"in_TitleItalic", m_invoice.Page.TitleItalic ? 1 : 0},
            {"in_TitleUnderline", m_invoice.Page.TitleUnderline ? 1 : 0},
            {"in_TitleTextColor", ColorToNum(m_invoice.Page.TitleTextColor)},
            {"in_TitleFillColor", ColorToNum(m_invoice.Page.TitleFillColor)},
            {"in_TitleLineColor", ColorToNum(m_invoice.Page.TitleLineColor)},
            {"in_TitleBackFill", m_invoice.Page.TitleBackFill ? 1 : 0},
            {"in_TitleLineWidth", m_invoice.Page.TitleLineWidth},
            {"in_TitleAlign", m_invoice.Page.TitleAlign},
            {"in_TitleLineSpacing", m_invoice.Page.TitleLineSpacing},
            {"in_PageSetup", QString::fromLatin1(m_invoice.Page.PageSetupString.toUtf8().toBase64())},
            {"in_PageCountType", m_invoice.Page.PageCountType},
            {"in_PrintDateType", m_invoice.Page.PrintDateType},
            {"in_TotalHours", m_invoice.GetTotalHours()},
            {"in_TotalCharges", m_invoice.ChargesBeforePayments()},
            {"in_TotalNet", m_invoice.GetReportTotal(FieldId::Net)},
            {"in_TotalMarkup", m_invoice.GetReportTotal(FieldId::Markup)},
            {"in_TotalWriteoff", m_invoice.GetReportTotal(FieldId::Writeoff)},
            {"in_TotalTax1", m_invoice.GetReportTotal(FieldId::Tax1)},
            {"in_TotalTax2", m_invoice.GetReportTotal(FieldId::Tax2)},
            {"in_TotalTax3", m_invoice.GetReportTotal(FieldId::Tax3)},
        };
        // The columns appended from here on are conditional. One left out is not named in the
        // insert, so the row gets the table's default for it.
        if (m_invoice.DescriptionsSetting == 1)
            record.append({"in_ProjDescriptions", Prefs::StringPrefs(Prefs::kDescriptionTerm)});
        // The five logo columns are written together or not at all. The path is made absolute, so
        // it does not depend on the working folder of the program that reads it.
        if (!m_invoice.Page.LogoFile.isEmpty()) {
            record.append({"in_LogoFile", invoiceSaveFileReference(QFileInfo(m_invoice.Page.LogoFile).absoluteFilePath())});
            record.append({"in_LogoLayer", m_invoice.Page.LogoLayer});
            record.append({"in_LogoLeft", m_invoice.Page.LogoLeft});
            record.append({"in_LogoTop", m_invoice.Page.LogoTop});
            record.append({"in_LogoScale", static_cast<double>(m_invoice.Page.LogoScale)});
        }
        // Unlike the logo, the background is saved only when its file exists at the time of the
        // save; otherwise the invoice is stored without one.
        if (!m_invoice.Page.BackgroundFile.isEmpty() && QFileInfo(m_invoice.Page.BackgroundFile).isFile())
            record.append(
                {"in_BackgroundFile",
                 invoiceSaveFileReference(QFileInfo(m_invoice.Page.BackgroundFile).absoluteFilePath())});

        QStringList columns;
        QStringList marks;
        QVariantList values;
        // The three lists grow by one each per pair, which keeps every mark lined up with its
        // column and value.
        for (const auto& [column, value] : record) {
            columns << QLatin1StringView(column);
            marks << QStringLiteral("?");
            values << value;
        }
        return QMDQuery::execute(&database, "InvoiceStore.SaveInvoiceToDB",
                                 QStringLiteral("INSERT INTO %1.InvoiceTable(%2) VALUES (%3)")
                                     .arg(schema, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                 values);
    });
}

// Writes the group's project row, then its entry lines. A group without lines still gets its
// project row. On a failure the rows already written stay until the surrounding transaction is
// rolled back, so this must not run outside one.
bool InvoiceStore::SaveInvoiceData(const ReportData& group, OBDataBase& database, const QString& schema) const
{
    return Trail("InvoiceStore.SaveInvoiceData", [&] {
        if (!SaveInvoiceProjectInfo(group, database, schema))
            return false;
        // Rows of one group usually share their key list: one statement per
        // run of rows with the same list, prepared once for the run.
        const QList<ReportRow>& rows = group.DataArr();
        // The loop has no step of its own: it moves on by setting first to the end of the run.
        // Five rows of which the first three share their keys give the runs 0 to 3 and 3 to 5, the
        // end not included.
        for (qsizetype first = 0; first < rows.size();) {
            const QStringList& keys = rows.at(first).Keys();
            qsizetype end = first + 1;
            while (end < rows.size() && rows.at(end).Keys() == keys)
                ++end;
            const InvoiceLineStatement statement = invoiceLineStatement(schema, rows.at(first));
            // The rows repeat their dates, hours and amounts: each shown
            // text of a column is put in its stored form once a save. The
            // texts saved as shown (notes, names) are bound as they are.
            std::vector<QHash<QString, QString>*> stored(statement.textIndexes.size(), nullptr);
            // A null entry marks a column saved as shown. The pointers stay good while other keys
            // are added, because an unordered_map never moves its elements; a container that does
            // would leave them dangling.
            for (size_t t = 0; t < stored.size(); ++t)
                if (!statement.asShown[t])
                    stored[t] = &m_storedTexts[keys.at(statement.textIndexes[t])];
            QString spare;
            // n counts from the start of the run, not of the group, hence first + n for the row.
            const bool written = QMDQuery::executeEach(
                &database, "InvoiceStore.SaveInvoiceData", statement.sql, end - first,
                [&](qsizetype n, BoundValues& bind) {
                    const ReportRow& row = rows.at(first + n);
                    // Bound by position: these five values, then the texts in the order of
                    // textIndexes, as the insert names its columns.
                    bind.Int(m_invoice.InvoiceNum).Int(group.JobID).Int(group.gridNum);
                    bind.Int(statement.atrIndex < 0 ? 0 : row.ValueAt(statement.atrIndex).toInt());
                    bind.Int(statement.idIndex < 0 ? 0 : row.ValueAt(statement.idIndex).toLongLong());
                    // The amounts, hours and dates in the form every locale
                    // reads back.
                    for (size_t t = 0; t < statement.textIndexes.size(); ++t) {
                        const int index = statement.textIndexes[t];
                        const QString& shown = textOf(row.ValueAt(index), spare);
                        if (!stored[t]) {
                            bind.Text(shown);
                            continue;
                        }
                        // A text is converted the first time it is met and looked up after that:
                        // 200 lines of the same date cost one conversion. The key goes along with
                        // the text because the same characters may need another form in another
                        // column.
                        auto found = stored[t]->constFind(shown);
                        if (found == stored[t]->cend())
                            found = stored[t]->insert(shown, InvoiceStoredText::StoredFromShown(row.KeyAt(index), shown));
                        bind.Text(*found);
                    }
                });
            if (!written)
                return false;
            first = end;
        }
        return true;
    });
}

bool InvoiceStore::SaveInvoiceProjectInfo(const ReportData& group, OBDataBase& database, const QString& schema) const
{
    return Trail("InvoiceStore.SaveInvoiceProjectInfo", [&] {
        // Success, not failure: a group that suppresses its body field has no project row, and
        // SaveInvoiceData goes on to its lines.
        if (group.SuppressBodyField)
            return true;
        return QMDQuery::execute(
            &database, "InvoiceStore.SaveInvoiceProjectInfo",
            QStringLiteral("INSERT INTO %1.InvoiceProjectTable (inp_InvoiceNum, inp_JobID, inp_GridNum, inp_Client, "
                           "inp_Project, inp_Description, inp_PONum, inp_JobNum, inp_Estimate, inp_Contact, "
                           "inp_Address, inp_Custom, inp_MainBodyFld, inp_BodyFldLbl) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(schema),
            {m_invoice.InvoiceNum, group.JobID, group.gridNum, group.client, group.project, group.ProjectDescription,
             group.PONum, group.jobNum, group.estimate, group.Contact, group.Address, group.custom,
             group.MainBodyFldStr, group.LabelForBodyFld});
    });
}

// Gathers the ids of the billed entries, makes them unique, then stamps them in batches and checks
// each batch by the number of rows changed. An invoice without entries runs no statement and gives
// None. When a later batch fails, the earlier ones are already stamped, and only a rollback by the
// caller takes that back.
InvoiceStore::SaveFailure InvoiceStore::SaveInvoicedEntries(OBDataBase& database) const
{
    return Trail("InvoiceStore.SaveInvoicedEntries", [&] {
        // The entries the invoice bills: a summary invoice's listed ids, or
        // the entry of every line of its projects; each once, in id order.
        std::vector<qint64> ids;
        if (m_invoice.Summarize) {
            ids.assign(m_invoice.SummaryEntryIDs.cbegin(), m_invoice.SummaryEntryIDs.cend());
        } else {
            // This count includes lines skipped below, so it is an upper limit that merely spares
            // the vector from growing.
            size_t lines = 0;
            for (const std::shared_ptr<ReportData>& group : m_invoice.GetInvoiceData())
                lines += group ? static_cast<size_t>(group->DataArr().size()) : 0;
            ids.reserve(lines);
            for (const std::shared_ptr<ReportData>& group : m_invoice.GetInvoiceData()) {
                if (!group || Invoice::IsAddedLine(*group))
                    continue;
                int idIndex = -1;
                const QString* keys = nullptr;
                for (const ReportRow& row : group->DataArr()) {
                    // Rows of one group share their key list: the key is
                    // found again only where the list changes.
                    if (!keys || row.Keys().constData() != keys) {
                        // Compares where the key list is stored, not what it holds. Rows sharing
                        // one list match at once; an equal list stored elsewhere just costs one
                        // more lookup.
                        keys = row.Keys().constData();
                        idIndex = row.IndexOf(QStringLiteral("ID"));
                    }
                    const qint64 id = idIndex < 0 ? 0 : row.ValueAt(idIndex).toLongLong();
                    // Lines without an entry of their own, with an id of 0 or below, have nothing
                    // to stamp.
                    if (id > 0)
                        ids.push_back(id);
                }
            }
        }
        // The order matters: unique drops only neighbours that are equal, so it needs sorted ids.
        // 7, 3, 7, 0 becomes 0, 3, 7, 7, then 0, 3, 7, and at last 3, 7. A repeated id would spoil
        // the check below, since the update changes its row once while the batch counts it twice.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        ids.erase(std::remove(ids.begin(), ids.end(), qint64{0}), ids.end());
        // Only entries not yet billed, or billed on this very number, are
        // stamped; every listed entry must be. A few thousand at a time, so
        // the list the engine reads stays small whatever the invoice's size.
        const QString stamp = QStringLiteral("UPDATE main.DataEntryTable SET de_InvoiceDate = ?, de_InvoiceNumber = ? "
                                             "WHERE de_ID IN (SELECT value FROM json_each(?)) AND "
                                             "(de_InvoiceNumber IS NULL OR de_InvoiceNumber = 0 OR "
                                             "de_InvoiceNumber = ?)");
        // 4500 ids run as batches of 2000, 2000 and 500.
        for (size_t first = 0; first < ids.size(); first += kStampBatch) {
            const std::span<const qint64> batch(ids.data() + first, std::min(kStampBatch, ids.size() - first));
            if (!QMDQuery::execute(&database, "InvoiceStore.SaveInvoicedEntries", stamp,
                                   {m_invoice.InvoiceDateNum, m_invoice.InvoiceNum, QMDQuery::IdList(batch),
                                    m_invoice.InvoiceNum}))
                return SaveFailure::Other;
            // The engine reports the rows changed by the latest statement on this connection, so
            // nothing may run between the update and this line. With three ids, one of them billed
            // on invoice 41 while 42 is saved, two rows change, and 2 against 3 gives
            // EntriesBilled. An entry that no longer exists falls short in the same way.
            if (sqlite3_changes64(database.GetEngineDB()) != static_cast<sqlite3_int64>(batch.size()))
                return SaveFailure::EntriesBilled;
        }
        return SaveFailure::None;
    });
}

// Records where the invoice file lies, once per file, and links the invoice to that record.
// DeleteSavedInvoice relies on these links: it drops a file record only when no other invoice is
// linked to it.
bool InvoiceStore::SaveInvoiceFileInfo(OBDataBase& database) const
{
    return Trail("InvoiceStore.SaveInvoiceFileInfo", [&] {
        static const char* const label = "InvoiceStore.SaveInvoiceFileInfo";
        const QFileInfo invoiceFile(DBOps::gInvoiceFile());
        const QDir dataFolder = QFileInfo(DBOps::gDataFile()).absoluteDir();
        // The path is relative to the data file's folder, so the reference still fits when both
        // files are moved together. With the data file in /a and the invoice file at /a/inv/b, it
        // is "inv/b" before encoding.
        const QString reference =
            QString::fromLatin1(dataFolder.relativeFilePath(invoiceFile.absoluteFilePath()).toUtf8().toBase64());
        // Should several rows hold the same reference, the lowest id is taken, so each save picks
        // the same one.
        const QString findFile = QStringLiteral(
            "SELECT infi_ID FROM main.InvoiceFileIDTable WHERE infi_FileInfo = ? ORDER BY infi_ID LIMIT 1");
        auto found = QMDQuery::selectRows(&database, label, findFile, {reference});
        // Null means the query failed; a file not recorded yet gives an empty result instead,
        // handled next.
        if (!found)
            return false;
        if (found->AtEnd()) {
            // The file's row takes the invoice number as its id, or the next
            // free id when another file's row has that number already.
            if (!QMDQuery::execute(&database, label,
                                   QStringLiteral("INSERT INTO main.InvoiceFileIDTable (infi_ID, infi_FileName, "
                                                  "infi_FileInfo) VALUES (CASE WHEN EXISTS (SELECT 1 FROM "
                                                  "main.InvoiceFileIDTable WHERE infi_ID = ?1) THEN (SELECT "
                                                  "MAX(infi_ID) + 1 FROM main.InvoiceFileIDTable) ELSE ?1 END, ?2, ?3)"),
                                   {m_invoice.InvoiceNum, invoiceFile.fileName(), reference}))
                return false;
            // The statement chose the id itself, so it is read back. With ids 5 and 9 present,
            // invoice 7 gets 7, but invoice 9 gets 10.
            found = QMDQuery::selectRows(&database, label, findFile, {reference});
            if (!found || found->AtEnd())
                return false;
        }
        // OR IGNORE lets a link that the table already holds as unique stand without failing the
        // save.
        return QMDQuery::execute(&database, label,
                                 QStringLiteral("INSERT OR IGNORE INTO main.InvoiceIDMasterTable (inid_FileID, "
                                                "inid_InvoiceID) VALUES (?, ?)"),
                                 {found->Int(0), m_invoice.InvoiceNum});
    });
}
