// Writing a report's export text into a file: names from the dialog or the
// export folder, the whole-or-nothing write, the suggested names and the
// offer to open the file.

#include "ReportExportTestFile.h"

#include "app/StoredLocations.h"
#include "core/FileChooser.h"
#include "core/UtilitiesDates.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportExportFile.h"
#include "core/WriteFailure.h"
#include "support/SmallDisk.h"
#include "support/ScriptedChooser.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// Caps the size of any file this process writes for the life of the
// object; a write past the cap fails instead of raising a signal.
class FileSizeCap {
public:
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write call returns an error instead, which is the path the code under
    // test has to handle.
    explicit FileSizeCap(rlim_t bytes)
    {
        // The signal is ignored before the limit drops, so there is no moment when a write could
        // hit the cap with the default action still in place.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit capped = m_old;
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again in the destructor.
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        // Undone in reverse order: the limit goes back first, while the signal is still ignored,
        // and then the handler.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the process-wide limit and handler a second time, possibly while
    // another cap is still meant to hold.
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// What the user was asked or told, status texts left out.
QStringList Told(const ScriptedPrompter& prompter)
{
    // Messages keep the order of the log, so a caller can note the size before a step and take the
    // rest with mid() afterwards.
    QStringList told;
    for (const ScriptedPrompter::Asked& asked : prompter.Log()) {
        if (asked.kind != QLatin1String("Status"))
            told << asked.message;
    }
    return told;
}

} // namespace

class ReportExportFileTest : public ReportExportTestFile {
protected:
    // Swaps the file chooser, the launcher and the preferences opener for scripted ones and keeps
    // the previous ones for the destructor. Both lambdas write into this fixture's members, so
    // they may not stay installed after it is gone.
    ReportExportFileTest()
    {
        auto scripted = std::make_unique<ScriptedChooser>();
        // The raw pointer is taken before the move, which leaves `scripted` empty. It does not own
        // the chooser; the tests use it to queue answers and to read the prompts.
        chooser = scripted.get();
        previousChooser = Utilities::SetFileChooser(std::move(scripted));
        previousLauncher = ReportExportFile::SetLauncher([this](const QString& program, const QString& document) {
            launched << program << document;
            return launchWorks;
        });
        previousOpener = ReportExportFile::SetPrefsOpener([this] { ++prefsOpened; });
        // EXPECT and not ASSERT: a fatal assertion returns from the enclosing function in a way
        // that a constructor does not allow.
        EXPECT_TRUE(QDir().mkpath(Out()));
    }
    // The destructor body runs before the members are destroyed, so the hooks that capture this
    // fixture are replaced while `launched` and `prefsOpened` still exist.
    ~ReportExportFileTest() override
    {
        Utilities::SetFileChooser(std::move(previousChooser));
        ReportExportFile::SetLauncher(std::move(previousLauncher));
        ReportExportFile::SetPrefsOpener(std::move(previousOpener));
    }

    // Without a name this is the folder itself, with no trailing slash; with "a.txt" it is the
    // root followed by "/out/a.txt".
    QString Out(const QString& name = {}) const
    {
        return folders.Root() + QStringLiteral("/out") + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    // Sorted by name with case counting, so capitals come before small letters: "Smith.txt" stands
    // ahead of "a-b.txt". Subfolders and names starting with a dot are not listed.
    QStringList OutFiles() const { return QDir(Out()).entryList(QDir::Files, QDir::Name); }

    ScriptedChooser* chooser = nullptr;
    std::unique_ptr<FileChooser> previousChooser;
    ReportExportFile::Launcher previousLauncher;
    ReportExportFile::PrefsOpener previousOpener;
    QStringList launched;
    bool launchWorks = true;
    int prefsOpened = 0;
};

// The cases run in order in one folder, and the file list at the end is the sum of all of them. A
// case added in the middle changes what later cases find there.
TEST_F(ReportExportFileTest, DialogNamesBecomeTextFilesAndOnlyTheChosenFileIsReplaced)
{
    const auto report = NewReport(ReportType::MultiProject);
    const QByteArray text = report->BuildExportData().toUtf8();
    ASSERT_FALSE(text.isEmpty());
    struct Case {
        const char* answer; // empty: cancelled
        const char* written;
        bool oldSmith;      // Smith.txt holds an older file first
    };
    // The extension decides between replacing and renaming. "Smith.txt" is the very file the user
    // picked, so its old content goes. "Smith" only becomes "Smith.txt" afterwards, and as that
    // name is taken the text goes to "Smith(1).txt". "Notes.TXT" already counts as a text file and
    // gets no second extension.
    const Case cases[] = {
        {"Smith", "Smith.txt", false},
        {"Smith.txt", "Smith.txt", true}, // chosen in the dialog: replaced
        {"Smith", "Smith(1).txt", true},  // never chosen as it stands: a free name
        {"a:b", "a-b.txt", false},
        {"Notes.TXT", "Notes.TXT", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        if (c.oldSmith) {
            ASSERT_TRUE(TempFolders::WriteAll(Out(QStringLiteral("Smith.txt")), "old"));
        }
        // A null string is how the scripted chooser reports a cancelled dialog. One answer is
        // queued for each export.
        chooser->answers.push_back(*c.answer ? Out(QString::fromLatin1(c.answer)) : QString());
        const QString written = report->ExportReport({}, {});
        if (!*c.written) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        EXPECT_EQ(written, Out(QString::fromLatin1(c.written)));
        EXPECT_EQ(TempFolders::ReadAll(written), text);
    }
    // '(' sorts before '.', hence "Smith(1).txt" ahead of "Smith.txt". The cancelled case adds no
    // file.
    EXPECT_EQ(OutFiles(), QStringList({QStringLiteral("Notes.TXT"), QStringLiteral("Smith(1).txt"), QStringLiteral("Smith.txt"), QStringLiteral("a-b.txt")}));
    EXPECT_EQ(chooser->prompts.first(), QStringLiteral("Save report as"));
    // The suggested name holds no "/" of the short date.
    const QString date = Utilities::ShortDateText(QDate::currentDate()).replace(QLatin1Char('/'), QLatin1Char('-'));
    EXPECT_EQ(chooser->suggested.first(), QStringLiteral("Multi-Project Report-") + date + QStringLiteral(".txt"));
    // No export opener: the files are written and nothing is asked.
    EXPECT_TRUE(Told(*prompter).isEmpty());
    EXPECT_TRUE(launched.isEmpty());
}

// The write is made to fail partway by a file size limit, so the test needs no special disk. What
// counts is that the old bytes survive, no second file appears and exactly one message is shown.
TEST_F(ReportExportFileTest, AFailedWriteLeavesTheChosenFileByteForByte)
{
    const auto report = NewReport(ReportType::MultiProject);
    const QByteArray old = "the old export\tkept\n";
    ASSERT_TRUE(TempFolders::WriteAll(Out(QStringLiteral("Smith.txt")), old));
    chooser->answers.push_back(Out(QStringLiteral("Smith.txt")));
    QString written;
    {
        // The report's text is far longer than the cap.
        const FileSizeCap cap(64);
        // The export stands alone in this block because the cap applies to every file the process
        // writes. It is lifted before the results are checked.
        written = report->ExportReport({}, {});
    }
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(TempFolders::ReadAll(Out(QStringLiteral("Smith.txt"))), old);
    EXPECT_EQ(OutFiles(), QStringList{QStringLiteral("Smith.txt")});
    const QStringList told = Told(*prompter);
    ASSERT_EQ(told.size(), 1);
    // The message is checked from both ends, since the reason in the middle comes from the failure
    // itself and is not fixed here.
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("There was a problem creating the export file. The export file \"") +
                                        Out(QStringLiteral("Smith.txt")) + QStringLiteral("\" could not be written: ")))
        << told.front().toStdString();
    EXPECT_TRUE(told.front().endsWith(QStringLiteral(". Nothing was exported, and the file was left as it was.")))
        << told.front().toStdString();
}

// On a small disk that fills up, the chosen file and a new one: the file by
// name, the disk full, nothing exported, and nothing half-written kept.
TEST_F(ReportExportFileTest, AnExportOntoAFullDiskNamesTheFileAndKeepsWhatWasThere)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    // Where the small disk cannot be set up, the test is skipped with the reason shown and does
    // not count as a failure.
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const auto report = NewReport(ReportType::MultiProject);
    const QString chosen = disk.Path() + QStringLiteral("/Smith.txt");
    const QByteArray old = "the old export\tkept\n";
    // The old file has to be written before Fill(), while there is still room for it.
    ASSERT_TRUE(TempFolders::WriteAll(chosen, old));
    const QString fresh = disk.Path() + QStringLiteral("/Jones.txt");
    ASSERT_TRUE(disk.Fill());
    struct Case {
        QString file;
        // The closing sentence of the message. Only a file that existed before can be said to be
        // left as it was; for the new name the sentence stops at "Nothing was exported."
        QString kept;
    };
    const Case cases[] = {
        {chosen, QStringLiteral("Nothing was exported, and the file was left as it was.")},
        {fresh, QStringLiteral("Nothing was exported.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Both cases share one prompter whose log keeps growing. The size noted here lets mid()
        // below pick out this case's message alone.
        const qsizetype before = Told(*prompter).size();
        chooser->answers.push_back(c.file);
        EXPECT_TRUE(report->ExportReport({}, {}).isEmpty());
        const QStringList told = Told(*prompter).mid(before);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.front(), WriteFailure::Text(QStringLiteral("There was a problem creating the export file."),
                                                   {{QStringLiteral("export file"), c.file}}, WriteFailure::DiskFull(),
                                                   c.kept));
    }
    EXPECT_EQ(TempFolders::ReadAll(chosen), old);
    // Hidden names are listed too, so a leftover temporary file with a leading dot would show up.
    // "Jones.txt" must be absent, not merely empty.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".filler"), QStringLiteral("Smith.txt")}));
}

TEST_F(ReportExportFileTest, SuggestedNamesFollowTheReportKindAndHoldNoSlash)
{
    // A project whose own name holds a slash. The client is looked up by name, so the test does
    // not depend on its record number.
    AddProject(12, Value(QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Name = 'Acme'")).toInt(),
               QStringLiteral("1012"), QStringLiteral("R/D"));
    struct Case {
        ReportType type;
        int project;
        bool legal;
        QString name;
    };
    // The job ID is a project in every case, and the report type picks what is named from it: for
    // Tax, the summary takes the project's name and the client report its client, Baker. 999 gives
    // no client name, so the prefix and its dash drop out. A date report suggests nothing.
    const Case cases[] = {
        {ReportType::Project, Audit, false, QStringLiteral("Acme-Audit project Report.txt")},
        {ReportType::Project, Audit, true, QStringLiteral("Acme-Audit matter Report.txt")},
        {ReportType::Project, 12, false, QStringLiteral("Acme-R-D project Report.txt")},
        {ReportType::Summary, Tax, false, QStringLiteral("Tax Summary Report.txt")},
        {ReportType::Client, Tax, false, QStringLiteral("Baker Client Report.txt")},
        {ReportType::ClientSummary, 999, false, QStringLiteral("Client Report.txt")},
        {ReportType::Date, Audit, false, QStringLiteral("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Set in every pass, so the legal wording of the second case does not carry over into the
        // third.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        const auto report = NewReport(c.type);
        report->SetJobID(c.project);
        EXPECT_EQ(ReportExportFile::ExportGetFileName(*report), c.name);
    }
    Invoice invoice(5);
    invoice.InvoiceNum = 1042;
    // The name uses the invoice's number, 1042, and not the 5 it was constructed with.
    EXPECT_EQ(ReportExportFile::ExportGetFileName(invoice), QStringLiteral("Invoice 1042 export.txt"));
    // Traced: the leading dot, the slash and the colon each become "-", and the NUL is dropped
    // without a substitute, so ".a/b:c", NUL, "d" gives "-a-b-cd".
    EXPECT_EQ(ReportExportFile::CleanFileName(QStringLiteral(".a/b:c") + QChar(u'\0') + QStringLiteral("d")),
              QStringLiteral("-a-b-cd"));
}

// A name passed to ExportReport skips the dialog and is resolved against the stored export folder,
// so the chooser must stay unused throughout.
TEST_F(ReportExportFileTest, GivenNamesTakeAFreePlaceInsideTheExportFolder)
{
    const auto report = NewReport(ReportType::MultiProject);
    // No export folder: the offer to reset it, and nothing written.
    prompter->AnswerBool(true);
    // Answering yes opens the preferences once, but this export still ends with an empty result;
    // it is not tried again by itself.
    EXPECT_TRUE(report->ExportReport(QStringLiteral("Report"), {}).isEmpty());
    EXPECT_EQ(prefsOpened, 1);
    EXPECT_EQ(Told(*prompter), QStringList{QStringLiteral("Reset export folder?")});
    EXPECT_TRUE(OutFiles().isEmpty());

    StoredLocations::SetFileAlias(Out(), Prefs::kExportFolder);
    // The repeated "Report" gets "Report(1).txt" and does not replace the first. "../up" must not
    // climb out of the folder: its leading dot and its slash become dashes and the second dot
    // stays, giving "-.-up.txt".
    for (const char* name : {"Report", "Report", "../up"})
        EXPECT_FALSE(report->ExportReport(QString::fromLatin1(name), {}).isEmpty());
    // The NUL is removed and the rest kept. A name cut off at the NUL would be "a" and lose its
    // extension.
    const QString withNul = report->ExportReport(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.txt"), {});
    EXPECT_EQ(withNul, Out(QStringLiteral("ab.txt")));
    EXPECT_EQ(OutFiles(), QStringList({QStringLiteral("-.-up.txt"), QStringLiteral("Report(1).txt"), QStringLiteral("Report.txt"), QStringLiteral("ab.txt")}));
    // A given name is never offered for opening.
    EXPECT_EQ(Told(*prompter).size(), 1);
    EXPECT_TRUE(chooser->prompts.isEmpty());
}

// The launcher hook from the fixture only records its arguments, so no program is started here.
TEST_F(ReportExportFileTest, TheWrittenFileIsOfferedToTheExportOpener)
{
    const QString opener = folders.Root() + QStringLiteral("/Sheets");
    // The opener is a real file on disk. Its last path part, "Sheets", is the name the failure
    // message shows.
    ASSERT_TRUE(TempFolders::WriteAll(opener, "#!/bin/sh\n"));
    StoredLocations::SetFileAlias(opener, Prefs::kExportOpener);
    const auto report = NewReport(ReportType::MultiProject);
    struct Case {
        bool yes;
        bool works;
        QStringList messages;
    };
    const Case cases[] = {
        {true, true, {QStringLiteral("Launch?")}},
        {false, true, {QStringLiteral("Launch?")}},
        {true, false, {QStringLiteral("Launch?"), QStringLiteral("There was a problem launching Sheets")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // A prompter of its own for each case, so the messages compared below are this case's
        // alone.
        ScriptedPrompter::Scope scoped;
        scoped->AnswerBool(c.yes);
        launchWorks = c.works;
        launched.clear();
        // `n` is raised here, after the trace above has used it: the passes write R1.txt, R2.txt
        // and R3.txt, and no name is met twice.
        chooser->answers.push_back(Out(QStringLiteral("R%1.txt").arg(++n)));
        const QString written = report->ExportReport({}, {});
        EXPECT_EQ(Told(*scoped), c.messages);
        // The hook notes its arguments before it returns `launchWorks`, so a failed launch is
        // recorded as well. After a no the list must be empty.
        EXPECT_EQ(launched, c.yes ? QStringList({opener, written}) : QStringList());
    }
}

TEST_F(ReportExportFileTest, KeptTextIsWrittenAsItStandsAndUnwritableFormsAreTold)
{
    const auto report = NewReport(ReportType::MultiProject);
    chooser->answers.push_back(Out(QStringLiteral("kept.txt")));
    // Text passed as the second argument goes into the file in place of a freshly built export.
    const QString kept = QStringLiteral("kept\ttext\n");
    EXPECT_EQ(TempFolders::ReadAll(report->ExportReport({}, kept)), kept.toUtf8());

    struct Case {
        ReportType type;
        int exportType;
        const char* message;
    };
    // Two separate grounds for refusal: the first report kind can be exported but the chosen
    // format is not available for reports, while the second kind has no text form under format 0
    // either.
    const Case cases[] = {
        {ReportType::MultiProject, 1,
         "Reports cannot be exported in the database-import form. Choose tab-delimited text for report "
         "exports in the Preferences."},
        {ReportType::Category, 0, "Reports of this kind cannot be exported as text."},
    };
    for (const Case& c : cases) {
        ScriptedPrompter::Scope scoped;
        Prefs::BytePrefs(Prefs::kReportExportFormat) = c.exportType;
        EXPECT_TRUE(NewReport(c.type)->ExportReport({}, {}).isEmpty());
        EXPECT_EQ(Told(*scoped), QStringList{QString::fromUtf8(c.message)});
    }
    // Still the one prompt of the kept text: both refusals come before the dialog, so the user is
    // not asked for a name in vain.
    EXPECT_EQ(chooser->prompts.size(), 1);
    EXPECT_EQ(OutFiles(), QStringList{QStringLiteral("kept.txt")});
}

// A file holding twins (clients alike in letter case, one alike in Unicode
// form, without a code; a matter of one name under two clients): the page's
// totals lines tell them apart by code, and the text export, plain and
// merge, writes every name as stored: no code and no record number, read
// back from the written file.
TEST_F(ReportExportFileTest, TheExportOfTheProjectTotalsWritesTheStoredNames)
{
    enum { TwinAudit = 20, Dossier = 21, OtherDossier = 22 };
    const int twin = AddClient(QStringLiteral("ACME"));
    // ACME differs from Acme by letter case alone. The code lets the page write "ACME (AC2)"
    // beside "Acme (AC)".
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC2' WHERE cl_ID = ?"), {twin});
    AddProject(TwinAudit, twin, QStringLiteral("2020"), QStringLiteral("Audit"));
    // The same visible name twice: once with U+00E9 as a single character, once as "e" followed by
    // the combining accent U+0301. QString compares them as different, so the checks below notice
    // if one form is turned into the other.
    const int composed = AddClient(QStringLiteral("Chlo\u00E9 Partners"));
    const int decomposed = AddClient(QStringLiteral("Chloe\u0301 Partners"));
    AddProject(Dossier, composed, QStringLiteral("3001"), QStringLiteral("Dossier"));
    AddProject(OtherDossier, decomposed, QStringLiteral("3002"), QStringLiteral("Dossier"));
    const int research = Value(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = 'Research'")).toInt();
    const int pat = Value(QStringLiteral("SELECT us_ID FROM UserTable WHERE us_Name = 'Pat Lee'")).toInt();
    for (const int project : {int(TwinAudit), int(Dossier), int(OtherDossier)})
        AddLine({.project = project, .category = research, .keeper = pat, .hours = 1, .rate = 100, .net = 100});
    const QList<int> projects{Audit, Tax, TwinAudit, Dossier, OtherDossier};

    const auto report = NewReport(ReportType::ProjectTotals);
    report->SetJobID(projects);
    const ReportGroups groups = report->GenerateReport();
    ASSERT_FALSE(groups.isEmpty());
    QStringList page;
    for (const ReportRow& line : groups.first()->DataArr())
        page << line.Text(QStringLiteral("Category"));
    EXPECT_EQ(page, (QStringList{QStringLiteral("Acme (AC):Audit"), QStringLiteral("Baker:Tax"),
                                 QStringLiteral("ACME (AC2):Audit"), QStringLiteral("Chlo\u00E9 Partners:Dossier"),
                                 QStringLiteral("Chloe\u0301 Partners:Dossier")}));

    const QStringList stored{QStringLiteral("Acme:Audit"), QStringLiteral("Baker:Tax"), QStringLiteral("ACME:Audit"),
                             QStringLiteral("Chlo\u00E9 Partners:Dossier"), QStringLiteral("Chloe\u0301 Partners:Dossier")};
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "plain");
        // The preference is set before the report is created, and each form gets a new report, so
        // nothing built for the plain export is reused for the merge one.
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = merge;
        const auto exported = NewReport(ReportType::ProjectTotals);
        exported->SetJobID(projects);
        const QString name = merge ? QStringLiteral("merge.txt") : QStringLiteral("plain.txt");
        chooser->answers.push_back(Out(name));
        const QString written = exported->ExportReport({}, {});
        ASSERT_EQ(written, Out(name));
        const QString text = QString::fromUtf8(TempFolders::ReadAll(written));
        QStringList named;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            for (const QString& field : line.split(QLatin1Char('\t'))) {
                // Keeps fields with a colon inside, such as "Acme:Audit", and passes over labels
                // that end in one, such as "Totals:".
                if (field.contains(QLatin1Char(':')) && !field.endsWith(QLatin1Char(':')))
                    named << field;
            }
        }
        // The whole list is compared, so a wrong order, a missing project or a name written twice
        // fails as well.
        EXPECT_EQ(named, stored) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('#'))) << text.toStdString();
        // The open prefix catches both codes, "(AC)" and "(AC2)".
        EXPECT_FALSE(text.contains(QStringLiteral("(AC"))) << text.toStdString();
    }
}

// Timekeepers whose names read alike: the subtotal lines of a report sub-
// sorted by timekeeper tell them apart by code on the page, and its export
// names them as stored.
TEST_F(ReportExportFileTest, TheSubtotalLinesOfAnExportNameTheirTimekeepersAsStored)
{
    Exec(QStringLiteral("UPDATE UserTable SET us_ExtrnRef = 'PL1' WHERE us_Name = 'Pat Lee'"));
    // Renaming Sam Roe leaves two timekeepers whose names differ only in letter case, each with a
    // code of its own.
    Exec(QStringLiteral("UPDATE UserTable SET us_Name = 'PAT LEE', us_ExtrnRef = 'PL2' WHERE us_Name = 'Sam Roe'"));
    // Builds a new report on each call, so the page and the export are generated independently
    // with the same settings.
    const auto subSorted = [&] {
        auto report = NewReport(ReportType::MultiProject);
        report->SubtotalOnSubsort = true;
        report->SubSortCol = QStringLiteral("Timekeeper");
        return report;
    };
    QStringList page;
    for (const auto& group : subSorted()->GenerateReport()) {
        // A group may come without subtotals or with an unnamed one; only named lines are
        // collected.
        if (group && group->Subtotals() && !group->Subtotals()->GetName().isEmpty())
            page << group->Subtotals()->GetName();
    }
    EXPECT_TRUE(page.contains(QStringLiteral("Pat Lee (PL1) Subtotal"))) << page.join(u'|').toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("PAT LEE (PL2) Subtotal"))) << page.join(u'|').toStdString();

    chooser->answers.push_back(Out(QStringLiteral("keepers.txt")));
    const QString text = QString::fromUtf8(TempFolders::ReadAll(subSorted()->ExportReport({}, {})));
    // The tabs on both sides make this a match of the whole field. The page's "Pat Lee (PL1)
    // Subtotal" becomes "Pat Lee Subtotal:" in the file, with the code gone and a colon added.
    EXPECT_TRUE(text.contains(QStringLiteral("\tPat Lee Subtotal:\t"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\tPAT LEE Subtotal:\t"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("(PL"))) << text.toStdString();
}
