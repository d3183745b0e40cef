// An exported entry whose hours a clerk changes in the entry editor, then
// the next export of time data, read back from the LEDES and QuickBooks
// files as their receivers read them: kept marked (the default), nothing
// goes out twice; sent again, the next file bills it again in full, and
// the question said that the first file's line is not credited.
#include "LEDESTestFile.h"
#include "QBIIFReader.h"

#include "app/StoredLocations.h"
#include "data/DataEntry.h"
#include "entries/EntryEditDlg.h"
#include "entries/ExportedChange.h"
#include "support/TempFolders.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"

#include <QPushButton>
#include <QTest>

namespace {

// The list file QuickBooks exports for the fixture's client, matter,
// timekeeper and item, as QuickBooks for Windows writes it.
const char* const kListFile[] = {
    "!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME",
    "TIMERHDR\t8\t0\tSmith & Partners\tY\tN\t1045672349",
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tNOTEPAD",
    "CUST\tAcme\t12\t1045672401\tAcme Road 1\t",
    "CUST\tAcme:Merger\t13\t1045672402\t\t",
    "!EMP\tNAME\tREFNUM\tTIMESTAMP\tINIT\tFIRSTNAME\tMIDINIT\tLASTNAME\tSALUTATION\tHIDDEN\tDELCOUNT",
    "EMP\tAnn Smith\t21\t1045672500\tAS\tAnn\t\tSmith\t\tN\t0",
    "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\tDESC\tPRICE",
    "INVITEM\tResearch\t41\t1045672700\tSERV\tResearch\t200",
};

enum class Format { LEDES, IIF };

class ExportedEntryChangeTest : public LEDESTestFile {
protected:
    ExportedEntryChangeTest()
    {
        dialogs.dataExport = [] { return true; };
        QByteArray bytes;
        for (const char* line : kListFile)
            bytes += QByteArray(line) + "\r\n";
        const QString listFile = WriteOutFile(QStringLiteral("Company lists.iif"), bytes);
        StoredLocations::SetFileAlias(listFile, Prefs::kQuickBooksTimerList);
        list.Load(listFile);
    }
    ~ExportedEntryChangeTest() override { Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0; }

    // Exports the unexported entries through the main window into the
    // file, in the format; the LEDES invoice page is confirmed with the
    // invoice number.
    void ExportAs(Format format, const QString& file, int invoiceNumber)
    {
        Prefs::ShortPrefs(Prefs::kTimeExportFormat) = format == Format::LEDES ? 1 : 2;
        // An export that asks nothing leaves no answer for the next one.
        chooser->answers.clear();
        window.answers.clear();
        if (format == Format::LEDES)
            window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31), 1, invoiceNumber));
        ExportThroughMainWindow(file);
    }

    // Opens the entry editor on the stored entry, types the hours, clicks
    // OK and saves what it gives, as the data viewer does; the two
    // questions are answered Yes (change the money) and sendAgain.
    void ChangeHours(int id, const QString& hours, bool sendAgain)
    {
        prompter->AnswerBool(true);
        prompter->AnswerBool(sendAgain);
        const std::unique_ptr<DataEntry> stored = DataEntry::NewDataEntry(id);
        ASSERT_NE(stored, nullptr);
        EntryEditDlg dialog(*stored);
        dialog.show();
        dialog.HrsFld()->selectAll();
        QTest::keyClicks(dialog.HrsFld(), hours);
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        ASSERT_NE(dialog.Result(), nullptr);
        ASSERT_TRUE(dialog.TakeResult()->Save());
    }

    // The billed amounts of the file, in cents, as its receiver reads them:
    // a LEDES file's line totals, a timer file's activities' minutes.
    [[nodiscard]] std::vector<qint64> Billed(Format format, const QString& file) const
    {
        std::vector<qint64> billed;
        const QByteArray bytes = TempFolders::ReadAll(file);
        if (format == Format::LEDES) {
            for (const QStringList& line : ReadLEDES(bytes)) {
                const QStringList parts = line.at(12).split(QLatin1Char('.'));
                billed.push_back(parts.at(0).toLongLong() * 100 + parts.value(1).toLongLong());
            }
        } else {
            auto sections = ReadQBIIF(bytes, list);
            for (const QStringList& activity : sections[QStringLiteral("TIMEACT")])
                billed.push_back(qbDurationMinutes(activity.value(6)));
        }
        return billed;
    }

    QBListFile list;
};

} // namespace

TEST_F(ExportedEntryChangeTest, AChangedExportedEntryGoesOutAgainOnlyWhenTheClerkSendsIt)
{
    const struct {
        const char* name;
        Format format;
        bool sendAgain;
        // What the first file bills, and the second when one is written
        // (LEDES: cents; IIF: minutes).
        qint64 first;
        std::optional<qint64> second;
    } cases[] = {
        {"LEDES, kept marked", Format::LEDES, false, 30000, std::nullopt},
        {"LEDES, sent again", Format::LEDES, true, 30000, 40000},
        {"IIF, kept marked", Format::IIF, false, 90, std::nullopt},
        {"IIF, sent again", Format::IIF, true, 90, 120},
    };
    int invoice = 1042;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        const int id = AddRow({.hours = 1.5, .rate = 200, .charges = 300, .note = QStringLiteral("Drafted the brief")});
        const QString extension = c.format == Format::LEDES ? QStringLiteral(".txt") : QStringLiteral(".iif");
        const QString first = OutFile(QStringLiteral("first") + extension);
        const QString second = OutFile(QStringLiteral("second") + extension);
        QFile::remove(first);
        QFile::remove(second);
        ExportAs(c.format, first, invoice++);
        ASSERT_EQ(Billed(c.format, first), std::vector<qint64>{c.first});
        const QByteArray firstBytes = TempFolders::ReadAll(first);
        ASSERT_EQ(ExportedOnDisk(), QList<qint64>{id});
        const size_t asked = prompter->Log().size();

        ChangeHours(id, QStringLiteral("2"), c.sendAgain);

        // The change itself, then what the next export does with it.
        ASSERT_EQ(prompter->Log().size(), asked + 2);
        EXPECT_TRUE(prompter->Log().at(asked).message.contains(QStringLiteral("has been exported to another program")));
        const ScriptedPrompter::Asked& question = prompter->Log().at(asked + 1);
        EXPECT_EQ(question.kind, QStringLiteral("RealConfirm"));
        EXPECT_EQ(question.message, ExportedChange::Question());
        EXPECT_TRUE(question.message.startsWith(QStringLiteral("Send this entry again in full with the next export?")));
        EXPECT_TRUE(question.message.contains(QStringLiteral("No keeps it marked as exported")));
        EXPECT_TRUE(question.message.contains(QStringLiteral("The line of the earlier file is not credited: void it "
                                                             "in the program that received it")));
        // The new figures are stored either way.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_ID = ? AND de_Hours = 2 "
                                       "AND ROUND(de_Charges * 100) = 40000"),
                        {id}),
                  1);
        EXPECT_EQ(ExportedOnDisk(), c.sendAgain ? QList<qint64>{} : QList<qint64>{id});

        ExportAs(c.format, second, invoice);

        if (c.second) {
            // The receiver is sent the entry a second time, in full; the
            // first file's line stands as it was.
            EXPECT_EQ(Billed(c.format, second), std::vector<qint64>{*c.second});
            if (c.format == Format::LEDES) {
                EXPECT_EQ(ReadLEDES(TempFolders::ReadAll(second)).at(0).at(1), QString::number(invoice));
                ++invoice;
            }
            EXPECT_EQ(ExportedOnDisk(), QList<qint64>{id});
        } else {
            EXPECT_FALSE(QFile::exists(second));
            EXPECT_EQ(prompter->Messages().last(),
                      QStringLiteral("All entries in the database have already been exported."));
        }
        EXPECT_EQ(TempFolders::ReadAll(first), firstBytes);
    }
}
