// A report's text export carries the money columns the report shows, each
// row adds across and each subtotal and total line is the sum of the rows
// above it; read back as a spreadsheet reads tab-separated text: lines split
// on line feeds, fields on tabs.

#include "ReportExportTestFile.h"

#include "support/ShownAmounts.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {


// The export as a spreadsheet holds it: each project's block of rows under
// its label line, then the line of its subtotal, and the grand total line.
struct ExportSheet {
    struct Block {
        QStringList labels;
        QList<QStringList> rows;
        QStringList subtotal;
    };
    QList<Block> blocks;
    QStringList totals;

    static bool IsTotalLine(const QStringList& fields, const QString& label)
    {
        return fields.contains(label);
    }

    ExportSheet(const QString& text, const QString& keeperLabel)
    {
        Block* block = nullptr;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.contains(keeperLabel)) {
                blocks.append({fields, {}, {}});
                block = &blocks.last();
            } else if (IsTotalLine(fields, QStringLiteral("Totals:"))) {
                totals = fields;
                block = nullptr;
            } else if (block && IsTotalLine(fields, QStringLiteral("Subtotal:"))) {
                block->subtotal = fields;
            } else if (block && line.isEmpty() && !block->rows.isEmpty()) {
                block = nullptr;
            } else if (block && !line.isEmpty() && block->subtotal.isEmpty()) {
                block->rows.append(fields);
            }
        }
    }
};

} // namespace

class ReportExportMoneyTest : public ReportExportTestFile {
protected:
    ReportExportMoneyTest()
    {
        Prefs::StringPrefs(Prefs::kRateTerm) = QStringLiteral("Rate");
        Prefs::StringPrefs(Prefs::kHoursTerm) = QStringLiteral("Hours");
        Prefs::StringPrefs(Prefs::kNetTerm) = QStringLiteral("Net");
        Prefs::StringPrefs(Prefs::kMarkupTerm) = QStringLiteral("Markup");
        Prefs::StringPrefs(Prefs::kTax1Name) = QStringLiteral("Tax 1");
        Prefs::StringPrefs(Prefs::kWriteoffsTerm) = QStringLiteral("Write-off");
        Prefs::StringPrefs(Prefs::kChargesTerm) = QStringLiteral("Charges");
        Prefs::StringPrefs(Prefs::kSubtotalTerm) = QStringLiteral("Subtotal");
        Prefs::StringPrefs(Prefs::kTotalsTerm) = QStringLiteral("Totals");
        // A second timekeeper's research at another rate on the Audit
        // project: half a cent of markup (256.52 x 12.5 %).
        const int research = Value(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = 'Research'")).toInt();
        const int sam = Value(QStringLiteral("SELECT us_ID FROM UserTable WHERE us_Name = 'Sam Roe'")).toInt();
        AddLine({.project = Audit, .category = research, .keeper = sam, .day = 38002, .hours = 1.2825, .rate = 200,
                 .net = 256.52, .markupPercent = 12.5, .note = QStringLiteral("Memo")});
    }
};

TEST_F(ReportExportMoneyTest, TheReportsMoneyColumnsGoOutAndEveryLineAddsUp)
{
    struct Case {
        const char* name;
        ReportType type;
        QList<int> layout; // empty: as the report's type lays it out
        QStringList money; // the money labels the export must carry
    };
    const Case cases[] = {
        {"project report laid out by its type", ReportType::MultiProject, {}, {QStringLiteral("Charges")}},
        {"project report with its money columns",
         ReportType::MultiProject,
         {7, 11, 14, 8, 5, 13, 12, 31, 20, 27, 42},
         {QStringLiteral("Rate"), QStringLiteral("Net"), QStringLiteral("Markup"), QStringLiteral("Tax 1"), QStringLiteral("Write-off"), QStringLiteral("Charges")}},
        {"summary report with its money columns",
         ReportType::MultiSummary,
         {11, 8, 5, 13, 12, 31, 20, 27, 42},
         {QStringLiteral("Rate"), QStringLiteral("Net"), QStringLiteral("Markup"), QStringLiteral("Tax 1"), QStringLiteral("Write-off"), QStringLiteral("Charges")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = NewReport(c.type);
        if (!c.layout.isEmpty()) {
            for (int id : c.layout)
                report->Layout().columns.append(LayoutTest::ColumnOf(id, QStringLiteral("shown")));
            report->SetInited(true);
        }
        const ExportSheet sheet(report->BuildExportData(), QStringLiteral("Timekeeper"));
        ASSERT_EQ(sheet.blocks.size(), 2);
        QMap<QString, long long> grand;
        for (const ExportSheet::Block& block : sheet.blocks) {
            ASSERT_FALSE(block.rows.isEmpty());
            for (const QString& label : c.money)
                EXPECT_TRUE(block.labels.contains(label)) << label.toStdString();
            const auto at = [&](const QString& label) { return block.labels.indexOf(label); };
            QMap<QString, long long> sums;
            for (const QStringList& row : block.rows) {
                SCOPED_TRACE(row.join(QLatin1Char('|')).toStdString());
                ASSERT_GE(row.size(), block.labels.size());
                for (const QString& label : c.money) {
                    if (label != QLatin1String("Rate"))
                        sums[label] += CentsOf(row.at(at(label)));
                }
                if (at(QStringLiteral("Net")) >= 0) {
                    EXPECT_EQ(CentsOf(row.at(at(QStringLiteral("Net")))) + CentsOf(row.at(at(QStringLiteral("Markup")))) +
                                  CentsOf(row.at(at(QStringLiteral("Tax 1")))) -
                                  CentsOf(row.at(at(QStringLiteral("Write-off")))),
                              CentsOf(row.at(at(QStringLiteral("Charges")))));
                }
            }
            // Each amount of the subtotal line stands under its column.
            ASSERT_GE(block.subtotal.size(), block.labels.size());
            for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum) {
                EXPECT_EQ(CentsOf(block.subtotal.at(at(sum.key()))), sum.value()) << sum.key().toStdString();
                grand[sum.key()] += sum.value();
            }
        }
        const ExportSheet::Block& first = sheet.blocks.first();
        ASSERT_GE(sheet.totals.size(), first.labels.size());
        for (auto sum = grand.cbegin(); sum != grand.cend(); ++sum)
            EXPECT_EQ(CentsOf(sheet.totals.at(first.labels.indexOf(sum.key()))), sum.value())
                << sum.key().toStdString();
    }
}

TEST_F(ReportExportMoneyTest, ASummaryRowOfSeveralTimekeepersAndRatesNamesNone)
{
    const auto report = NewReport(ReportType::MultiSummary);
    for (int id : {11, 8, 5, 13, 31, 42})
        report->Layout().columns.append(LayoutTest::ColumnOf(id, QStringLiteral("shown")));
    report->SetInited(true);
    const ExportSheet sheet(report->BuildExportData(), QStringLiteral("Timekeeper"));
    ASSERT_EQ(sheet.blocks.size(), 2);
    const ExportSheet::Block& audit = sheet.blocks.first();
    const qsizetype category = audit.labels.indexOf(QStringLiteral("Category"));
    const qsizetype keeper = audit.labels.indexOf(QStringLiteral("Timekeeper"));
    const qsizetype rate = audit.labels.indexOf(QStringLiteral("Rate"));
    const qsizetype markup = audit.labels.indexOf(QStringLiteral("Markup"));
    ASSERT_GE(rate, 0);
    ASSERT_GE(markup, 0);
    QMap<QString, QStringList> byCategory;
    for (const QStringList& row : audit.rows)
        byCategory[row.at(category)] = row;
    // Research adds Pat's 150.00 and Sam's 200.00 entries; travel is Sam's.
    const QStringList research = byCategory.value(QStringLiteral("Res"));
    ASSERT_FALSE(research.isEmpty());
    EXPECT_EQ(research.at(keeper), QString());
    EXPECT_EQ(research.at(rate), QString());
    // 122.50 and the half cent of 32.065 rounded up: 154.57.
    EXPECT_EQ(CentsOf(research.at(markup)), 15457);
    const QStringList travel = byCategory.value(QStringLiteral("Travel"));
    ASSERT_FALSE(travel.isEmpty());
    EXPECT_EQ(travel.at(keeper), QStringLiteral("Sam Roe"));
}
