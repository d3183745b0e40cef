// Long names cut to their columns, read back from the saved PDF with
// pdftotext -bbox: over a data file like a firm's, whose clients,
// timekeepers and matters differ only at the end or in the middle of their
// long names, every cell of a name column, on every page, names one stored
// name alone, and each name prints as one text on every page.
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PdfCheck.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextColumn.h"
#include "support/FirmNames.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QGraphicsScene>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using PdfCheck::Word;

const QString kSign(QChar(0x2026));

// The text as compared: Unicode form alike, without spaces (a cut keeps
// at most one beside its sign, and pdftotext splits words at spaces).
QString Plain(const QString& text)
{
    QString out = text.normalized(QString::NormalizationForm_C);
    out.remove(QLatin1Char(' '));
    // pdftotext -bbox writes words as XML text.
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

// Whether the printed cell may be a cut of the name: the name starts with
// what stands before the first sign, ends with what follows the last, and
// holds what stands between them in order.
bool CutOf(const QString& printed, const QString& name)
{
    const QStringList pieces = Plain(printed).split(kSign);
    const QString whole = Plain(name);
    if (pieces.size() == 1)
        return pieces.front() == whole;
    if (!whole.startsWith(pieces.front()) || !whole.endsWith(pieces.back()))
        return false;
    qsizetype at = pieces.front().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        at = whole.indexOf(pieces.at(i), at);
        if (at < 0)
            return false;
        at += pieces.at(i).size();
    }
    return at <= whole.size() - pieces.back().size();
}

class CutNamesReport : public SubtotalsTestFile {
protected:
    static constexpr int kFirstProject = 100;
    static constexpr int kClients = 20;
    static constexpr int kMatters = 100;
    // The timekeepers who work for every client; the others work on the
    // bank's matters alone.
    static constexpr int kFirmKeepers = 4;
    // Notes as long as a firm's, wanting all the room of a row.
    static inline const QString kNote = QStringLiteral(
        "Telefonat mit der Gesch\u00E4ftsf\u00FChrung \u00FCber die Vertragsgestaltung und die Fristen");

    CutNamesReport()
    {
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        QLocale::setDefault(QLocale::c());
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
        // The firm: clients of one long name told apart by their number
        // at its end, each with its counselling matter; one bank with a
        // hundred matters of one long name and a number; timekeepers in
        // pairs alike but for the end of their names.
        Exec(QStringLiteral("DELETE FROM UserTable"));
        for (int t = 0; t < keepers.size(); ++t)
            Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (?, ?)"), {t + 1, keepers.at(t)});
        Exec(QStringLiteral("BEGIN"));
        for (int c = 1; c <= kClients; ++c) {
            const QString name = FirmNames::LongClient(c);
            const int client = AddClient(name);
            clients << name;
            AddProject(kFirstProject + c, client, QStringLiteral("M%1").arg(c), QStringLiteral("Beratung"));
            projects << kFirstProject + c;
            lines << name + QStringLiteral(":Beratung");
            clientOf.insert(kFirstProject + c, client);
        }
        const QString bankName = QStringLiteral("Banque Populaire");
        const int bank = AddClient(bankName);
        clients << bankName;
        for (int m = 1; m <= kMatters; ++m) {
            const QString matter = FirmNames::LongMatter(m);
            const int id = kFirstProject + kClients + m;
            AddProject(id, bank, QStringLiteral("B%1").arg(m), matter);
            projects << id;
            matters << matter;
            lines << bankName + QLatin1Char(':') + matter;
            clientOf.insert(id, bank);
        }
        // Each client's matter worked by each of the firm's timekeepers,
        // each bank matter by one, every entry of its own figures.
        int figure = 1;
        const auto add = [&](int project, int keeper) {
            Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours, de_Note) "
                                "VALUES (?, ?, 1, 100, ?, ?, ?, ?, 0, ?, ?)"),
                 {project, clientOf.value(project), figure * 10, kDay + figure % 20, figure * 10, keeper,
                  figure / 4.0, kNote});
            ++figure;
            ++entries;
        };
        for (int c = 1; c <= kClients; ++c)
            for (int t = 1; t <= kFirmKeepers; ++t)
                add(kFirstProject + c, t);
        for (int m = 1; m <= kMatters; ++m)
            add(kFirstProject + kClients + m, 1 + m % int(keepers.size()));
        // A client like one of the firm's at both ends of its name, worked
        // by timekeepers who work for none of the others: its rows print
        // in groups, and on pages, of their own.
        const QString shipping = QStringLiteral("Compagnie Maritime d'Affr\u00E8tement F196");
        const int shipper = AddClient(shipping);
        clients << shipping;
        const int shippingMatter = kFirstProject + kClients + kMatters + 1;
        AddProject(shippingMatter, shipper, QStringLiteral("S1"), QStringLiteral("Beratung"));
        projects << shippingMatter;
        lines << shipping + QStringLiteral(":Beratung");
        clientOf.insert(shippingMatter, shipper);
        // Both timekeepers alike in the middle work on it: their rows
        // stand together there, and apart on the bank's matters.
        add(shippingMatter, int(keepers.size()) - 1);
        add(shippingMatter, int(keepers.size()));
        Exec(QStringLiteral("COMMIT"));
    }
    ~CutNamesReport() override
    {
        for (int id : ids)
            modReport::RemoveReportDictEntry(id);
    }

    std::shared_ptr<ReportControl> NewReport(ReportType type)
    {
        auto report = modReport::NewReportControl();
        ids << report->ReportID;
        report->RType = type;
        report->IncludeTime = report->IncludeExpenses = true;
        report->IncludeMarked = report->IncludeUnmarked = true;
        report->IncludeInvoicedEntries = report->IncludeInvoices = true;
        report->FirstDate = kDay - 100;
        report->LastDate = kDay + 100;
        report->SetJobID(projects);
        for (int t = 1; t <= keepers.size(); ++t)
            report->Employees << t;
        report->Title(QStringLiteral("Firm"));
        report->Summarize = type == ReportType::ProjectTotals;
        report->isMulti = type == ReportType::MultiProject || type == ReportType::Timekeeper;
        return report;
    }

    // The report run, laid out, built on its page and saved as PDF; its
    // first page kept as a picture for review. columns receives the left
    // edge and width of each of the page's columns whose first row is a
    // text, by that text.
    QString Print(ReportControl& report, const QString& picture, QMap<QString, QPair<double, double>>& columns,
                  const std::function<void(ReportControl&)>& laidOut = {})
    {
        report.SetupLayout();
        report.SetInited(true);
        report.MakeReport(false, true);
        // The layout changed once its default widths are fitted.
        if (laidOut)
            laidOut(report);
        if (report.ShownGroups().isEmpty())
            return {};
        ReportPage page;
        ReportPageBuild build(page, report.ReportID);
        build.Build(report.ShownGroups());
        for (QGraphicsItem* item : page.Scene().items()) {
            auto* column = qobject_cast<TextColumn*>(item->toGraphicsObject());
            if (column && column->isVisible() && column->RowCount() > 0)
                columns.insert(column->Cell(1), {column->scenePos().x(), double(column->Width())});
        }
        PDFReportPrinter printer(report, build.PrintModel());
        const QString file = printer.PrintDoc(out.path());
        // Names alike stand on pages apart.
        if (!file.isEmpty())
            EXPECT_GT(PdfCheck::Pages(file), 2);
        if (!file.isEmpty()) {
            const QString named = qEnvironmentVariable("QM_TEST_PICTURES");
            const QString folder = named.isEmpty() ? QDir::current().filePath(QStringLiteral("test-pictures")) : named;
            QDir().mkpath(folder);
            PdfCheck::run(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                           QStringLiteral("-singlefile"), file, QDir(folder).filePath(picture)});
        }
        return file;
    }

    // The cells printed within the column (left edge and width on the
    // page), one per line of each page: the words that start inside it.
    static QStringList CellsIn(const QString& file, QPair<double, double> column)
    {
        QMap<QPair<int, int>, QList<Word>> byLine;
        for (const Word& w : PdfCheck::Words(file))
            if (w.xMin >= column.first - 0.5 && w.xMin < column.first + column.second)
                byLine[{w.page, int(std::lround(w.yMin * 10))}] << w;
        QStringList cells;
        for (QList<Word>& words : byLine) {
            std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
            QStringList texts;
            for (const Word& w : words)
                texts << w.text;
            cells << texts.join(QLatin1Char(' '));
        }
        return cells;
    }

    // Every printed cell that names one of the names at all names one
    // alone, and the cells that do are as many as the lines printed.
    static void ExpectEachNamesOne(const QStringList& cells, const QStringList& names, int lineCount)
    {
        int naming = 0;
        QSet<QString> named;
        QStringList others;
        for (const QString& cell : cells) {
            QStringList matched;
            for (const QString& name : names)
                if (CutOf(cell, name))
                    matched << name;
            if (matched.isEmpty()) {
                others << cell;
                continue;
            }
            ++naming;
            EXPECT_EQ(matched.size(), 1) << cell.toStdString() << " reads as any of " << matched.size()
                                         << ", first " << matched.front().toStdString();
            named << matched.front();
        }
        EXPECT_EQ(naming, lineCount) << cells.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(named.size(), names.size()) << others.join(QLatin1Char('\n')).toStdString();
        ExpectOneTextForEachName(cells, names);
    }

    // Each stored name prints as one text wherever it prints, on every
    // page alike.
    static void ExpectOneTextForEachName(const QStringList& cells, const QStringList& names)
    {
        QMap<QString, QSet<QString>> printedAs;
        for (const QString& cell : cells) {
            QStringList matched;
            for (const QString& name : names)
                if (CutOf(cell, name))
                    matched << name;
            if (matched.size() == 1)
                printedAs[matched.front()] << cell;
        }
        for (auto it = printedAs.cbegin(); it != printedAs.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " prints as "
                                            << QStringList(it.value().values()).join(QStringLiteral(" | ")).toStdString();
    }

    const QStringList keepers{QStringLiteral("Maximilian Bergmann-Schulte"), QStringLiteral("Maximilian Bergmann-Schubert"),
                              QStringLiteral("Anne-Sophie Lindqvist-Hoffmann"),
                              QStringLiteral("Anne-Sophie Lindqvist-Hofmann"),
                              // Alike but in the middle, each on matters of
                              // its own: their rows stand in other groups
                              // and on other pages.
                              QStringLiteral("Marie-Claire de la Fontaine Dubois-Martin"),
                              QStringLiteral("Marie-Claire de la Fontaine Durand-Martin")};
    QStringList clients;
    QStringList matters;
    QStringList lines; // the project totals' lines, "client:matter"
    QList<int> projects;
    QMap<int, int> clientOf;
    int entries = 0;
    QList<int> ids;
    ScriptedPrompter::Scope prompter;
    QTemporaryDir out;
};

} // namespace

// The project totals: a line for each matter, twenty of one client's long
// name and a hundred of the bank's long matter name; each line's name tells
// its matter from every other.
TEST_F(CutNamesReport, ProjectTotalsLinesNameEachMatterAlone)
{
    auto report = NewReport(ReportType::ProjectTotals);
    QMap<QString, QPair<double, double>> columns;
    const QString file = Print(*report, QStringLiteral("cut-names-project-totals"), columns);
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(columns.contains(lines.front())) << QStringList(columns.keys()).join(u'|').toStdString();
    const QStringList cells = CellsIn(file, columns.value(lines.front()));
    ExpectEachNamesOne(cells, lines, int(lines.size()));
    // The names are cut, and inside: each keeps its end.
    for (const QString& cell : cells)
        if (cell.contains(kSign))
            EXPECT_FALSE(cell.endsWith(kSign)) << cell.toStdString();
}

// Multi-project rows sorted by timekeeper without subtotals: no heading
// names the timekeeper, so each row's own cell must.
TEST_F(CutNamesReport, MultiProjectRowsByTimekeeperNameEachTimekeeperAlone)
{
    auto report = NewReport(ReportType::MultiProject);
    report->SubSortCol = QStringLiteral("Timekeeper");
    report->SubtotalOnSubsort = false;
    QMap<QString, QPair<double, double>> columns;
    const QString file = Print(*report, QStringLiteral("cut-names-multi-project"), columns);
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    QPair<double, double> keeperColumn{-1, 0};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        if (keepers.contains(it.key()))
            keeperColumn = it.value();
    ASSERT_GE(keeperColumn.first, 0) << QStringList(columns.keys()).join(u'|').toStdString();
    ExpectEachNamesOne(CellsIn(file, keeperColumn), keepers, entries);
}

// The timekeeper report: the client and matter columns name each client
// and each matter alone on every row.
TEST_F(CutNamesReport, TimekeeperReportRowsNameEachClientAndMatterAlone)
{
    auto report = NewReport(ReportType::Timekeeper);
    QMap<QString, QPair<double, double>> columns;
    const QString file = Print(*report, QStringLiteral("cut-names-timekeeper"), columns);
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    QPair<double, double> clientColumn{-1, 0};
    QPair<double, double> matterColumn{-1, 0};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (clients.contains(it.key()))
            clientColumn = it.value();
        if (matters.contains(it.key()) || it.key() == QStringLiteral("Beratung"))
            matterColumn = it.value();
    }
    ASSERT_GE(clientColumn.first, 0) << QStringList(columns.keys()).join(u'|').toStdString();
    ASSERT_GE(matterColumn.first, 0) << QStringList(columns.keys()).join(u'|').toStdString();
    ExpectEachNamesOne(CellsIn(file, clientColumn), clients, entries);
    ExpectEachNamesOne(CellsIn(file, matterColumn), matters + QStringList{QStringLiteral("Beratung")}, entries);
}

// Subtotal lines of timekeepers alike but in the middle of their names,
// their labels too long for the room left of the hours: a label goes on
// over a second line, cut there, and the second lines of different
// timekeepers' labels never read alike, on whichever page they print.
TEST_F(CutNamesReport, SubtotalLabelsNameEachTimekeeperAloneWhereTheyAreCut)
{
    auto report = NewReport(ReportType::MultiProject);
    report->SubSortCol = QStringLiteral("Timekeeper");
    report->SubtotalOnSubsort = true;
    QMap<QString, QPair<double, double>> columns;
    int hoursLeft = 0;
    // Room for the first name alone on a label's first line.
    constexpr int kNarrow = 36;
    const QString file = Print(*report, QStringLiteral("cut-names-subtotal-labels"), columns, [&](ReportControl& r) {
        // The texts narrow, so the hours stand near the page's left.
        hoursLeft = int(r.Page.LeftMargin);
        bool beforeHours = true;
        for (GridColumnSpec& spec : r.Layout().columns) {
            if (spec.Field() == FieldId::Hours)
                beforeHours = false;
            if (spec.Field() == FieldId::Hours || spec.Field() == FieldId::Charges)
                continue;
            spec.width = LayoutNumber(kNarrow);
            if (beforeHours)
                hoursLeft += kNarrow;
        }
    });
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    // The timekeepers' labels whose second lines may print alike: those
    // that share their first words, which the first line holds, some or
    // all of them. A second line reads as a label where it is a cut of
    // what follows some of those words.
    const QString shared = QStringLiteral("Marie-Claire de la Fontaine");
    const QString term = Prefs::StringPrefs(Prefs::kSubtotalTerm).trimmed();
    QMap<QString, QStringList> restsOf;
    for (const QString& keeper : keepers) {
        if (!keeper.startsWith(shared))
            continue;
        const QString label = keeper + QLatin1Char(' ') + term;
        for (int words = 1; words <= shared.count(QLatin1Char(' ')) + 1; ++words)
            restsOf[keeper] << label.section(QLatin1Char(' '), words);
    }
    QStringList seconds;
    // The lines cut left of the hours that show more than a few letters
    // (the rows' cells there show hardly more than the sign).
    for (const QString& cell : CellsIn(file, {0, double(hoursLeft)}))
        if (cell.contains(kSign) && Plain(cell).remove(kSign).size() >= 6)
            seconds << cell;
    QSet<QString> named;
    for (const QString& cell : std::as_const(seconds)) {
        QStringList matched;
        for (auto it = restsOf.cbegin(); it != restsOf.cend(); ++it)
            if (std::any_of(it->cbegin(), it->cend(), [&](const QString& rest) { return CutOf(cell, rest); }))
                matched << it.key();
        if (matched.isEmpty())
            continue;
        EXPECT_EQ(matched.size(), 1) << cell.toStdString() << " reads as " << matched.join(QStringLiteral(" | ")).toStdString();
        named << matched.front();
    }
    const auto& rests = restsOf;
    EXPECT_EQ(named.size(), rests.size()) << seconds.join(QLatin1Char('\n')).toStdString();
}
