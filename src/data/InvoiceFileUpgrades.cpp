// The upgrade steps of invoice files, from version 1 to 3. Each runs inside
// the frame of InvoiceDBBase::RunUpgradeStep: a safety copy, then one
// transaction that ends with the new version stamp.
#include "data/InvoiceDBBase.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/QMDQuery.h"
#include "data/TableRebuild.h"

#include <QList>
#include <optional>
#include <utility>

namespace {

// Every rebuild in these steps uses this one name, so two rebuilds cannot overlap. It is also the
// table that RecoverInterruptedRebuild looks in for rows left behind, so both places have to keep
// the same name.
const QString kWorkTable = QStringLiteral("tempDataEntryTable");

// What an invoice shows of a project and its client, read from the main data
// file as it stands at upgrade time.
struct ProjectBlock {
    QString client;
    QString project;
    QString description;
    QString poNum;
    QString jobNum;
    double estimate = 0;
    QString contact;
    QString company;
    QString address;
    QString custom;
};

// A NULL column comes out as an empty text, so the callers need no NULL test of their own.
// Trimming takes tabs and line ends off both ends as well as spaces, which the joined address
// below relies on.
QString trimmedText(const QVariant& value)
{
    return value.toString().trimmed();
}

// The active project with the job id and its client; nothing when no data
// file is open, no active project has the id, or its name is empty. A client
// that cannot be found leaves the client's texts empty.
std::optional<ProjectBlock> findProject(qint64 jobID)
{
    // This is the main data file, a different database from the invoice file being upgraded. The
    // reads here are therefore outside the step's transaction, and nothing is written to that
    // file.
    OBDataBase* data = DBOps::DataDB();
    if (!data)
        return std::nullopt;
    const QString label = QStringLiteral("InvoiceDBBase.UpdateInvoiceTo1Point5");
    auto project = QMDQuery::selectRows(data, label,
                                        QStringLiteral("SELECT pr_Name, pr_Description, pr_JobNum, pr_Estimate, "
                                                       "pr_CustomData, pr_PONum, pr_Client FROM ProjectTable "
                                                       "WHERE pr_ID = ?"),
                                        {jobID});
    // The order of the tests matters: the name is read only once the query is known to have worked
    // and to have returned a row.
    if (!project || project->AtEnd() || project->Field(QStringLiteral("pr_Name")).toString().isEmpty())
        return std::nullopt;
    ProjectBlock block;
    block.project = trimmedText(project->Field(QStringLiteral("pr_Name")));
    block.description = trimmedText(project->Field(QStringLiteral("pr_Description")));
    block.jobNum = trimmedText(project->Field(QStringLiteral("pr_JobNum")));
    // Stored as the invoice shows it: to the cent, as money rounds.
    block.estimate = Utilities::QMRound(project->Field(QStringLiteral("pr_Estimate")).toDouble());
    block.custom = trimmedText(project->Field(QStringLiteral("pr_CustomData")));
    block.poNum = trimmedText(project->Field(QStringLiteral("pr_PONum")));

    // pr_Client holds the client's id. A NULL or non-numeric value turns into 0 through
    // toLongLong, and the lookup then runs for id 0 like any other.
    auto client = QMDQuery::selectRows(data, label,
                                       QStringLiteral("SELECT cl_Name, cl_Contact, cl_Company, cl_Address1, "
                                                      "cl_Address2, cl_City, cl_State, cl_Zip, cl_Country FROM "
                                                      "ClientTable WHERE cl_ID = ?"),
                                       {project->Field(QStringLiteral("pr_Client")).toLongLong()});
    // A failed client query is handled like a client that is not there: the block keeps its
    // project texts and is still returned, so the invoice does not lose the project as well.
    if (client && !client->AtEnd() && !client->Field(QStringLiteral("cl_Name")).toString().isEmpty()) {
        // Returns the text untrimmed; trimming is left to the finished value, so that the address
        // is trimmed once as a whole and not part by part.
        const auto field = [&](const char* name) { return client->Field(QString::fromUtf8(name)).toString(); };
        block.client = trimmedText(field("cl_Name"));
        block.contact = trimmedText(field("cl_Contact"));
        block.company = trimmedText(field("cl_Company"));
        // The address on one line, as the client record flattens it with
        // its company.
        const QString tab = QStringLiteral("\t");
        // Empty parts in the middle keep their tab, while those at either end vanish with the
        // trim. With company "Acme", address "1 Main St", no second line, "Springfield", "IL",
        // "62701" and no country, the result is Acme, tab, 1 Main St, two tabs, Springfield, tab,
        // IL, space, tab, 62701. The tab before the empty country is cut off. When all parts are
        // empty, only blanks and tabs remain and the address becomes empty.
        block.address = trimmedText(field("cl_Company") + tab + field("cl_Address1") + tab + field("cl_Address2") + tab
                             + field("cl_City") + tab + field("cl_State") + QStringLiteral(" ") + tab
                             + field("cl_Zip") + tab + field("cl_Country"));
    }
    return block;
}

} // namespace

// Compares the column names of the table as it stands with those of the current specification, and
// rebuilds only if the specification has a name that the table lacks. A column that only the old
// table has does not cause a rebuild. A second call after a successful one finds nothing lacking
// and changes nothing, which lets several upgrade steps call this for the same table.
bool InvoiceDBBase::RebuildWhenShort(const QString& table, const QMap<QString, QString>& added,
                                     const QString& fallback, QStringList* missing)
{
    return Trail("InvoiceDBBase.RebuildWhenShort", [&] {
        const QString spec = DBOps::GetTableSpecs(table);
        const QStringList old = ColumnNames(table);
        // An empty column list means the table is not there. This returns before `missing` is set,
        // so the caller's list keeps whatever it held.
        if (old.isEmpty() || spec.isEmpty())
            return false;
        QStringList lacking;
        // Column names in SQL do not depend on case. An exact comparison would report a column
        // spelled in another case as lacking and have its rows filled with a constant instead of
        // their data.
        for (const QString& column : TableRebuild::SpecColumns(spec)) {
            if (!old.contains(column, Qt::CaseInsensitive))
                lacking << column;
        }
        // Set before both of the returns below: the caller gets an empty list when the table was
        // complete, and the names of the new columns when it was rebuilt.
        if (missing)
            *missing = lacking;
        if (lacking.isEmpty())
            return true;
        // Only lacking columns go into the map, so an entry of `added` for a column the table
        // already has is ignored and its stored values survive. The values are SQL text: a string
        // constant brings its own quotes, as in '0.00', while 1 and NULL stand bare. If
        // int_GridNum and one column not named in `added` are lacking, the first gets 1 and the
        // second gets the fallback.
        QMap<QString, QString> expressions;
        for (const QString& column : lacking)
            expressions.insert(column, added.value(column, fallback));
        return TableRebuild::Rebuild(*this, table, spec, kWorkTable, expressions);
    });
}

// Needs ind_TypeCode to exist already, so callers run it after the rebuild that adds the column.
// It opens no transaction itself: on false the first update may already have been made, and the
// caller has to fail its step so that the rollback takes it back. Lines with neither label keep
// the type code they have.
bool InvoiceDBBase::MarkLineTypes()
{
    return Trail("InvoiceDBBase.MarkLineTypes", [&] {
        // The labels are compared exactly: the lines carry the label as it
        // was when the invoice was saved.
        const std::pair<Prefs::StringPref, EntryType> kinds[] = {{Prefs::kPaymentLabel, EntryType::Payment},
                                                                  {Prefs::kAdjustmentLabel, EntryType::Adjustment}};
        // Payments are marked first and adjustments second, so if both labels are the same text,
        // the matching lines end up as adjustments.
        for (const auto& [labelPref, type] : kinds) {
            const QString lineLabel = Prefs::StringPrefs(labelPref);
            if (lineLabel.isEmpty())
                continue; // an empty label would mark every line without a category
            // The label is bound as a value and not built into the statement, so an apostrophe in
            // it needs no escaping.
            if (!Execute(QStringLiteral("UPDATE InvoiceDataTable SET ind_TypeCode = ? WHERE ind_Category = ?"),
                         {StoredNumber(type), lineLabel}))
                return false;
        }
        return true;
    });
}

bool InvoiceDBBase::UpdateInvoiceTo1Point1(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point1";
    return Trail(label, [&] {
        // The target is the version that the frame stamps after the body succeeds. The ladder
        // picks the next step by the stored version, so this number has to match a version that
        // UpdateInvoiceVersion knows.
        return RunUpgradeStep(label, file, 1.1, [&] {
            // No invoice of a version-1 file is hidden.
            const bool rebuilt = TableRebuild::Rebuild(*this, QStringLiteral("InvoiceTable"),
                                                       DBOps::GetTableSpecs(QStringLiteral("InvoiceTable")),
                                                       kWorkTable, {{QStringLiteral("in_Hide"), QStringLiteral("0")}});
            return rebuilt ? StepEnd::Done : StepEnd::Failed;
        });
    });
}

// Changes the file in two places, the columns of InvoiceTable and the table InvoiceFileDataTable.
// Both are in the step's transaction, so when the second cannot be created the rebuild is undone
// too.
bool InvoiceDBBase::UpdateInvoiceTo1Point2(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point2";
    return Trail(label, [&] {
        return RunUpgradeStep(label, file, 1.2, [&] {
            // The layout settings that version 1.2 brings, as a new invoice
            // of that version had them.
            const QMap<QString, QString> layout = {
                {QStringLiteral("in_Version"), QStringLiteral("0")},
                {QStringLiteral("in_ProjectNames"), QStringLiteral("''")},
                {QStringLiteral("in_ProjDescriptions"), QStringLiteral("''")},
                {QStringLiteral("in_ProjIdentifierLabel"), QStringLiteral("''")},
                {QStringLiteral("in_ShowHeaderLine"), QStringLiteral("'true'")},
                {QStringLiteral("in_HeaderLineWidth"), QStringLiteral("1")},
                {QStringLiteral("in_HeaderLineColor"), QStringLiteral("0")},
                {QStringLiteral("in_FirstGroupOffset"), QStringLiteral("12")},
                {QStringLiteral("in_InterProjectOffset"), QStringLiteral("30")},
                {QStringLiteral("in_TitleTextColor"), QStringLiteral("0")},
                {QStringLiteral("in_TitleFillColor"), QStringLiteral("0")},
                {QStringLiteral("in_TitleBackFill"), QStringLiteral("'false'")},
                {QStringLiteral("in_DrawInfo"), QStringLiteral("''")},
                {QStringLiteral("in_TitleLineWidth"), QStringLiteral("1")},
                {QStringLiteral("in_TitleLineColor"), QStringLiteral("0")},
                {QStringLiteral("in_TitleWidth"), QStringLiteral("0")},
                {QStringLiteral("in_TitleHeight"), QStringLiteral("0")},
                {QStringLiteral("in_TitleAlign"), QStringLiteral("0")},
                {QStringLiteral("in_TitleLineSpacing"), QStringLiteral("0")},
            };
            // The map's values go into the statement as SQL constants. That is why 'true', 'false'
            // and the empty text are written with quotes inside the string, and the widths,
            // offsets and colors without.
            if (!TableRebuild::Rebuild(*this, QStringLiteral("InvoiceTable"),
                                       DBOps::GetTableSpecs(QStringLiteral("InvoiceTable")), kWorkTable, layout))
                return StepEnd::Failed;
            // A version table that exists already stays as it is.
            if (!Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS InvoiceFileDataTable (")
                         + DBOps::GetTableSpecs(QStringLiteral("InvoiceFileDataTable")) + QStringLiteral(")")))
                return StepEnd::Failed;
            return StepEnd::Done;
        });
    });
}

// Converts stored text and leaves the table's columns as they are.
bool InvoiceDBBase::UpdateInvoiceTo1Point3(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point3";
    return Trail(label, [&] {
        return RunUpgradeStep(label, file, 1.3, [&] {
            auto rows = QMDQuery::selectRows(
                this, label, QStringLiteral("SELECT in_ID, in_FieldInfo, in_ColumnInfo FROM InvoiceTable"));
            // Without the rows nothing can be converted. Going on would stamp the file 1.3 with
            // its CR characters still in place, and no later step here converts them.
            if (!rows)
                return StepEnd::Failed;
            // The layout texts of older files end their lines with CR; from
            // this version on they hold the character 7 in its place.
            const auto converted = [](const QVariant& value) {
                // A NULL layout stays NULL; going through toString would turn it into a text.
                if (value.isNull())
                    return value;
                QString layout = value.toString();
                // One character replaces one character, so lengths and positions hold: "Date", CR,
                // "Hours", CR has 11 characters before and after. A text without CR comes back
                // unchanged, so converting twice does no harm.
                layout.replace(QLatin1Char('\r'), QChar(7));
                return QVariant(layout);
            };
            for (const QVariantList& row : rows->Rows()) {
                const QVariant id = row.value(0);
                QMDQuery::execute(this, label,
                                  QStringLiteral("UPDATE InvoiceTable SET in_FieldInfo = ? WHERE in_ID = ?"),
                                  {converted(row.value(1)), id});
                QMDQuery::execute(this, label,
                                  QStringLiteral("UPDATE InvoiceTable SET in_ColumnInfo = ? WHERE in_ID = ?"),
                                  {converted(row.value(2)), id});
            }
            return StepEnd::Done;
        });
    });
}

bool InvoiceDBBase::UpdateInvoiceTo1Point4(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point4";
    return Trail(label, [&] { return RunUpgradeStep(label, file, 1.4, [] { return StepEnd::Done; }); });
}

// Copies what the invoices show of their projects and clients out of the main data file into the
// invoice file itself. The result depends on the data file that is open during the upgrade.
bool InvoiceDBBase::UpdateInvoiceTo1Point5(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point5";
    return Trail(label, [&] {
        return RunUpgradeStep(label, file, 1.5, [&] {
            const QString stepLabel = QString::fromUtf8(label);
            // There is no IF NOT EXISTS here: a table of this name that is already present fails
            // the step, so the inserts below start from an empty table.
            if (!Execute(QStringLiteral("CREATE TABLE InvoiceProjectTable (")
                         + DBOps::GetTableSpecs(QStringLiteral("InvoiceProjectTable")) + QStringLiteral(")")))
                return StepEnd::Failed;

            QList<qint64> invoices;
            auto numbers = QMDQuery::selectRows(this, stepLabel,
                                                QStringLiteral("SELECT DISTINCT ind_InvoiceNum FROM InvoiceDataTable"));
            if (numbers) {
                for (const QVariantList& row : numbers->Rows())
                    invoices << row.value(0).toLongLong();
            }
            // With no invoice lines there is nothing to copy. The new table stays, empty, and the
            // version is stamped; DoneEarly leaves the safety copy beside the file.
            if (invoices.isEmpty())
                return StepEnd::DoneEarly;

            // One block per project billed on an invoice, however many lines
            // it has there.
            for (const qint64 invoice : invoices) {
                // The condition on ind_JobID leaves out lines that belong to no project, including
                // those where it is NULL. An invoice with five lines for the jobs 3, 3, 3, 7 and 0
                // gets two blocks, for 3 and 7.
                auto jobs = QMDQuery::selectRows(this, stepLabel,
                                                 QStringLiteral("SELECT DISTINCT ind_JobID FROM InvoiceDataTable "
                                                                "WHERE ind_InvoiceNum = ? AND ind_JobID > 0"),
                                                 {invoice});
                if (!jobs)
                    continue;
                for (const QVariantList& row : jobs->Rows()) {
                    const qint64 jobID = row.value(0).toLongLong();
                    // The lookup is made per invoice, so a project billed on two invoices gets a
                    // row for each of them. A project that is not found simply leaves the invoice
                    // without that block.
                    const auto block = findProject(jobID);
                    if (!block)
                        continue;
                    // A row that cannot be written is left out; the others
                    // still make the invoice whole.
                    QMDQuery::execute(this, stepLabel,
                                      QStringLiteral("INSERT INTO InvoiceProjectTable (inp_InvoiceNum, inp_JobID, "
                                                     "inp_Client, inp_Project, inp_Description, inp_PONum, inp_JobNum, "
                                                     "inp_Estimate, inp_Contact, inp_Company, inp_Address, inp_Custom) "
                                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      {invoice, jobID, block->client, block->project, block->description, block->poNum,
                                       block->jobNum, block->estimate, block->contact, block->company, block->address,
                                       block->custom});
                }
            }
            return StepEnd::Done;
        });
    });
}

// Brings four tables to the current column lists, not to those of version 1.6. Later steps may
// therefore find their columns present already and have to cope with that.
bool InvoiceDBBase::UpdateInvoiceTo1Point6(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point6";
    return Trail(label, [&] {
        return RunUpgradeStep(label, file, 1.6, [&] {
            const QString null = QStringLiteral("NULL");
            // Existing totals all go to grid 1 and block 1. int_TypeStr is a text column value,
            // hence the quoted '0.00'; any other lacking column becomes NULL.
            if (!RebuildWhenShort(QStringLiteral("InvoiceTotalsTable"),
                                  {{QStringLiteral("int_Label"), QStringLiteral("''")},
                                   {QStringLiteral("int_GridNum"), QStringLiteral("1")},
                                   {QStringLiteral("int_BlockNum"), QStringLiteral("1")},
                                   {QStringLiteral("int_TypeStr"), QStringLiteral("'0.00'")}},
                                  null))
                return StepEnd::Failed;
            // The fallback here is the empty text, while the step to 1.8 uses 0 for the same
            // table. Whichever step first finds a column lacking decides its value.
            if (!RebuildWhenShort(QStringLiteral("InvoiceTable"), {}, QStringLiteral("''")))
                return StepEnd::Failed;
            if (!RebuildWhenShort(QStringLiteral("InvoiceProjectTable"),
                                  {{QStringLiteral("inp_MainBodyFld"), QStringLiteral("''")},
                                   {QStringLiteral("inp_BodyFldLbl"), QStringLiteral("''")},
                                   {QStringLiteral("inp_GridNum"), QStringLiteral("1")}},
                                  null))
                return StepEnd::Failed;
            // Receives the columns that the rebuild had to add. It has to be asked for here,
            // because afterwards the table no longer shows whether ind_TypeCode is new. Types that
            // were stored before the step are not marked again.
            QStringList lineColumns;
            if (!RebuildWhenShort(QStringLiteral("InvoiceDataTable"), {}, QStringLiteral("0"), &lineColumns))
                return StepEnd::Failed;
            // The line type arrives here with the current column list, so the
            // step to 3 will find it present: mark payments and adjustments
            // now, as that step would have.
            if (lineColumns.contains(QStringLiteral("ind_TypeCode"), Qt::CaseInsensitive) && !MarkLineTypes())
                return StepEnd::Failed;
            return StepEnd::Done;
        });
    });
}

// Follows the step to 1.6 directly; there is no step to 1.7. A file that came through 1.6 in the
// same run already has the full InvoiceTable, so RebuildWhenShort returns true at once and only
// the stamp is new. A file that was stored at 1.6 and lacks columns gets them here, filled with 0.
bool InvoiceDBBase::UpdateInvoiceTo1Point8(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo1Point8";
    return Trail(label, [&] {
        return RunUpgradeStep(label, file, 1.8, [&] {
            return RebuildWhenShort(QStringLiteral("InvoiceTable"), {}, QStringLiteral("0")) ? StepEnd::Done
                                                                                                   : StepEnd::Failed;
        });
    });
}

// Adds its columns with ALTER TABLE, without copying any rows. No default is given, so existing
// invoices hold NULL in both, and code that reads them has to expect that.
bool InvoiceDBBase::UpdateInvoiceTo2(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo2";
    return Trail(label, [&] {
        return RunUpgradeStep(label, file, 2, [&] {
            const QStringList columns = ColumnNames(QStringLiteral("InvoiceTable"));
            // No columns means no InvoiceTable. This has to be told apart from a table that merely
            // lacks the two columns, since there is nothing to alter.
            if (columns.isEmpty())
                return StepEnd::Failed;
            const bool hasLabels = columns.contains(QStringLiteral("in_IncludeColumnLabels"), Qt::CaseInsensitive);
            const bool hasColor = columns.contains(QStringLiteral("in_ColumnLabelTextColor"), Qt::CaseInsensitive);
            // Happens when an earlier rebuild already brought both columns. The file is stamped as
            // version 2 and its safety copy stays.
            if (hasLabels && hasColor)
                return StepEnd::DoneEarly;
            // Each column is added only when missing, so a file that has one
            // of them still gets the other.
            if (!hasLabels
                && !Execute(QStringLiteral("ALTER TABLE InvoiceTable ADD COLUMN in_IncludeColumnLabels Boolean")))
                return StepEnd::Failed;
            if (!hasColor
                && !Execute(QStringLiteral("ALTER TABLE InvoiceTable ADD COLUMN in_ColumnLabelTextColor Double")))
                return StepEnd::Failed;
            return StepEnd::Done;
        });
    });
}

// Takes one of two ways, depending on whether ind_TypeCode exists. A missing InvoiceDataTable
// gives an empty column list, so it goes through the frame, where RebuildWhenShort returns false
// and the step fails.
bool InvoiceDBBase::UpdateInvoiceTo3(const QString& file)
{
    static const char* const label = "InvoiceDBBase.UpdateInvoiceTo3";
    return Trail(label, [&] {
        // A file whose lines already carry their type needs only the stamp:
        // no copy, no status.
        if (ColumnNames(QStringLiteral("InvoiceDataTable")).contains(QStringLiteral("ind_TypeCode"), Qt::CaseInsensitive))
            return SetInvoiceVersion(this, 3);
        return RunUpgradeStep(label, file, 3, [&] {
            // Lines start with type 0, and the marking below then changes payments and
            // adjustments. Any other lacking column gets NULL here, whereas the step to 1.6 fills
            // this table with 0.
            if (!RebuildWhenShort(QStringLiteral("InvoiceDataTable"),
                                  {{QStringLiteral("ind_TypeCode"), QStringLiteral("0")}}, QStringLiteral("NULL")))
                return StepEnd::Failed;
            // The rebuild and the marking must succeed or fail together. If the new column stayed
            // after a failed marking, the next attempt would find ind_TypeCode, take the short way
            // above and stamp version 3 with payments and adjustments still at 0.
            return MarkLineTypes() ? StepEnd::Done : StepEnd::Failed;
        });
    });
}
