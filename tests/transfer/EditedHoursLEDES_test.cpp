// Hours a clerk types into the entry editor as hours and minutes, then sent
// in a LEDES file read back as an e-billing system reads it: the hours the
// data file holds, the charges they bill and the units the file sends are
// one figure. The stored row is read through SQLite itself.
#include "LEDESTestFile.h"

#include "data/DataEntry.h"
#include "entries/EntryEditDlg.h"
#include "transfer/LEDESExporter.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"

#include <QBuffer>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

namespace {

class EditedHoursLEDESTest : public LEDESTestFile {
protected:
    // The stored hours and charges of the entry.
    [[nodiscard]] std::pair<double, double> StoredHours(int id) const
    {
        std::pair<double, double> stored{-1, -1};
        sqlite3* file = nullptr;
        const QByteArray path = QFile::encodeName(db->FilePath());
        if (sqlite3_open_v2(path.constData(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(file, "SELECT de_Hours, de_Charges FROM DataEntryTable WHERE de_ID = ?", -1,
                                   &statement, nullptr)
                == SQLITE_OK) {
                sqlite3_bind_int(statement, 1, id);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    stored = {sqlite3_column_double(statement, 0), sqlite3_column_double(statement, 1)};
            }
            sqlite3_finalize(statement);
        } else {
            ADD_FAILURE() << "cannot open " << path.constData();
        }
        sqlite3_close(file);
        return stored;
    }
};

} // namespace

TEST_F(EditedHoursLEDESTest, HoursTypedAsHoursAndMinutesAreStoredChargedAndSentAsOneFigure)
{
    // No billing increment, and the hours-and-minutes display.
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 0;
    Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
    const int counsel = AddCategoryRow(QStringLiteral("Counsel"), 250);
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'A103' WHERE bc_ID = ?"), {counsel});
    const int id = AddRow({.hours = 1, .rate = 250, .charges = 250, .note = QStringLiteral("Merger call"),
                           .category = counsel});
    {
        const std::unique_ptr<DataEntry> stored = DataEntry::NewDataEntry(id);
        ASSERT_NE(stored, nullptr);
        EntryEditDlg dialog(*stored);
        dialog.show();
        dialog.HrsFld()->setFocus();
        dialog.HrsFld()->selectAll();
        QTest::keyClicks(dialog.HrsFld(), QStringLiteral("1:20"));
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        ASSERT_NE(dialog.Result(), nullptr) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(dialog.TakeResult()->Save());
    }
    const auto [hours, charges] = StoredHours(id);
    EXPECT_EQ(hours * 60, 80);
    EXPECT_DOUBLE_EQ(charges, 333.33);

    window.answers.push_back(Confirm(QDate(2011, 3, 1), QDate(2011, 3, 31)));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;
    ASSERT_EQ(exporter.DBToLEDESOutput(out), ExportOutcome::Written(1));
    const std::vector<QStringList> items = ReadLEDES(out.data());
    ASSERT_EQ(items.size(), 1U);
    const QStringList& line = items.front();
    // Type, units, adjustment, total, unit cost: the units are the stored
    // hours to the format's four decimals, and bill the charges alone.
    EXPECT_EQ(QStringList({line.at(9), line.at(10), line.at(11), line.at(12), line.at(20)}).join(QLatin1Char('|')),
              QStringLiteral("F|1.3333||333.33|250.00"));
    EXPECT_EQ(line.at(10), QString::number(hours, 'f', 4));
    EXPECT_EQ(line.at(4), QStringLiteral("333.33"));
}
