// A layout saved as a template from one report's window and reused for
// another project's report: the reused report prints at the sizes the layout
// was designed in, read from the saved PDF as a reader sees it.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayout.h"

#include <QFile>
#include <QImage>

namespace {

class ReportWinTemplateReuseTest : public ReportWinTest {
protected:
    // The one-project report of the project run for the screen with the
    // template (none for the type's own layout): its window.
    ReportWin* OpenFor(int project, const QString& templateFile)
    {
        const auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::Project);
        report->SetJobID(QList<int>{project});
        report->Layout().columns.clear();
        report->TemplateFile = templateFile;
        report->Page.PageSetupString = LetterPageSetup();
        report->MakeReport(false, true);
        return ReportWindows::RptWin(report->RWin());
    }

    // The window's report saved as a PDF under the name, its words read back.
    QList<PdfCheck::Word> SavedWords(ReportWin& window, const QString& name)
    {
        const QString file = QDir(output.path()).filePath(name);
        chooser->answers.push_back(file);
        window.Controller().Output().SavePDF();
        EXPECT_TRUE(PdfCheck::QpdfCheckPasses(file)) << name.toStdString();
        return PdfCheck::Words(file);
    }

    // The height of the first word of page 1 with the text; 0 when there is none.
    static double HeightOf(const QList<PdfCheck::Word>& words, const QString& text)
    {
        for (const PdfCheck::Word& word : words) {
            if (word.page == 1 && word.text == text)
                return word.yMax - word.yMin;
        }
        return 0;
    }
};

} // namespace

TEST_F(ReportWinTemplateReuseTest, AReusedTemplatePrintsItsFieldsAtTheSizesTheyWereDesignedIn)
{
    AddEntries(6);
    ReportWin* designed = OpenFor(Alpha, QString());
    ASSERT_NE(designed, nullptr);
    const QList<PdfCheck::Word> before = SavedWords(*designed, QStringLiteral("designed.pdf"));

    // Saved under a new name as a clerk does from the window.
    prompter->AnswerText(QStringLiteral("Firm layout"));
    ASSERT_TRUE(designed->Controller().SaveToNewTemplate());
    const QString saved = designed->Controller().Report()->TemplateFile;
    ASSERT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
    designed->Controller().MakeClean();
    designed->close();
    QApplication::processEvents();

    ReportWin* reused = OpenFor(Beta, saved);
    ASSERT_NE(reused, nullptr);
    const QList<PdfCheck::Word> after = SavedWords(*reused, QStringLiteral("reused.pdf"));

    // The header fields' labels and values (client, project) and the column
    // labels stand as tall as in the report the layout was designed in.
    const struct {
        const char* designedWord;
        const char* reusedWord;
    } words[] = {
        {"Client:", "Client:"}, {"Acme", "Baker"}, {"Audit", "Review"}, {"Date", "Date"},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.reusedWord);
        const double designedHeight = HeightOf(before, QLatin1String(w.designedWord));
        ASSERT_GT(designedHeight, 5.0) << w.designedWord;
        EXPECT_NEAR(HeightOf(after, QLatin1String(w.reusedWord)), designedHeight, 0.5);
    }

    // The first page of the reused report, kept for review.
    const QString picture = QDir(picturesFolder()).filePath(QStringLiteral("reused-template-page1"));
    QFile::remove(picture + QStringLiteral(".png"));
    PdfCheck::run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"),
                   QDir(output.path()).filePath(QStringLiteral("reused.pdf")), picture});
    EXPECT_FALSE(QImage(picture + QStringLiteral(".png")).isNull());
}
