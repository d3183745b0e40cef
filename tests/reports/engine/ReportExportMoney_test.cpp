// A report's text export carries the money columns the report shows, each
// row adds across and each subtotal and total line is the sum of the rows
// above it; read back as a spreadsheet reads tab-separated text: lines split
// on line feeds, fields on tabs.

#include "ReportExportTestFile.h"

#include "support/ShownAmounts.h"

#include "reports/engine/ReportExport.h"

#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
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

// Thousands of hours: the subtotal and totals lines group the hours as
// they group the money beside them, in the locale's own marks.
TEST_F(ReportExportMoneyTest, HoursTotalsAreGroupedAsTheMoneyBesideThem)
{
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    for (int i = 0; i < 3; ++i)
        AddLine({.project = Audit, .day = 38003 + i, .hours = 600, .rate = 100, .net = 60000});
    struct Case {
        const char* locale;
        QString grouped; // an amount of four or more digits before the decimals
    };
    const Case cases[] = {
        {"C", QStringLiteral("^-?\\$?\\d{1,3}(,\\d{3})+\\.\\d\\d$")},
        {"de_DE", QStringLiteral("^-?\\$?\\d{1,3}(\\.\\d{3})+,\\d\\d$")},
    };
    const QLocale previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
        const auto report = NewReport(ReportType::MultiProject);
        const ExportSheet sheet(report->BuildExportData(), QStringLiteral("Timekeeper"));
        ASSERT_FALSE(sheet.blocks.isEmpty());
        const QStringList& labels = sheet.blocks.first().labels;
        const qsizetype hours = labels.indexOf(QStringLiteral("Hours"));
        const qsizetype charges = labels.indexOf(QStringLiteral("Charges"));
        ASSERT_GE(hours, 0) << labels.join(QLatin1Char('|')).toStdString();
        ASSERT_GE(charges, 0) << labels.join(QLatin1Char('|')).toStdString();
        const QRegularExpression grouped(c.grouped);
        for (const QStringList& line : {sheet.blocks.first().subtotal, sheet.totals}) {
            SCOPED_TRACE(line.join(QLatin1Char('|')).toStdString());
            ASSERT_GT(line.size(), std::max(hours, charges));
            EXPECT_TRUE(grouped.match(line.at(charges)).hasMatch());
            EXPECT_TRUE(grouped.match(line.at(hours)).hasMatch());
        }
    }
    QLocale::setDefault(previous);
    Utilities::ForgetLocaleSymbols();
    Utilities::ForgetDateFieldOrder();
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

namespace {

// The export read line by line as a spreadsheet holds it, its fields found
// by the label line's headings: each row's money and hours (money of a row
// marked as paid from a retainer apart), the sums since the last subtotal
// line and since the last column-label line, every subtotal or total line
// with its label and hours text, and the lines that hold no field under the
// headings.
struct SummedExport {
    struct TotalLine {
        QString label;
        QString hoursText;
        long long charges = 0;
        long long hours = 0;
        long long sinceLastLine = 0; // charges of the rows since the line before
        long long hoursSinceLastLine = 0;
        long long sinceLabels = 0; // charges of the rows under the last label line
        long long hoursSinceLabels = 0;
        // Every row since the line before is an expense (its hours cell "E").
        bool expensesAlone = false;
    };
    QList<TotalLine> lines;
    QList<QStringList> rows;
    QStringList labels;
    QStringList notes; // lines of one field that are neither empty nor the title
    long long allCharges = 0;
    long long allHours = 0;
    int marked = 0;

    // A row is marked by the mark under the heading "Paid by retainer", or
    // in the Merge form by its ATR field of "1".
    SummedExport(const QString& text, const QString& mark)
    {
        long long segment = 0, segmentHours = 0, block = 0, blockHours = 0;
        qsizetype chargesAt = -1, hoursAt = -1;
        int segmentRows = 0;
        bool segmentExpenses = true;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.contains(QStringLiteral("Timekeeper"))) {
                labels = fields;
                chargesAt = fields.indexOf(QStringLiteral("Charges"));
                hoursAt = fields.indexOf(QStringLiteral("Hours"));
                block = blockHours = 0;
                continue;
            }
            if (fields.size() == 1 && !line.isEmpty())
                notes << line;
            if (chargesAt < 0 || fields.size() <= chargesAt)
                continue;
            const auto label = std::find_if(fields.cbegin(), fields.cend(),
                                            [](const QString& f) { return f.endsWith(QLatin1Char(':')); });
            if (label != fields.cend()) {
                lines.append({*label, fields.at(hoursAt), CentsOf(fields.at(chargesAt)), CentsOf(fields.at(hoursAt)),
                              segment, segmentHours, block, blockHours, segmentRows > 0 && segmentExpenses});
                segment = segmentHours = 0;
                segmentRows = 0;
                segmentExpenses = true;
                continue;
            }
            rows.append(fields);
            ++segmentRows;
            segmentExpenses = segmentExpenses && fields.value(hoursAt) == QLatin1String("E");
            const qsizetype atr = labels.indexOf(QStringLiteral("ATR"));
            const qsizetype markAt = labels.indexOf(QStringLiteral("Paid by retainer"));
            const bool paidFromRetainer = atr >= 0 ? fields.at(atr) == QLatin1String("1")
                                                   : markAt >= 0 && fields.size() > markAt && fields.at(markAt) == mark;
            marked += paidFromRetainer ? 1 : 0;
            // As on the page, a row paid from a retainer counts its hours in
            // every line and leaves its money out.
            const long long charges = paidFromRetainer ? 0 : CentsOf(fields.at(chargesAt));
            const long long hours = CentsOf(fields.at(hoursAt));
            segment += charges;
            segmentHours += hours;
            block += charges;
            blockHours += hours;
            allCharges += charges;
            allHours += hours;
        }
    }
};

} // namespace

class ReportExportRetainerTest : public ReportExportMoneyTest {
protected:
    ReportExportRetainerTest()
    {
        Prefs::StringPrefs(Prefs::kAppliedToRetainerTerm) = QStringLiteral("Applied to retainer");
        const int retainer = AddCategory(QStringLiteral("Retainer"), -4, 0);
        const int research = Value(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = 'Research'")).toInt();
        const int pat = Value(QStringLiteral("SELECT us_ID FROM UserTable WHERE us_Name = 'Pat Lee'")).toInt();
        AddLine({.project = Audit, .category = retainer, .keeper = pat, .day = 37990, .type = -4, .net = 1000});
        // Paid from the retainer: 2.00 hours and 300.00 that no total counts.
        AddLine({.project = Audit, .category = research, .keeper = pat, .day = 38003, .hours = 2, .rate = 150,
                 .net = 300, .note = QStringLiteral("Paid"), .applied = true});
    }

    std::shared_ptr<ReportControl> Report(ReportType type, const QString& subSort = {}) const
    {
        auto report = NewReport(type);
        report->IncludeRetainers = true;
        report->SubtotalOnSubsort = !subSort.isEmpty();
        report->SubSortCol = subSort;
        return report;
    }

    // The export the report window writes: the groups and totals it shows,
    // under the report's own columns.
    static QString WindowExport(ReportControl& report)
    {
        report.MakeReport(false, true);
        const QList<FieldId> shown = ReportExport::LayoutColumns(report);
        const QList<FieldId> columns = ReportExport::BuildExportColumnGrid(report, nullptr, &shown);
        return ReportExport(report, columns).Assemble(report.ShownGroups(), *report.ReportTotals);
    }
};

TEST_F(ReportExportRetainerTest, ARowPaidFromARetainerIsMarkedAndEveryLineAddsTheRowsAsThePageDoes)
{
    struct Case {
        const char* name;
        ReportType type;
        bool merge;
        int marked; // rows marked as paid from the retainer
    };
    const Case cases[] = {
        {"plain", ReportType::MultiProject, false, 2},
        {"summary", ReportType::MultiSummary, false, 2},
        {"merge", ReportType::MultiProject, true, 2},
        {"totals", ReportType::ProjectTotals, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = c.merge;
        const QString text = Report(c.type)->BuildExportData();
        const SummedExport sheet(text, QStringLiteral("Applied to retainer"));
        EXPECT_EQ(sheet.labels.contains(QStringLiteral("ATR")), c.merge);
        // The plain form heads its mark's field.
        EXPECT_EQ(sheet.labels.contains(QStringLiteral("Paid by retainer")), !c.merge && c.marked > 0)
            << text.toStdString();
        EXPECT_EQ(sheet.marked, c.marked) << text.toStdString();
        // The rule of the marked rows is stated once, after the totals.
        const QStringList rule{QStringLiteral("Paid by retainer: hours in subtotals, amounts not")};
        const QStringList stated = sheet.notes.filter(QStringLiteral("retainer"), Qt::CaseInsensitive);
        EXPECT_EQ(stated, c.marked > 0 ? rule : QStringList()) << text.toStdString();
        if (c.marked > 0) {
            EXPECT_TRUE(text.endsWith(rule.first() + QLatin1Char('\n')));
        }
        ASSERT_FALSE(sheet.lines.isEmpty());
        for (const SummedExport::TotalLine& line : sheet.lines) {
            SCOPED_TRACE(line.label.toStdString());
            if (line.label == QLatin1String("Totals:")) {
                EXPECT_EQ(line.charges, sheet.allCharges);
                EXPECT_EQ(line.hours, sheet.allHours);
            } else {
                EXPECT_EQ(line.charges, line.sinceLastLine);
                EXPECT_EQ(line.hours, line.hoursSinceLastLine);
            }
        }
    }
}

TEST_F(ReportExportRetainerTest, ASubSortedExportNamesEachGroupsLineAndEachRowsTimekeeper)
{
    for (const char* subSort : {"Timekeeper", "Billing Category", "Date"}) {
        for (const bool shownInWindow : {true, false}) {
            SCOPED_TRACE(std::string(subSort) + (shownInWindow ? ", the window's export" : ", the setup's export"));
            const auto report = Report(ReportType::MultiProject, QString::fromLatin1(subSort));
            const QString text = shownInWindow ? WindowExport(*report) : report->BuildExportData();
            const SummedExport sheet(text, QStringLiteral("Applied to retainer"));
            const qsizetype keeper = sheet.labels.indexOf(QStringLiteral("Timekeeper"));
            const qsizetype category = sheet.labels.indexOf(QStringLiteral("Category"));
            const qsizetype date = sheet.labels.indexOf(QStringLiteral("Date"));
            ASSERT_GE(keeper, 0);
            ASSERT_GE(sheet.rows.size(), 6) << text.toStdString();
            for (const QStringList& row : sheet.rows) {
                SCOPED_TRACE(row.join(QLatin1Char('|')).toStdString());
                // Retainer rows stand in their own group, whoever entered them.
                if (row.at(sheet.labels.indexOf(QStringLiteral("Hours"))) == QLatin1String("R"))
                    continue;
                EXPECT_FALSE(row.at(keeper).isEmpty());
                if (category >= 0) {
                    EXPECT_FALSE(row.at(category).isEmpty());
                }
                if (date >= 0) {
                    EXPECT_FALSE(row.at(date).isEmpty());
                }
            }
            QStringList names;
            for (const SummedExport::TotalLine& line : sheet.lines) {
                SCOPED_TRACE(line.label.toStdString());
                names << line.label;
                // The deposits' line names them by their mark, as the page
                // does: they have no hours.
                if (line.label.startsWith(QLatin1String("Retainer "))) {
                    EXPECT_EQ(line.hoursText, QStringLiteral("R"));
                }
                // So does a group of expenses alone (a day or a category of
                // them): the page's line shows the expense mark, not 0.00.
                if (line.expensesAlone) {
                    EXPECT_EQ(line.hoursText, QStringLiteral("E"));
                }
                if (line.label == QLatin1String("Totals:")) {
                    EXPECT_EQ(line.charges, sheet.allCharges);
                    EXPECT_EQ(line.hours, sheet.allHours);
                } else if (line.label == QLatin1String("Acme:Audit Subtotal:")
                           || line.label == QLatin1String("Baker:Tax Subtotal:")) {
                    // A project's line closes its sub-groups.
                    EXPECT_EQ(line.charges, line.sinceLabels);
                    EXPECT_EQ(line.hours, line.hoursSinceLabels);
                } else {
                    EXPECT_NE(line.label, QStringLiteral("Subtotal:"));
                    EXPECT_EQ(line.charges, line.sinceLastLine);
                    EXPECT_EQ(line.hours, line.hoursSinceLastLine);
                }
            }
            EXPECT_TRUE(names.contains(QStringLiteral("Acme:Audit Subtotal:"))) << text.toStdString();
            EXPECT_TRUE(names.contains(QStringLiteral("Baker:Tax Subtotal:")));
            EXPECT_TRUE(names.contains(QStringLiteral("Retainer Subtotal:"))) << text.toStdString();
            if (QLatin1String(subSort) == QLatin1String("Timekeeper")) {
                EXPECT_TRUE(names.contains(QStringLiteral("Pat Lee Subtotal:")));
                EXPECT_TRUE(names.contains(QStringLiteral("Sam Roe Subtotal:")));
            }
        }
    }
}

namespace {

// The Merge form read as the timekeepers' data files are read: the line
// marked "L" heads the fields, every line marked "D" is an entry, "I" a
// total line and "H" a header line; a field is found by its heading.
struct MergeSheet {
    QStringList heading;
    QList<QStringList> rows;
    QList<QStringList> totals;
    QList<QStringList> headers;

    explicit MergeSheet(const QString& text)
    {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            const QString& mark = fields.last();
            if (mark == QLatin1String("L")) {
                if (heading.isEmpty())
                    heading = fields;
                EXPECT_EQ(fields, heading);
            } else if (mark == QLatin1String("D")) {
                rows << fields;
            } else if (mark == QLatin1String("I")) {
                totals << fields;
            } else if (mark == QLatin1String("H")) {
                headers << fields;
            }
        }
    }

    [[nodiscard]] QString At(const QStringList& line, const QString& title) const
    {
        const qsizetype at = heading.indexOf(title);
        return at >= 0 && at < line.size() ? line.at(at) : QString();
    }

    // The total line whose label is the text.
    [[nodiscard]] QStringList Total(const QString& label) const
    {
        for (const QStringList& line : totals) {
            if (line.contains(label))
                return line;
        }
        return {};
    }
};

} // namespace

TEST_F(ReportExportMoneyTest, TheMergeFormFillsEveryAmountOfEveryRowAndEachColumnAddsToItsTotal)
{
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
    // Second and third taxes beside the first, a markup and a write-off.
    const int research = Value(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = 'Research'")).toInt();
    const int pat = Value(QStringLiteral("SELECT us_ID FROM UserTable WHERE us_Name = 'Pat Lee'")).toInt();
    AddLine({.project = Tax, .category = research, .keeper = pat, .day = 38004, .hours = 2.25, .rate = 175,
             .net = 393.75, .markupPercent = 5, .tax1 = 7.5, .tax2 = 3.33, .tax3 = 1.01, .writeoff = 20.05,
             .note = QStringLiteral("Filing")});
    const QStringList money{QStringLiteral("Net"),    QStringLiteral("Tax 1"),    QStringLiteral("Tax 2"),
                            QStringLiteral("Tax 3"),  QStringLiteral("Markup"),   QStringLiteral("Writeoff"),
                            QStringLiteral("Charges")};
    struct Case {
        const char* name;
        ReportType type;
        QList<int> projects;
    };
    const Case cases[] = {
        {"multi-project", ReportType::MultiProject, {Audit, Tax}},
        {"one project", ReportType::Project, {Tax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = NewReport(c.type);
        report->SetJobID(c.projects);
        const QString text = report->BuildExportData();
        const MergeSheet sheet(text);
        ASSERT_FALSE(sheet.heading.isEmpty()) << text.toStdString();
        for (const QString& title : money + QStringList{QStringLiteral("Billing rate")})
            ASSERT_TRUE(sheet.heading.contains(title)) << title.toStdString();
        ASSERT_FALSE(sheet.rows.isEmpty());
        QMap<QString, long long> sums;
        for (const QStringList& row : sheet.rows) {
            SCOPED_TRACE(row.join(QLatin1Char('|')).toStdString());
            EXPECT_FALSE(sheet.At(row, QStringLiteral("Billing rate")).isEmpty());
            for (const QString& title : money) {
                EXPECT_FALSE(sheet.At(row, title).isEmpty()) << title.toStdString();
                sums[title] += CentsOf(sheet.At(row, title));
            }
            EXPECT_EQ(CentsOf(sheet.At(row, QStringLiteral("Net"))) + CentsOf(sheet.At(row, QStringLiteral("Markup")))
                          + CentsOf(sheet.At(row, QStringLiteral("Tax 1"))) + CentsOf(sheet.At(row, QStringLiteral("Tax 2")))
                          + CentsOf(sheet.At(row, QStringLiteral("Tax 3")))
                          - CentsOf(sheet.At(row, QStringLiteral("Writeoff"))),
                      CentsOf(sheet.At(row, QStringLiteral("Charges"))));
        }
        const QStringList totals = sheet.Total(QStringLiteral("Totals:"));
        ASSERT_FALSE(totals.isEmpty()) << text.toStdString();
        for (const QString& title : money)
            EXPECT_EQ(CentsOf(sheet.At(totals, title)), sums.value(title)) << title.toStdString();
        // Taxes 2 and 3 carry the added entry's cents.
        EXPECT_EQ(sums.value(QStringLiteral("Tax 2")), 333);
        EXPECT_EQ(sums.value(QStringLiteral("Tax 3")), 101);
        // Every header line is labelled: the custom field by the label the
        // merge import reads.
        ASSERT_FALSE(sheet.headers.isEmpty());
        QStringList labels;
        for (const QStringList& header : sheet.headers) {
            labels << header.first();
            EXPECT_NE(header.first(), QStringLiteral(":"));
            EXPECT_FALSE(header.first().isEmpty());
        }
        EXPECT_TRUE(labels.contains(QStringLiteral("Custom field:"))) << labels.join(u'|').toStdString();
    }
}
