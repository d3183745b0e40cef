// Printed invoices, Quick Invoices and LEDES files made one after another,
// with a LEDES export that fails and one that finds nothing to write
// between them, in a new data file and in one of an older version: the
// numbers both files keep, read with SQLite itself, make one sequence with
// no number twice and none left out.

#include "InvoiceItemsFixture.h"

#include "app/InvoiceNumbers.h"
#include "core/FileChooser.h"
#include "data/ClientListing.h"
#include "invoices/InvoiceStore.h"
#include "invoices/QuickInvoice.h"
#include "support/ScriptedChooser.h"
#include "transfer/DataExport.h"
#include "transfer/DataExporter.h"
#include "transfer/TransferDialogs.h"

#include <QDir>
#include <algorithm>
#include <numeric>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SequenceDialogs final : public TransferDialogs {
public:
    bool DataExportOptions() override { return true; }
    bool ListExportOptions() override { return false; }
    bool ListImportOptions() override { return false; }
};

// The rows of a query on a file, through a connection of the test's own.
QStringList onDisk(const QString& path, const char* sql)
{
    QStringList rows;
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(file, sql, -1, &query, nullptr) == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW)
                rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        } else {
            ADD_FAILURE() << sqlite3_errmsg(file) << ": " << sql;
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(file);
    return rows;
}

// Builds a file from an SQL script of the fixtures.
bool buildFile(const QString& script, const QString& path)
{
    const QByteArray sql = TempFolders::ReadAll(QStringLiteral(QM_TEST_FIXTURES "/") + script);
    sqlite3* db = nullptr;
    const bool built = !sql.isEmpty() && sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
                       sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return built;
}

class InvoiceSequenceTest : public InvoiceItemsFixture {
protected:
    // A client billed in the sequence: its id, its project and its name.
    struct Billed {
        int client;
        int project;
        QString name;
    };

    InvoiceSequenceTest()
    {
        auto owned = std::make_unique<ScriptedChooser>();
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        EXPECT_TRUE(QDir().mkpath(folders.Root() + QStringLiteral("/out")));
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 1;
        Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM-7");
        // The invoice page as a clerk confirms it: the number it proposes,
        // checked for every client's invoice, over the period asked for.
        DataExporter::SetInfoOpener([this](int page, DataExporter&, RecordSet*) -> std::optional<InvoiceInfo> {
            if (page != DataExporter::kInvoicePage)
                return std::nullopt;
            InvoiceInfo info;
            info.Description = QStringLiteral("Services");
            info.StartDate = ledesPeriod.first;
            info.EndDate = ledesPeriod.second;
            info.FirstNumber = 1;
            info.InvoiceDate = QDate(2008, 2, 1);
            info.InvoiceNum = InvoiceNumbers::GetNextLEDESInvoiceNum();
            if (!InvoiceNumbers::LEDESNumbersCheck(info.InvoiceNum, 2))
                return std::nullopt;
            return info;
        });
        quick.Today = [] { return QDate(2008, 2, 1); };
        quick.TemplateFolder = [] { return QString(); };
    }
    ~InvoiceSequenceTest() override
    {
        DataExporter::SetInfoOpener({});
        Utilities::SetFileChooser(nullptr);
    }

    // Every code a LEDES file needs, on every listing of the data file.
    static void GiveLEDESCodes()
    {
        OBDataBase* data = DBOps::DataDB();
        for (const char* sql :
             {"UPDATE ClientTable SET cl_Code = 'CL' || cl_ID", "UPDATE BillCatTable SET bc_ExtrnRef = 'A102'",
              "UPDATE ProjectTable SET pr_JobNum = 'M-' || pr_ID WHERE TRIM(IFNULL(pr_JobNum, '')) = ''",
              "UPDATE UserTable SET us_ExtrnRef = 'TK' || us_ID, us_LEDESRole = 'PARTNR'"})
            EXPECT_TRUE(data->Execute(QString::fromLatin1(sql))) << sql;
    }

    // An unexported, uninvoiced hour for the client on 15 January 2008.
    static void AddHour(const Billed& billed)
    {
        EXPECT_TRUE(DBOps::DataDB()->Execute(
            QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                           "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours, de_Note, de_Exported, "
                           "de_InvoiceNumber, de_InvoiceDate, de_Tax1, de_Tax2, de_Tax3, de_MarkupAmt, "
                           "de_WriteoffAmount) VALUES (?, ?, 1, 100, 100, ?, 100, 1, 0, 1, 'work', 0, 0, 0, 0, 0, "
                           "0, 0, 0)"),
            {billed.project, billed.client, kDay}));
    }

    // A printed invoice of the client with the number proposed, saved.
    void PrintedInvoice(QMDFiles& lists, const Billed& billed)
    {
        SCOPED_TRACE("printed invoice of " + billed.name.toStdString());
        AddHour(billed);
        const int number = InvoiceNumbers::GetNextInvoiceNum();
        ASSERT_GT(number, 0);
        ASSERT_TRUE(InvoiceNumbers::DupInvoiceNumberCheck(number));
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeExpenses = true;
        invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 10;
        invoice->LastDate = kDay + 10;
        const auto client = std::dynamic_pointer_cast<ClientListing>(lists.FindItemByID(ListKind::Clients,
                                                                                         billed.client));
        ASSERT_TRUE(client);
        EXPECT_GT(invoice->MakeInvoice({billed.project}, client, kDay + 12, number, false, {}, false), 0)
            << prompter->Messages().join(u'|').toStdString();
        EXPECT_TRUE(InvoiceStore(*invoice).SaveInvoice()) << prompter->Messages().join(u'|').toStdString();
        modReport::RemoveReportDictEntry(invoice->ReportID);
    }

    // A Quick Invoice of the client with the number it proposes, saved.
    void QuickInvoiceOf(const Billed& billed)
    {
        SCOPED_TRACE("Quick Invoice of " + billed.name.toStdString());
        AddHour(billed);
        const QString settings = folders.DataFile(QStringLiteral("Quick.xml"));
        ASSERT_TRUE(TempFolders::WriteAll(settings, "<Settings checks=\"1101\"/>"));
        QuickInvoice run(quick);
        ASSERT_EQ(run.Start(settings), QuickInvoice::StartFailure::None);
        run.SetClient(billed.client);
        const QString job = DBOps::DataDB()
                                ->DBSelect(QStringLiteral("SELECT pr_JobNum FROM ProjectTable WHERE pr_ID = %1")
                                               .arg(billed.project))
                                ->IdxField(0)
                                .toString();
        const QuickInvoice::Proposal proposal = run.LoadProjects(billed.name, {{billed.project, job}});
        ASSERT_TRUE(proposal.number.has_value());
        const int id = run.RptID();
        ASSERT_EQ(run.MakeInvoice(QStringLiteral("1/1/2008"), QStringLiteral("1/31/2008"),
                                  *proposal.number, QString()),
                  QuickInvoice::Outcome::Made)
            << prompter->Messages().join(u'|').toStdString();
        const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(id));
        ASSERT_TRUE(invoice);
        EXPECT_TRUE(InvoiceStore(*invoice).SaveInvoice()) << prompter->Messages().join(u'|').toStdString();
        modReport::RemoveReportDictEntry(id);
    }

    // A LEDES export of the period into the file: what the user was told last.
    QString LEDESExport(const QString& file, std::pair<QDate, QDate> period)
    {
        ledesPeriod = period;
        chooser->answers.push_back(file);
        SequenceDialogs dialogs;
        DataExport exporter(dialogs, [](const QString&, const QString&) { return true; });
        exporter.ExportData();
        return prompter->Messages().isEmpty() ? QString() : prompter->Messages().last();
    }

    // Printed invoices, Quick Invoices and LEDES files of both clients by
    // turns, with a failed and an empty LEDES export between them.
    void Alternate(QMDFiles& lists, const Billed& first, const Billed& second)
    {
        GiveLEDESCodes();
        const std::pair<QDate, QDate> all{QDate(2000, 1, 1), QDate(2030, 12, 31)};
        const QString out = folders.Root() + QStringLiteral("/out/");
        PrintedInvoice(lists, first);
        QuickInvoiceOf(second);
        AddHour(first);
        AddHour(second);
        // The entries of the invoices made are unexported too.
        EXPECT_EQ(LEDESExport(out + QStringLiteral("first.txt"), all), QStringLiteral("Finished saving 4 new entries."));
        // The file cannot be made: nothing is written, no number taken.
        AddHour(first);
        AddHour(second);
        const QString failed = out + QStringLiteral("no such folder/failed.txt");
        const QString told = LEDESExport(failed, all);
        EXPECT_TRUE(told.startsWith(QStringLiteral("The LEDES file \"%1\" could not be written").arg(failed)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("Nothing was exported."))) << told.toStdString();
        PrintedInvoice(lists, second);
        // A period without entries: nothing to save, no number taken.
        EXPECT_EQ(LEDESExport(out + QStringLiteral("empty.txt"), {QDate(1990, 1, 1), QDate(1990, 12, 31)}),
                  QStringLiteral("There were no new entries to save."));
        QuickInvoiceOf(first);
        EXPECT_EQ(LEDESExport(out + QStringLiteral("second.txt"), all), QStringLiteral("Finished saving 4 new entries."));
        PrintedInvoice(lists, first);
    }

    // Every number both files keep, one a line: saved invoices, then LEDES
    // invoices; and the numbers of invoice lines no saved invoice holds.
    [[nodiscard]] static QStringList KeptNumbers()
    {
        QStringList numbers = onDisk(DBOps::InvoiceDB()->FilePath(), "SELECT in_Number FROM InvoiceTable");
        numbers += onDisk(DBOps::DataDB()->FilePath(), "SELECT lin_Number FROM LEDESInvoiceNumberTable");
        return numbers;
    }
    [[nodiscard]] static QStringList LinesWithoutInvoice()
    {
        return onDisk(DBOps::InvoiceDB()->FilePath(), "SELECT DISTINCT ind_InvoiceNum FROM InvoiceDataTable WHERE "
                                                      "ind_InvoiceNum NOT IN (SELECT in_Number FROM InvoiceTable)");
    }

    // The numbers from first on, each once, none left out.
    static void ExpectOneSequence(const QStringList& kept, int from, int count)
    {
        std::vector<int> numbers;
        for (const QString& n : kept) {
            if (n.toInt() >= from)
                numbers.push_back(n.toInt());
        }
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), from);
        EXPECT_EQ(numbers, expected) << kept.join(u' ').toStdString();
    }

    ScriptedChooser* chooser = nullptr;
    std::pair<QDate, QDate> ledesPeriod;
    QuickInvoice::Services quick = QuickInvoice::Services::Defaults();
};

} // namespace

TEST_F(InvoiceSequenceTest, ANewFileNumbersEveryKindOfInvoiceInOneSequenceFrom1001)
{
    Alternate(files, {acme, Alpha, QStringLiteral("Acme")}, {baker, Beta, QStringLiteral("Baker")});
    // Three printed invoices, two Quick Invoices, two LEDES files of two
    // invoices each.
    const QStringList kept = KeptNumbers();
    EXPECT_EQ(kept.size(), 9);
    ExpectOneSequence(kept, 1001, 9);
    EXPECT_TRUE(LinesWithoutInvoice().isEmpty());
    EXPECT_EQ(InvoiceNumbers::GetNextInvoiceNum(), 1010);
    EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), 1010);
}

// A data file and an invoice file of older versions, whose LEDES files
// gave 1007 to 1018 before the data file kept their numbers: the
// preferences keep the last, and the sequence goes on above it.
TEST_F(InvoiceSequenceTest, AnUpgradedFileGoesOnAboveItsOlderLEDESNumbers)
{
    const QString data = folders.DataFile(QStringLiteral("Older.qm7m"));
    const QString invoiceFile = folders.DataFile(QStringLiteral("Older.qm7i"));
    ASSERT_TRUE(buildFile(QStringLiteral("data/v27.sql"), data));
    ASSERT_TRUE(buildFile(QStringLiteral("invoice/v2.sql"), invoiceFile));
    DBOps::CloseInvoiceBase();
    DBOps::SetDataDB(nullptr);
    ASSERT_TRUE(DBOps::OpenDataFile(data)) << prompter->Messages().join(u'|').toStdString();
    ASSERT_TRUE(DBOps::OpenInvoiceFile(invoiceFile)) << prompter->Messages().join(u'|').toStdString();
    Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = 1018;
    QMDFiles lists;

    Alternate(lists, {2, 4, QStringLiteral("Smith & Co")}, {3, 7, QStringLiteral("O'Hara 50%")});
    const QStringList kept = KeptNumbers();
    // The older invoices keep theirs; the new ones follow the last LEDES number.
    EXPECT_EQ(onDisk(invoiceFile, "SELECT in_Number FROM InvoiceTable WHERE in_Number < 1000 ORDER BY in_Number"),
              (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(kept.size(), 12);
    ExpectOneSequence(kept, 1019, 9);
    EXPECT_TRUE(LinesWithoutInvoice().isEmpty());
}
