// Entries written by the tab-delimited export come back through the merge
// import with the same dates and amounts, in either form of the export's
// numbers and dates, under the locale the file was written in.
#include "ImportTestFile.h"

#include "core/UtilitiesDates.h"
#include "support/DateForms.h"
#include "transfer/TabbedTextExporter.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>

#include <sqlite3.h>

namespace {

// Each entry's day number, hours, net charges, write-off and note, read
// from the data file on disk through a connection of its own.
QStringList StoredEntries(const QString& file, const char* order)
{
    QStringList rows;
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "the data file does not open";
        sqlite3_close(reader);
        return rows;
    }
    const QByteArray sql = QByteArray("SELECT de_EntryDate, de_Hours, de_Charges, de_WriteoffAmount, de_Note "
                                      "FROM DataEntryTable ORDER BY ") + order;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(reader, sql.constData(), -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < 5; ++i)
                fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, i)));
            rows << fields.join(QLatin1Char('|'));
        }
    } else {
        ADD_FAILURE() << sqlite3_errmsg(reader);
    }
    sqlite3_finalize(query);
    sqlite3_close(reader);
    return rows;
}

} // namespace

class TabExportRoundTripTest : public ImportTestFile {};

TEST_F(TabExportRoundTripTest, EntriesComeBackWithTheirDatesAndAmountsInEitherFormUnderTheirLocale)
{
    Prefs::StringPrefs(Prefs::kExportColumnOrder).clear(); // all 22 columns
    Prefs::BoolPrefs(Prefs::kExportHeadingLine) = true;
    Prefs::BytePrefs(Prefs::kExportLineEnds) = 0;
    const DateForm german{"de_DE", QLocale(QLocale::German, QLocale::Germany), "", ""};
    const DateForm american{"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "", ""};
    struct Case {
        const DateForm* locale;
        int forms;
        const char* date1998; // how the first entry's date is written
    } cases[] = {
        {&german, 0, "1998-03-05"},
        {&german, 1, "05.03.1998"},
        {&american, 0, "1998-03-05"},
        {&american, 1, "3/5/1998"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale->name) + (c.forms == 1 ? " own forms" : " plain forms"));
        const UsingDateForm locale(*c.locale);
        Prefs::BytePrefs(Prefs::kExportValueForms) = c.forms;
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        // Hours at the category's rate of 120, an amount of its own under a
        // category without a rate, a write-off with cents, a date of the
        // last century and a number of four whole digits.
        const auto add = [&](int category, const QDate& day, double hours, double charges, double writeoff,
                             const QString& note) {
            Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, "
                                "de_EntryDate, de_BillingRate, de_Hours, de_Charges, de_MarkupAmt, de_Tax1, de_Tax2, "
                                "de_Tax3, de_WriteoffAmount, de_EntryTotal, de_Note, de_Type, de_Exported) "
                                "VALUES (7, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, 0)"),
                 {acme, category, zoe, Utilities::DateInteger(day), category == travel ? 0 : 120, hours, charges,
                  writeoff, charges - writeoff, note, category == travel ? 1 : 0});
        };
        add(consulting, QDate(1998, 3, 5), 1.5, 180, 12.34, QStringLiteral("Brief"));
        add(travel, QDate(2026, 10, 12), 0, 1234.56, 0, QStringLiteral("Train"));
        add(consulting, QDate(2026, 12, 31), 1234.25, 148110, 0.5, QStringLiteral("Year end"));
        const QStringList written = StoredEntries(db->FilePath(), "de_ID");
        ASSERT_EQ(written.size(), 3);
        ASSERT_EQ(written.at(0), QStringLiteral("34397|1.5|180.0|12.34|Brief")); // read from outside

        QBuffer out;
        out.open(QIODevice::WriteOnly);
        TabbedTextExporter exporter;
        ASSERT_EQ(exporter.DBToTabOutput(out), ExportOutcome::Written(3));
        const QStringList lines = QString::fromUtf8(out.data()).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 5); // the heading, three entries and the end
        EXPECT_TRUE(lines.at(1).contains(QLatin1Char('\t') + QLatin1String(c.date1998) + QLatin1Char('\t')))
            << lines.at(1).toStdString();

        // The export carries no import id and no header block: the merge
        // file gives each exported line its own and the marks around it,
        // every exported field kept as written.
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        QString merge = Header() + lines.at(0) + QStringLiteral("ID\tL\n");
        for (int i = 1; i <= 3; ++i)
            merge += lines.at(i) + QStringLiteral("rt%1-%2\tD\n").arg(run).arg(i);
        const QString path = Write(QStringLiteral("export-%1.txt").arg(run++), merge);

        const ImportSummary summary = Import();

        EXPECT_EQ(Entries(), 3) << summary.summaryText.toStdString();
        EXPECT_EQ(StoredEntries(db->FilePath(), "de_ImportID").join(QLatin1Char('\n')).toStdString(),
                  written.join(QLatin1Char('\n')).toStdString());
        QFile::remove(path);
    }
}
