// Reports written from their windows and read back from outside: the text
// export as a spreadsheet reads tab-separated text, each block of rows under
// the line of column headings before it, checked against the data file read
// with sqlite3; and Save as PDF under a name made from a title no file name
// can hold.
#include "reports/window/ReportWinTestFixture.h"
#include "support/FileRows.h"

#include <QMap>

namespace {

// A tab-separated text as a spreadsheet reads it, knowing only that the
// line holding the field "Timekeeper" heads the rows below it: each row is
// its fields keyed by the headings above them; a blank line or a line
// whose field ends in ":" (a subtotal or total) ends the block.
struct HeadedRows {
    QList<QMap<QString, QString>> rows;
    // The lines that end a block of rows, their fields keyed by heading.
    QList<QMap<QString, QString>> totals;

    explicit HeadedRows(const QString& file)
    {
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no export file " << file.toStdString();
            return;
        }
        QStringList heading;
        bool inBlock = false;
        for (const QString& line : QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.contains(QStringLiteral("Timekeeper"))) {
                heading = fields;
                inBlock = true;
                continue;
            }
            const auto keyed = [&] {
                QMap<QString, QString> row;
                for (qsizetype i = 0; i < heading.size() && i < fields.size(); ++i)
                    if (!heading.at(i).isEmpty())
                        row.insert(heading.at(i), fields.at(i));
                // The field just before the first heading's own, where a
                // total line keeps its label.
                for (const QString& field : fields)
                    if (field.endsWith(QLatin1Char(':')))
                        row.insert(QStringLiteral(":label"), field);
                return row;
            };
            const bool total = std::any_of(fields.cbegin(), fields.cend(),
                                           [](const QString& f) { return f.endsWith(QLatin1Char(':')); });
            if (total && !heading.isEmpty()) {
                totals << keyed();
                inBlock = false;
            } else if (line.isEmpty()) {
                if (inBlock && !rows.isEmpty())
                    inBlock = false;
            } else if (inBlock) {
                rows << keyed();
            }
        }
    }
};

class ReportWinExportReadTest : public ReportWinTest {
protected:
    ReportWinExportReadTest()
    {
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (2, 'Sam Roe')"));
    }

    // The report of the type over both projects and both timekeepers, in
    // its window.
    ReportWin* OpenReport(ReportType type, const QString& title = {})
    {
        const auto report = modReport::NewReportControl();
        ShowAll(*report, type);
        report->Layout().columns.clear();
        if (type == ReportType::Timekeeper)
            report->Employees = {1, 2};
        if (!title.isEmpty())
            report->Title(title);
        report->Page.PageSetupString = LetterPageSetup();
        report->MakeReport(false, true);
        return ReportWindows::RptWin(report->RWin());
    }

    // Export Report from the window's menu into the file; whether the menu
    // offered it.
    bool ExportFromMenu(ReportWin* window, const QString& file)
    {
        window->EnableMenuItems();
        QAction* item = window->Menus().Item(QStringLiteral("ReportExportReport"));
        if (!item->isEnabled())
            return false;
        chooser->answers.push_back(file);
        item->trigger();
        QApplication::processEvents();
        return true;
    }

    QString DataFilePath() { return folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")); }
};

// What a row's hours field shows for an entry: its hours with two decimals,
// the expense mark for an expense.
QString HoursShown(const QString& type, const QString& hours)
{
    return type == QLatin1String("0") ? QString::number(hours.toDouble(), 'f', 2) : QStringLiteral("E");
}

} // namespace

TEST_F(ReportWinExportReadTest, TheTimekeeperReportExportsEachTimekeepersEntriesUnderItsHeadings)
{
    Add({.hours = 1.5, .net = 150});
    Add({.category = Copies, .type = 1, .net = 12.5});
    Add({.project = Beta, .hours = 2.25, .net = 225});
    Add({.project = Beta, .category = Copies, .type = 1, .net = 20});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Timekeeper = 2 WHERE de_ID IN (2, 3)"));
    ReportWin* window = OpenReport(ReportType::Timekeeper);
    ASSERT_NE(window, nullptr);
    const QString file = QDir(output.path()).filePath(QStringLiteral("keepers.txt"));
    ASSERT_TRUE(ExportFromMenu(window, file)) << "Export Report is offered for the timekeeper report";
    const HeadedRows read(file);

    // Each entry is one row naming its timekeeper, with its hours and
    // charges; the data file says which.
    QStringList expected;
    for (const QString& entry :
         FileRows(DataFilePath(), QStringLiteral("SELECT us_Name, de_Type, de_Hours, de_EntryTotal FROM DataEntryTable "
                                                 "JOIN UserTable ON us_ID = de_Timekeeper"))) {
        const QStringList f = entry.split(QLatin1Char('|'));
        expected << f.at(0) + QLatin1Char('|') + HoursShown(f.at(1), f.at(2)) + QLatin1Char('|')
                        + QString::number(f.at(3).toDouble(), 'f', 2);
    }
    QStringList exported;
    for (const auto& row : read.rows)
        exported << row.value(QStringLiteral("Timekeeper")) + QLatin1Char('|') + row.value(QStringLiteral("Hours"))
                        + QLatin1Char('|') + row.value(QStringLiteral("Charges"));
    expected.sort();
    exported.sort();
    EXPECT_EQ(exported.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    // Each timekeeper's subtotal line names the timekeeper and sums the
    // timekeeper's hours and charges; the totals line sums them all. The
    // amounts of total lines carry the currency symbol.
    QStringList subtotals;
    for (const auto& line : read.totals)
        subtotals << line.value(QStringLiteral(":label")) + QLatin1Char('|') + line.value(QStringLiteral("Hours"))
                         + QLatin1Char('|') + line.value(QStringLiteral("Charges"));
    QStringList sums;
    for (const QString& sum : FileRows(DataFilePath(),
                                       QStringLiteral("SELECT us_Name || ' Subtotal:', SUM(CASE de_Type WHEN 0 THEN "
                                                      "de_Hours ELSE 0 END), SUM(de_EntryTotal) FROM DataEntryTable "
                                                      "JOIN UserTable ON us_ID = de_Timekeeper GROUP BY us_Name "
                                                      "UNION ALL SELECT 'Totals:', SUM(CASE de_Type WHEN 0 THEN de_Hours "
                                                      "ELSE 0 END), SUM(de_EntryTotal) FROM DataEntryTable"))) {
        const QStringList f = sum.split(QLatin1Char('|'));
        sums << f.at(0) + QLatin1Char('|') + QString::number(f.at(1).toDouble(), 'f', 2) + QLatin1Char('|')
                    + QStringLiteral("$") + QString::number(f.at(2).toDouble(), 'f', 2);
    }
    EXPECT_EQ(subtotals.join(QLatin1Char('\n')).toStdString(), sums.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(Told().isEmpty()) << Told().join(QLatin1Char('\n')).toStdString();
}

// The timekeeper report's page names each entry's client and project, its
// rows mixing every project of the timekeeper: so does each row of the
// export, or entries of different projects read alike.
TEST_F(ReportWinExportReadTest, TheTimekeeperReportExportNamesEachRowsClientAndProject)
{
    Add({.hours = 1.5, .net = 150});
    Add({.project = Beta, .hours = 1.5, .net = 150});
    Add({.project = Beta, .category = Copies, .type = 1, .net = 20});
    ReportWin* window = OpenReport(ReportType::Timekeeper);
    ASSERT_NE(window, nullptr);
    const QString file = QDir(output.path()).filePath(QStringLiteral("keepers.txt"));
    ASSERT_TRUE(ExportFromMenu(window, file));
    const HeadedRows read(file);
    QStringList expected;
    for (const QString& entry : FileRows(DataFilePath(), QStringLiteral("SELECT cl_Name, pr_Name, de_Type, de_Hours "
                                                                        "FROM DataEntryTable "
                                                                        "JOIN ClientTable ON cl_ID = de_Client "
                                                                        "JOIN ProjectTable ON pr_ID = de_JobID"))) {
        const QStringList f = entry.split(QLatin1Char('|'));
        expected << f.at(0) + QLatin1Char('|') + f.at(1) + QLatin1Char('|') + HoursShown(f.at(2), f.at(3));
    }
    QStringList exported;
    for (const auto& row : read.rows)
        exported << row.value(QStringLiteral("Client")) + QLatin1Char('|') + row.value(QStringLiteral("Project"))
                        + QLatin1Char('|') + row.value(QStringLiteral("Hours"));
    expected.sort();
    exported.sort();
    EXPECT_EQ(exported.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(ReportWinExportReadTest, TheProjectTotalsExportNamesEachProjectsTimekeepersAndItsFiguresAsThePageShows)
{
    Add({.hours = 1.5, .net = 150});
    Add({.category = Copies, .type = 1, .net = 12.5});
    Add({.hours = 0.75, .net = 75});
    Add({.project = Beta, .category = Copies, .type = 1, .net = 20});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Timekeeper = 2 WHERE de_ID = 3"));
    ReportWin* window = OpenReport(ReportType::ProjectTotals);
    ASSERT_NE(window, nullptr);
    const QString file = QDir(output.path()).filePath(QStringLiteral("totals.txt"));
    ASSERT_TRUE(ExportFromMenu(window, file));
    const HeadedRows read(file);
    ASSERT_EQ(read.rows.size(), 2);

    // The timekeeper column holds the timekeepers of each project's
    // entries, as the data file has them.
    const QString projectWord = Prefs::StringPrefs(Prefs::kProjectTerm);
    QMap<QString, QString> keepers;
    for (const QString& row : FileRows(
             DataFilePath(),
             QStringLiteral("SELECT cl_Name || ':' || pr_Name, group_concat(us_Name, ', ') FROM (SELECT DISTINCT "
                            "de_JobID, us_Name FROM DataEntryTable JOIN UserTable ON us_ID = de_Timekeeper ORDER BY "
                            "us_Name) JOIN ProjectTable ON pr_ID = de_JobID JOIN ClientTable ON cl_ID = pr_Client "
                            "GROUP BY de_JobID")))
        keepers.insert(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1));
    ASSERT_EQ(keepers.size(), 2);
    const QString page = PdfCheck::Text(window->Controller().Output().PDFPreviewFile());
    for (const auto& row : read.rows) {
        const QString project = row.value(projectWord);
        SCOPED_TRACE(project.toStdString());
        ASSERT_TRUE(keepers.contains(project)) << QStringList(row.keys()).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(row.value(QStringLiteral("Timekeeper")), keepers.value(project));
        // The hours and charges as the page's line of the project shows
        // them.
        QString pageLine;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(project))
                pageLine = line;
        const QStringList shown = pageLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(shown.size(), 3) << page.toStdString();
        EXPECT_EQ(row.value(Prefs::StringPrefs(Prefs::kHoursTerm)), shown.at(shown.size() - 2));
        EXPECT_EQ(row.value(Prefs::StringPrefs(Prefs::kChargesTerm)), shown.last());
    }
}

TEST_F(ReportWinExportReadTest, SaveAsPdfProposesTheTitleAsAFileNameAndTellsWhatItChangesFirst)
{
    Add({.hours = 1.5, .net = 150});
    const QString title = QStringLiteral("Statement \"Q4\" & fees: 2026/27");
    ReportWin* window = OpenReport(ReportType::MultiProject, title);
    ASSERT_NE(window, nullptr);
    ReportWinController& controller = window->Controller();
    const QString proposed = QStringLiteral("Statement 'Q4' & fees- 2026-27.pdf");

    // No to the proposed name: no dialog, no file.
    prompter->AnswerBool(false);
    controller.Output().SavePDF();
    EXPECT_TRUE(chooser->prompts.isEmpty());
    ASSERT_EQ(Told().size(), 1);
    EXPECT_EQ(Told().first(), QStringLiteral("Save the PDF as \"%1\"?").arg(proposed));
    const ScriptedPrompter::Asked& asked = prompter->Log().back();
    EXPECT_TRUE(asked.explanation.contains(title)) << asked.explanation.toStdString();
    EXPECT_TRUE(asked.explanation.contains(QStringLiteral("\"/\", \":\" or '\"'"))) << asked.explanation.toStdString();

    // Yes: the dialog proposes that name, and the file saved under it is
    // one file of the chosen folder, nothing beside it or in the home folder.
    const QDir folder(output.path());
    const QStringList homeBefore = QDir::home().entryList(QDir::Files);
    prompter->AnswerBool(true);
    chooser->answers.push_back(folder.filePath(proposed));
    controller.Output().SavePDF();
    ASSERT_EQ(chooser->suggested.size(), 1);
    EXPECT_EQ(chooser->suggested.first(), proposed);
    EXPECT_TRUE(PdfCheck::Text(folder.filePath(proposed)).contains(QStringLiteral("Statement")));
    EXPECT_EQ(folder.entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{proposed});
    EXPECT_EQ(QDir::home().entryList(QDir::Files), homeBefore);

    controller.MakeClean();
}
