#include "data/DBOps.h"

#include "core/Trail.h"
#include "data/OBDataBase.h"

#include <QStringList>
#include <array>
#include <vector>

namespace {

// One table's layout: its columns in order, each "name declaration", and the
// table constraint, if any. This list is the one place the schema lives; new
// files and the upgrade steps that rebuild tables both take it from here.
struct TableLayout {
    const char* table;
    std::vector<const char*> columns;
    const char* constraint;
    // Made only when a feature first needs it, so a file may lack it.
    bool optional = false;
};

const std::array<TableLayout, 20>& layouts()
{
    static const std::array<TableLayout, 20> all{{
        // Main data file, the tables a new file is created with.
        {"BillCatTable",
         {"bc_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "bc_MarkupPct Integer", "bc_MarkupName Text",
          "bc_NoRate Boolean", "bc_RetainerDefault Boolean", "bc_Name Text NOT NULL", "bc_Alias Text NOT NULL",
          "bc_Rate Double NOT NULL", "bc_Taxable1 Boolean", "bc_Taxable2 Boolean", "bc_Taxable3 Boolean",
          "bc_Type Integer NOT NULL", "bc_ExtrnRef Text", "bc_LEDESType Text", "bc_Exclude Boolean", "bc_Account"},
         "UNIQUE (bc_Name)"},
        {"ProjectTable",
         {"pr_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "pr_Client Integer NOT NULL", "pr_CustomData Text",
          "pr_Estimate Double", "pr_JobNum Text NOT NULL", "pr_Name Text NOT NULL", "pr_PONum Text",
          "pr_BillRate Double", "pr_Description Text", "pr_Archive Boolean", "pr_ExtrnRef Text", "pr_Launcher Text",
          "pr_Exclude Boolean"},
         nullptr},
        {"ClientTable",
         {"cl_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "cl_Address1 Text", "cl_Address2 Text",
          "cl_BillRate Double", "cl_Calendar Text", "cl_City Text", "cl_Code Text", "cl_Company Text",
          "cl_Contact Text", "cl_Country Text", "cl_Email Text", "cl_Name Text NOT NULL", "cl_State Text",
          "cl_Phone Text", "cl_Zip Text", "cl_ExtrnRef Text", "cl_Exclude Boolean"},
         "UNIQUE (cl_Name)"},
        {"MarkupTable",
         {"mu_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "mu_Name Text NOT NULL", "mu_Percentage Double NOT NULL",
          "mu_Exclude"},
         "UNIQUE (mu_Name)"},
        {"GlossaryTable",
         {"gl_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "gl_Name Text NOT NULL", "gl_Expanded Text NOT NULL"},
         "UNIQUE (gl_ID)"},
        {"UserTable",
         {"us_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "us_Name Text NOT NULL", "us_ExtrnRef Text",
          "us_FirstName Text", "us_LastName Text", "us_LEDESRole Text", "us_Exclude Boolean"},
         "UNIQUE (us_Name)"},
        {"DataEntryTable",
         {"de_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "de_JobID Integer NOT NULL", "de_Client Integer NOT NULL",
          "de_Category Integer NOT NULL", "de_BillingRate Double NOT NULL", "de_Charges Double",
          "de_EntryDate Integer NOT NULL", "de_ElapsedSecs Double", "de_EntryTotal Double NOT NULL",
          "de_Timekeeper Integer NOT NULL", "de_HasMark Boolean", "de_ApplyToRetainer Boolean",
          "de_iCalImport Boolean", "de_HasTax1 Boolean", "de_HasTax2 Boolean", "de_HasTax3 Boolean",
          "de_MarkupName Text", "de_MarkupAmt Double", "de_Note Text", "de_Hours Double", "de_Tax1 Double",
          "de_Tax2 Double", "de_Tax3 Double", "de_StartTime Double", "de_EndTime Double",
          "de_WriteoffAmount Double", "de_ImportID Text", "de_InvoiceNumber Integer", "de_InvoiceDate Integer",
          "de_EntryID Text", "de_extraData Text", "de_Exported Boolean", "de_Type Integer NOT NULL",
          "de_InitialID Integer", "de_Archived Boolean"},
         nullptr},
        {"InvoiceIDMasterTable",
         {"inid_ID Integer PRIMARY KEY NOT NULL", "inid_FileID Integer NOT NULL", "inid_InvoiceID Integer NOT NULL"},
         nullptr},
        {"InvoiceFileIDTable",
         {"infi_ID Integer PRIMARY KEY NOT NULL", "infi_FileName Text NOT NULL", "infi_FileInfo Text NOT NULL"},
         nullptr},
        {"FileInfoDataTable", {"fi_Version Double NOT NULL", "fi_FileIdentifier Double", "fi_BusinessInfo Text"},
         nullptr},
        {"TaskTable",
         {"tsk_id Integer PRIMARY KEY NOT NULL", "tsk_EntryID Integer NOT NULL", "tsk_SaveSecs Double NOT NULL UNIQUE",
          "tsk_Task Text"},
         nullptr},
        {"BillingRates",
         {"brt_id Integer PRIMARY KEY NOT NULL", "brt_userID Integer NOT NULL", "brt_clientID Integer NOT NULL",
          "brt_categoryID Integer NOT NULL", "brt_rate Double", "brt_isDefault Boolean"},
         nullptr},
        {"LEDESInfoTable", {"le_LastSerialNum Integer"}, nullptr},
        {"ExcludedCategoriesTable", {"exc_CategoryName Text"}, nullptr},

        // Main data file, tables of older files and of the daily log.
        {"ArchiveTable",
         {"ar_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "ar_Client Integer NOT NULL", "ar_CustomData Text",
          "ar_Estimate Double", "ar_JobNum Text NOT NULL", "ar_Name Text NOT NULL", "ar_PONum Text",
          "ar_BillRate Double", "ar_Description Text", "ar_Archive Boolean", "ar_ExtrnRef Text", "ar_Launcher Text"},
         nullptr},
        {"UserRateTable",
         {"ur_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "ur_UserID Integer NOT NULL", "ur_CatID Integer NOT NULL",
          "ur_AllowUse Boolean", "ur_Rate Double NOT NULL"},
         nullptr, true},
        {"PostedDatesTable",
         {"pd_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "pd_Date Integer unique", "pd_UserID Integer NOT NULL"},
         nullptr, true},
        {"DLItemsTable", {"dli_ID Integer", "dli_Name Text", "dli_Disabled Boolean", "dli_Date Integer"}, nullptr, true},
        {"DLEntriesTable",
         {"dle_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "dle_InitialID Integer", "dle_JobID Integer NOT NULL",
          "dle_Client Integer NOT NULL", "dle_Category Integer NOT NULL", "dle_BillingRate Double NOT NULL",
          "dle_Charges Double", "dle_EntryDate Integer NOT NULL", "dle_ElapsedSecs Double",
          "dle_EntryTotal Double NOT NULL", "dle_Timekeeper Integer NOT NULL", "dle_HasMark Boolean",
          "dle_ApplyToRetainer Boolean", "dle_iCalImport Boolean", "dle_HasTax1 Boolean", "dle_HasTax2 Boolean",
          "dle_HasTax3 Boolean", "dle_MarkupName Text", "dle_MarkupAmt Double", "dle_Note Text", "dle_Hours Double",
          "dle_Tax1 Double", "dle_Tax2 Double", "dle_Tax3 Double", "dle_StartTime Double", "dle_EndTime Double",
          "dle_WriteoffAmount Double", "dle_StartSecs Double", "dle_Type Integer NOT NULL", "dle_IsTiming Boolean",
          "dle_SortOrder Integer"},
         nullptr, true},
        {"DefaultDLEntries",
         {"df_ID Integer PRIMARY KEY NOT NULL", "df_Category Integer NOT NULL", "df_JobID Integer NOT NULL",
          "df_Type Integer NOT NULL", "df_Note Text", "df_MarkupName Text", "df_HasTax1 Boolean", "df_HasTax2 Boolean",
          "df_HasTax3 Boolean", "df_EntryDate Integer", "df_BillingRate Double", "df_Charges Double",
          "df_ElapsedSecs Double", "df_Timekeeper Integer", "df_HasMark Boolean", "df_ApplyToRetainer Boolean",
          "df_MarkupAmt Double", "df_Hours Double", "df_Tax1 Double", "df_Tax2 Double", "df_Tax3 Double",
          "df_StartTime Double", "df_EndTime Double", "df_WriteoffAmount Double"},
         nullptr, true},
    }};
    return all;
}

// The invoice file's tables, kept apart only to keep the array sizes honest.
const std::array<TableLayout, 5>& invoiceLayouts()
{
    static const std::array<TableLayout, 5> all{{
        {"InvoiceDataTable",
         {"ind_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "ind_EntryID Integer NOT NULL",
          "ind_JobID Integer NOT NULL", "ind_InvoiceNum Integer NOT NULL", "ind_GridNum Integer NOT NULL",
          "ind_Date Text", "ind_Category Text", "ind_Note Text", "ind_Hours Text", "ind_Rate Text", "ind_Net Text",
          "ind_Markup Text", "ind_Tax1 Text", "ind_Tax2 Text", "ind_Tax3 Text", "ind_Writeoff Text", "ind_Total Text",
          "ind_ATR Boolean", "ind_TypeCode Integer", "ind_Timekeeper Integer"},
         nullptr},
        {"InvoiceTable",
         {"in_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "in_Date Integer NOT NULL", "in_Number Integer NOT NULL",
          "in_Version Integer", "in_Description Text", "in_ProjectNames Text", "in_ProjDescriptions Text",
          "in_ProjIdentifierLabel Text", "in_TotalLabel Text", "in_Hide Boolean", "in_Client Integer NOT NULL",
          "in_Balance Double NOT NULL", "in_HeaderHeight Integer NOT NULL", "in_FooterHeight Integer NOT NULL",
          "in_ShowHeaderLine Boolean", "in_HeaderLineWidth Integer", "in_HeaderLineColor Double",
          "in_FirstGroupOffset Integer", "in_InterProjectOffset Integer", "in_ColumnTextLeading Integer",
          "in_BodyLabelLeft Integer", "in_PageCountType Integer", "in_PrintDateType Integer", "in_LeftMargin Integer",
          "in_FieldInfo Text NOT NULL", "in_ColumnInfo Text NOT NULL", "in_DrawInfo Text", "in_Title Text",
          "in_TitleFont Text", "in_TitleSize Integer", "in_TitleLeft Integer", "in_TitleTop Integer",
          "in_TitleBold Boolean", "in_TitleItalic Boolean", "in_TitleTextColor Double", "in_TitleFillColor Double",
          "in_TitleBackFill Boolean", "in_TitleUnderline Boolean", "in_TitleLineWidth Integer",
          "in_TitleLineColor Double", "in_TitleWidth Integer", "in_TitleHeight Integer", "in_TitleAlign Integer",
          "in_TitleLineSpacing Integer", "in_LogoFile Text", "in_LogoLeft Integer", "in_LogoTop Integer",
          "in_LogoLayer Integer", "in_LogoScale Double", "in_PageSetup Text", "in_ShowLabels Boolean",
          "in_TextFont Text", "in_FontSize Integer", "in_TotalHours Double", "in_TotalCharges Double",
          "in_TotalNet Double", "in_TotalMarkup Double", "in_TotalWriteoff Double", "in_TotalTax1 Double",
          "in_TotalTax2 Double", "in_TotalTax3 Double", "in_BackgroundFile Text", "in_AmountDueLocation Integer",
          "in_IncludeColumnLabels Boolean", "in_ColumnLabelTextColor Double"},
         nullptr},
        {"InvoiceTotalsTable",
         {"int_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "int_InvoiceNumber Integer NOT NULL",
          "int_JobID Integer NOT NULL", "int_HoursTotal Double", "int_NetTotal Double", "int_MarkupTotal Double",
          "int_Tax1Total Double", "int_Tax2Total Double", "int_Tax3Total Double", "int_WriteoffsTotal Double",
          "int_ProjectTotal Double", "int_Label Text", "int_GridNum Integer", "int_BlockNum Integer",
          "int_TypeStr Text"},
         nullptr},
        {"InvoiceProjectTable",
         {"inp_ID Integer PRIMARY KEY AUTOINCREMENT NOT NULL", "inp_InvoiceNum Integer", "inp_JobID Integer",
          "inp_Client Text", "inp_Project Text", "inp_Description Text", "inp_PONum Text", "inp_JobNum Text",
          "inp_Estimate Double", "inp_Contact Text", "inp_Company Text", "inp_Address Text", "inp_Custom Text",
          "inp_MainBodyFld Text", "inp_BodyFldLbl Text", "inp_GridNum Integer"},
         nullptr},
        {"InvoiceFileDataTable", {"fi_Version Double NOT NULL", "fi_FileIdentifier Double"}, nullptr},
    }};
    return all;
}

QString joined(const TableLayout& layout)
{
    QStringList parts;
    for (const char* column : layout.columns)
        parts << QString::fromLatin1(column);
    if (layout.constraint)
        parts << QString::fromLatin1(layout.constraint);
    return parts.join(QStringLiteral(", "));
}

// Table names are matched without regard to letter case, as SQLite matches them.
template <typename Layouts>
bool find(const Layouts& list, const QString& table, QString& spec)
{
    for (const TableLayout& layout : list) {
        if (QString::compare(table, QLatin1String(layout.table), Qt::CaseInsensitive) == 0) {
            spec = joined(layout);
            return true;
        }
    }
    return false;
}

} // namespace

namespace DBOps {

QString GetTableSpecs(const QString& table)
{
    return Trail("DBOps.GetTableSpecs", [&] {
        QString spec;
        if (table.isEmpty())
            return spec;
        if (!find(layouts(), table, spec))
            find(invoiceLayouts(), table, spec);
        return spec;
    });
}

QStringList SchemaTables(SchemaFile file, bool withOptional)
{
    QStringList tables;
    const auto collect = [&](const auto& list) {
        for (const TableLayout& layout : list) {
            if (withOptional || !layout.optional)
                tables << QString::fromLatin1(layout.table);
        }
    };
    if (file == SchemaFile::Data)
        collect(layouts());
    else
        collect(invoiceLayouts());
    return tables;
}

bool VerifyTable(const QString& table, OBDataBase* database, bool retry)
{
    return Trail("DBOps.VerifyTable", [&] {
        if (!database || table.isEmpty())
            return false;
        // The probe reads no rows: only whether the table can be queried matters.
        const QString quoted = QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                               QLatin1Char('"');
        const bool present = database->DBSelect(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted)) != nullptr;
        if (!present && !retry) {
            const QString spec = GetTableSpecs(table);
            // A name without a column list cannot be created; the probe's
            // failure stays the error state the caller sees.
            if (spec.isEmpty())
                return false;
            database->DBExecute(QStringLiteral("CREATE TABLE %1(%2)").arg(table, spec));
            // A failed creation keeps its own error for the caller's log.
            if (database->Error())
                return false;
            return VerifyTable(table, database, true);
        }
        return present && !database->Error();
    });
}

} // namespace DBOps
