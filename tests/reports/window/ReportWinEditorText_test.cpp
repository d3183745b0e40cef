// Text on the layout editor's page against the same page printed: each
// text item's ink lies where the renderer puts it, with its offsets, line
// spacing, wrapping and a large bold title.
#include "reports/window/ReportWinTestFixture.h"

#include "reports/engine/ReportControl.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/window/items/TextRect.h"

#include <QImage>

namespace {

// The box of the dark pixels inside the area; empty when there are none.
QRect inkIn(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

class ReportWinEditorTextTest : public ReportWinTest {
protected:
    ReportWinEditorTextTest()
    {
        Prefs::BoolPrefs(Prefs::kShowGrid) = false;
        Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
        Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
    }

    // The page as the editor paints it, one pixel a point.
    static QImage EditorPicture(ReportPage& page)
    {
        QImage picture(page.Specs[0], page.Specs[1], QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        page.Scene().render(&painter, QRectF(picture.rect()), QRectF(picture.rect()));
        return picture;
    }

    // Page 1 of the PDF at 72 dots an inch.
    QImage PrintedPicture(const QString& file)
    {
        const QString stem = QDir(output.path()).filePath(QStringLiteral("printed-page"));
        PdfCheck::run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), file, stem});
        return QImage(QDir(output.path()).entryInfoList({QStringLiteral("printed-page*.png")}).value(0).filePath());
    }
};

} // namespace

TEST_F(ReportWinEditorTextTest, TextSitsWrapsAndClipsOnTheEditingPageAsItPrints)
{
    AddEntries(6);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    const auto report = c.Report();
    report->Page.TitleSize = 26;
    report->Page.TitleBold = true;
    report->Title(QStringLiteral("Quarterly Billing Summary"));
    report->Page.HeaderHeight = 260;
    struct Item {
        const char* name;
        const char* text;
        QRect rect;
        int align, leftOffset, topOffset, lineSpacing;
        bool wrap, resizable;
    };
    const Item items[] = {
        {"right aligned with offsets", "Matter 2026-17", {20, 90, 200, 20}, TextRect::kRight, 12, 7, 0, false, false},
        {"wrapped with line spacing", "Alpha beta gamma delta epsilon zeta", {300, 90, 90, 70}, TextRect::kLeft, 0, 0, 22,
         true, false},
        {"centred, moved down", "Centred note", {20, 170, 220, 20}, TextRect::kCentre, 0, 9, 0, false, false},
        {"resizable, narrower than its text", "Prepared for the partners only", {300, 165, 110, 40}, TextRect::kLeft, 0,
         3, 18, false, true},
    };
    int id = 101;
    for (const Item& item : items) {
        FieldSpec& field = report->Layout().AddField(FieldIdOf(id++));
        field.fieldText = QString::fromLatin1(item.text);
        field.SetSection(LayoutSection::Header);
        field.left = item.rect.left();
        field.top = item.rect.top();
    }
    window->resize(900, 1000);
    window->SetEditMode(true);
    QApplication::processEvents();
    ReportPage& page = c.Page();
    ASSERT_GT(page.Specs[0], 0);

    QList<TextRect*> shown;
    id = 101;
    for (const Item& item : items) {
        TextRect* text = nullptr;
        for (TextRect* field : page.HeaderFields())
            if (field && field->ID == id)
                text = field;
        ++id;
        ASSERT_NE(text, nullptr) << item.name;
        text->IsResizable(item.resizable);
        text->SetRect(item.rect);
        text->SetAlign(item.align);
        text->LeftOffset = item.leftOffset;
        text->TopOffset = item.topOffset;
        text->LineSpacing = item.lineSpacing;
        text->WrapText = item.wrap;
        text->AllowOffset = true;
        shown << text;
    }
    TextRect* title = page.TitleText();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->TextSize, 26);
    EXPECT_TRUE(title->Bold);
    // The title's box as the layout holds it, lower than its text.
    title->SetRect(QRect(150, 20, 420, 20));

    const QImage editor = EditorPicture(page);
    editor.save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing-text.png")));
    // The whole window in editing, for review.
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing-texts.png"))));
    PDFReportPrinter printer(*report, c.FieldDict());
    const QString file = printer.PrintDoc(output.path());
    ASSERT_FALSE(file.isEmpty());
    const QImage printed = PrintedPicture(file);
    ASSERT_FALSE(printed.isNull());
    ASSERT_EQ(printed.size(), editor.size());

    const auto compare = [&](const char* name, const QRect& area) {
        SCOPED_TRACE(name);
        const QRect onScreen = inkIn(editor, area);
        const QRect onPaper = inkIn(printed, area);
        ASSERT_FALSE(onPaper.isEmpty());
        ASSERT_FALSE(onScreen.isEmpty());
        EXPECT_NEAR(onScreen.left(), onPaper.left(), 1);
        EXPECT_NEAR(onScreen.right(), onPaper.right(), 1);
        EXPECT_NEAR(onScreen.top(), onPaper.top(), 1);
        EXPECT_NEAR(onScreen.bottom(), onPaper.bottom(), 1);
    };
    for (int n = 0; n < shown.size(); ++n)
        compare(items[n].name, shown[n]->Rect().adjusted(-20, -4, 60, 30));
    compare("the 26 point bold title", title->Rect().adjusted(0, -4, 0, 30));
}

TEST_F(ReportWinEditorTextTest, InEditingTheBodyStopsAtTheFootersTop)
{
    AddEntries(90);
    ReportWin* window = Open(ReportType::MultiProject);
    ASSERT_NE(window, nullptr);
    ReportWinController& c = window->Controller();
    window->resize(900, 1000);
    window->SetEditMode(true);
    QApplication::processEvents();
    ReportPage& page = c.Page();
    // What the footer holds itself is left out of the picture.
    for (TextRect* field : page.FooterFields())
        if (field)
            field->Visible(false);
    for (TextRect* field : page.ReportTotals())
        if (field)
            field->Visible(false);
    for (int n = 0; n < page.GetLabelCount(); ++n)
        if (LabelText* label = page.GetNthLabel(n); label && label->GetSection() == LayoutSection::Footer)
            label->Visible(false);
    const QImage editor = EditorPicture(page);
    editor.save(QDir(picturesFolder()).filePath(QStringLiteral("report-window-editing-body.png")));
    const QRect footer(0, page.footer.Top + 3, page.Specs[0], page.footer.Height - 3);
    EXPECT_TRUE(inkIn(editor, footer).isEmpty()) << inkIn(editor, footer).top();
}
