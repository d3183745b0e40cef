// The report window's output built on a fake window: the preview file it
// takes and lets go, and the background it drops, through the calls it
// makes into the window.
#include "reports/window/RecordingReportWinView.h"
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportControl.h"
#include "reports/output/ReportPrintModel.h"
#include "reports/window/PageBackgroundItem.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportOutput.h"
#include "reports/window/ReportOutputHost.h"

#include <QFile>
#include <QObject>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The window as the output sees it: the report given, every call the output
// makes into the window counted.
class FakeOutputHost final : public ReportOutputHost {
public:
    std::shared_ptr<ReportControl> report;
    PromptFlag ignore;
    PageBackgroundItem sheet;
    QObject context;
    ReportGroups data;
    QStringList calls;

    [[nodiscard]] std::shared_ptr<ReportControl> Report() const override { return report; }
    [[nodiscard]] ReportPrintModel FieldDict() const override { return {}; }
    [[nodiscard]] const ReportGroups& Data() const override { return data; }
    [[nodiscard]] std::array<int, 2> Specs() const override { return {612, 792}; }
    [[nodiscard]] QString PageTitle() const override { return {}; }
    [[nodiscard]] bool EditMode() const override { return false; }
    [[nodiscard]] PromptFlag& Ignore() override { return ignore; }
    [[nodiscard]] PageBackgroundItem& PageSheet() override { return sheet; }
    [[nodiscard]] QObject& Context() override { return context; }
    bool SettleSums() override
    {
        calls << QStringLiteral("SettleSums");
        return true;
    }
    void RecordLayoutChange() override { calls << QStringLiteral("RecordLayoutChange"); }
    void RefreshReport() override { calls << QStringLiteral("RefreshReport"); }
    bool GatherMoreForPreview() override
    {
        calls << QStringLiteral("GatherMoreForPreview");
        return false;
    }
    [[nodiscard]] bool MayGatherMoreForPreview() const override { return false; }
    void PreviewShown() override { calls << QStringLiteral("PreviewShown"); }
    void ShowVisibleText() override { calls << QStringLiteral("ShowVisibleText"); }
};

class ReportOutputHostTest : public ReportWinTest {
protected:
    ReportOutputHostTest() { host.report = modReport::NewReportControl(); }

    // A PDF of the pages, each a letter page with its number on it.
    [[nodiscard]] QString WritePdf(const QString& name, int pages) const
    {
        const QString file = folders.DataFile(name);
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                writer.newPage();
            painter.drawText(100, 100, QString::number(page));
        }
        return file;
    }

    FakeOutputHost host;
    RecordingReportWinView view;
};

} // namespace

// A readable preview file is shown on its first page and counted, and is
// deleted once the preview lets it go; a file that is no PDF closes the
// window and is never counted as shown.
TEST_F(ReportOutputHostTest, APreviewFileIsShownCountedAndDeletedAndAnUnreadableOneClosesTheWindow)
{
    {
        ReportOutput part(host, view);
        const QString file = WritePdf(QStringLiteral("preview.pdf"), 3);
        ASSERT_TRUE(part.PreviewInit(file));
        EXPECT_EQ(part.PDFPageCount(), 3);
        EXPECT_EQ(view.previews, QStringList{file});
        EXPECT_EQ(view.previewPage, 1);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("PreviewShown")});
        part.DeletePreviewFile();
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(view.calls.contains(QStringLiteral("ReleasePreview")));
        EXPECT_EQ(part.PDFPageCount(), 0);
        EXPECT_EQ(view.closeRequests, 0);
    }
    host.calls.clear();
    const QString junk = folders.DataFile(QStringLiteral("junk.pdf"));
    {
        QFile text(junk);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no PDF here");
    }
    ReportOutput part(host, view);
    EXPECT_FALSE(part.PreviewInit(junk));
    EXPECT_EQ(view.closeRequests, 1);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(u' ').toStdString();
}

// Dropping the background clears it from the layout, records the change
// once and builds the page again; with the report gone nothing is asked of
// the window.
TEST_F(ReportOutputHostTest, ClearingTheBackgroundRecordsOneChangeAndRebuildsThePage)
{
    ReportOutput part(host, view);
    host.report->Page.BackgroundFile = QStringLiteral("letterhead.pdf");
    part.ClearBackground();
    EXPECT_TRUE(host.report->Page.BackgroundFile.isEmpty());
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("RecordLayoutChange"), QStringLiteral("RefreshReport")}));

    host.calls.clear();
    host.report.reset();
    part.ClearBackground();
    EXPECT_TRUE(host.calls.isEmpty());
}
