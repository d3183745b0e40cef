#pragma once

// A data file of clients, projects, categories and entries for the subtotal,
// time and expense and retainer tests, with each entry also kept in the test
// so that sums can be worked out apart from the engine; data groups are
// built from the report's own statements.

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/QueriesTestFile.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportSubTotals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <functional>
#include <vector>

class SubtotalsTestFile : public QueriesTestFile {
protected:
    // Projects (ids chosen here) and category ids.
    enum { Alpha = 7, Beta = 9 };
    enum { Research = 1, Travel = 2, Retainer = 3, Copies = 4 };
    static constexpr int kDay = 38000; // 15 January 2008

    SubtotalsTestFile()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
        Prefs::InitStringPrefs();
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES "
                            "(1, 'Research', 'Research', 150, 0), (2, 'Travel', 'Travel', 0, 1), "
                            "(3, 'Retainer', 'Retainer', 0, -4), (4, 'Copies', 'Copies', 0, 1)"));
        acme = AddClient(QStringLiteral("Acme"));
        baker = AddClient(QStringLiteral("Baker"));
        AddProject(Alpha, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
        AddProject(Beta, baker, QStringLiteral("2001"), QStringLiteral("Review"));
    }
    ~SubtotalsTestFile() override
    {
        QLocale::setDefault(QLocale::c());
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
    }

    // One entry. A null amount is stored as NULL.
    struct Line {
        int project = Alpha;
        int category = Research;
        int type = 0;
        int day = kDay;
        double hours = 0;
        QVariant net = 0.0;
        double markup = 0;
        QVariant tax1 = 0.0;
        QVariant tax2 = 0.0;
        QVariant tax3 = 0.0;
        double writeoff = 0;
        bool applied = false;
        bool marked = false;
        int id = 0; // set when stored
        // The entry's total as an entry works it out.
        [[nodiscard]] double Total() const
        {
            const double n = net.toDouble();
            const double m = markup > 0 ? n * markup / 100 : 0;
            return Utilities::QMRound(n + tax1.toDouble() + tax2.toDouble() + tax3.toDouble() - writeoff + m);
        }
    };

    int Add(Line line)
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                            "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_MarkupAmt, de_Note, de_Hours, "
                            "de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount, de_ApplyToRetainer, de_HasMark, "
                            "de_InvoiceDate, de_InvoiceNumber) "
                            "VALUES (?, ?, ?, 100, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
             {line.project, line.project == Alpha ? acme : baker, line.category, line.net, line.day, line.Total(),
              line.type, line.markup, QStringLiteral("entry"), line.hours, line.tax1, line.tax2, line.tax3,
              line.writeoff, line.applied ? 1 : 0, line.marked ? 1 : 0});
        line.id = static_cast<int>(db->LastInsertRowID());
        lines.push_back(line);
        return line.id;
    }

    // Entries of both projects whose amounts differ row by row: taxes and
    // markups of odd cents, write-offs, an amount left NULL, expenses among
    // the time, entries paid from a retainer and marked ones, over some days.
    void AddEntries(int count)
    {
        Exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < count; ++i) {
            const double net = 10.0 + i * 0.37;
            Add({.project = i % 3 ? Alpha : Beta,
                 .category = i % 5 ? Research : Copies,
                 .type = i % 5 ? 0 : 1,
                 .day = kDay + i % 9,
                 .hours = 0.25 * (1 + i % 6),
                 .net = net,
                 .markup = i % 7 == 0 ? 12.5 : 0,
                 .tax1 = Utilities::QMRound(net * 0.0825),
                 .tax2 = i % 11 == 0 ? QVariant() : QVariant(Utilities::QMRound(net * 0.01)),
                 .tax3 = i % 13 == 0 ? 1.05 : 0.0,
                 .writeoff = i % 17 == 0 ? 2.5 : 0,
                 .applied = i % 19 == 0,
                 .marked = i % 23 == 0});
        }
        Exec(QStringLiteral("COMMIT"));
    }

    void AddDailyLog(const Line& line) const
    {
        Exec(QStringLiteral("INSERT INTO DLEntriesTable (dle_JobID, dle_Client, dle_Category, dle_BillingRate, "
                            "dle_Charges, dle_EntryDate, dle_EntryTotal, dle_Timekeeper, dle_Type, dle_MarkupAmt, "
                            "dle_Hours, dle_Tax1, dle_Tax2, dle_Tax3, dle_WriteoffAmount, dle_ApplyToRetainer, "
                            "dle_HasMark) VALUES (?, ?, ?, 100, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
             {line.project, line.project == Alpha ? acme : baker, line.category, line.net, line.day, line.Total(),
              line.type, line.markup, line.hours, line.tax1, line.tax2, line.tax3, line.writeoff});
    }

    // Sums worked out here from the entries kept by the test, each amount
    // rounded to the cent once, and the hours of the time entries as summed.
    struct Sums {
        double net = 0, markup = 0, tax1 = 0, tax2 = 0, tax3 = 0, writeoff = 0, total = 0, hours = 0;
    };
    // moneyToo: the rows whose money the sums take (all when empty); a row
    // it leaves out still counts its hours, as a report counts the hours of
    // the rows paid from a retainer.
    static Sums SumOf(const std::vector<Line>& chosen, const std::function<bool(const Line&)>& moneyToo = {})
    {
        Sums s;
        for (const Line& l : chosen) {
            if (l.type == 0)
                s.hours += l.hours;
            if (moneyToo && !moneyToo(l))
                continue;
            s.net += l.net.toDouble();
            // Each entry's markup to the cent, as its row shows it.
            s.markup += l.markup > 0 ? Utilities::QMRound(l.net.toDouble() * l.markup / 100) : 0;
            s.tax1 += l.tax1.toDouble();
            s.tax2 += l.tax2.toDouble();
            s.tax3 += l.tax3.toDouble();
            s.writeoff += l.writeoff;
            s.total += l.Total();
        }
        for (double* v : {&s.net, &s.markup, &s.tax1, &s.tax2, &s.tax3, &s.writeoff, &s.total})
            *v = Utilities::QMRound(*v);
        return s;
    }
    [[nodiscard]] std::vector<Line> Where(const std::function<bool(const Line&)>& pick) const
    {
        std::vector<Line> chosen;
        for (const Line& l : lines) {
            if (pick(l))
                chosen.push_back(l);
        }
        return chosen;
    }

    static long long Cents(double amount) { return std::llround(amount * 100); }

    // The accumulator's amounts equal the sums to the cent, hours included.
    static void ExpectTotals(const ReportSubTotals* totals, const Sums& s)
    {
        ASSERT_NE(totals, nullptr);
        EXPECT_EQ(Cents(totals->Net), Cents(s.net));
        EXPECT_EQ(Cents(totals->Markup), Cents(s.markup));
        EXPECT_EQ(Cents(totals->Tax1), Cents(s.tax1));
        EXPECT_EQ(Cents(totals->Tax2), Cents(s.tax2));
        EXPECT_EQ(Cents(totals->Tax3), Cents(s.tax3));
        EXPECT_EQ(Cents(totals->Writeoff), Cents(s.writeoff));
        EXPECT_EQ(Cents(totals->Total), Cents(s.total));
        EXPECT_EQ(Cents(totals->hours), Cents(s.hours));
    }

    // A report that shows every kind of entry, with a grid of date,
    // category, hours and money columns.
    static void ShowAll(ReportControl& report, ReportType type = ReportType::MultiProject)
    {
        report.RType = type;
        report.IncludeTime = report.IncludeExpenses = true;
        report.IncludeMarked = report.IncludeUnmarked = true;
        report.IncludeInvoicedEntries = report.IncludeInvoices = true;
        report.IncludeRetainers = report.IncludeAppliedToRetainer = true;
        report.FirstDate = kDay - 100;
        report.LastDate = kDay + 100;
        report.SetJobID(QList<int>{Alpha, Beta});
        for (int id : {7, 11, 14, 13, 12, 31, 42})
            report.Layout().columns.append(LayoutTest::ColumnOf(id));
    }

    // A data group as the report's own statement selects it: the report's
    // conditions, the group column equal to value and, when given, the
    // sub-sort column equal to its value. Its Criteria are those conditions.
    static std::shared_ptr<ReportData> Group(ReportControl& report, ReportColumn column, int value,
                                             std::optional<std::pair<ReportColumn, int>> subSort = {},
                                             const QString& order = QStringLiteral(" ORDER BY D.de_Type, D.de_ID"))
    {
        ReportCriteria where = report.BuildQueryWhereClause(false);
        where.AddGroupCondition(column, ReportOperator::Equal, value);
        QString second;
        if (subSort) {
            where.AddGroupCondition(subSort->first, ReportOperator::Equal, subSort->second);
            second = where.ColumnName(subSort->first);
        }
        auto group = std::make_shared<ReportData>(&report);
        const ReportStatement statement = where.Statement(report.BuildReportSelectClause(), order);
        auto records = DBOps::DataDB()->DBSelect(statement.sql, statement.values);
        EXPECT_TRUE(records) << statement.sql.toStdString();
        if (records && records->RecordCount() > 0)
            group->InitializeValues(*ReportEntryAmounts::Shown(*records, report.Summarize), report.SharedLayout(),
                                    report.RType, second, false);
        group->Criteria = where;
        return group;
    }

    // The types of the group's rows, in order.
    static QList<int> Types(const ReportData& group)
    {
        QList<int> types;
        for (const ReportRow& row : group.DataArr())
            types << row.Text(QStringLiteral("Type")).toInt();
        return types;
    }

    // The data file's bytes (and its write-ahead log's, if any) as a digest.
    [[nodiscard]] QByteArray FileDigest() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& path : {db->FilePath(), db->FilePath() + QStringLiteral("-wal")}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(file.readAll());
        }
        return hash.result();
    }

    [[nodiscard]] QString SQLErrorLog() const
    {
        return QString::fromUtf8(TempFolders::ReadAll(folders.DataFile(Globals::SQLErrorLogName())));
    }

    int acme = 0;
    int baker = 0;
    std::vector<Line> lines;
};
