// The report page built from a registered report's layout, without a window.
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CurrencyFormat.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextRect.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Rows made here carry showLabel 1, so a label stays hidden just where a test turns it off. Width,
// font, size and alignment keep the defaults of FieldSpec, and tests that need them set them on
// the returned copy.
FieldSpec MakeFieldSpec(int id, const QString& text, int left, int top, const QString& part,
                        const QString& label = {})
{
    FieldSpec f;
    f.id = id;
    f.fieldText = text;
    f.left = left;
    f.top = top;
    f.part = part;
    f.label = label;
    f.showLabel = 1;
    return f;
}

// The id comes in as text and goes through LayoutNumber::FromText, so a test can pass ids such as
// "x" or "1002.0" that an int could not express. The geometry is fixed at left 10, 100 wide and 2
// high; the top is measured from the section.
DrawItemSpec MakeDrawSpec(const QString& id, const QString& kind, const QString& section, int top)
{
    DrawItemSpec d;
    d.id = LayoutNumber::FromText(id);
    d.typeName = kind;
    d.section = section;
    d.left = 10;
    d.top = top;
    d.width = 100;
    d.height = 2;
    d.lineWidth = 1;
    return d;
}

// Reduces a field list to its ids in list order, so one comparison checks both which fields were
// made and the order they came in.
QList<int> IdsOf(const QList<TextRect*>& fields)
{
    QList<int> ids;
    for (const TextRect* f : fields)
        ids << f->ID;
    return ids;
}

// Holds a registered report, a page and the build that fills the page from that report. The build
// gets the report's id and not the pointer, so the report has to stay registered for as long as a
// test wants anything built.
class PageBuild : public ::testing::Test {
protected:
    // The parameter is empty after the move, so the id is read from the member. That works because
    // members are initialised in declaration order: report and page stand before build and must
    // stay there.
    PageBuild(std::shared_ptr<ReportControl> made = modReport::NewReportControl())
        : report(std::move(made)), build(page, report->ReportID)
    {
        Prefs::InitStringPrefs();
        // The preference is reached through a static call and one test below switches it on, so it
        // is put back to false for each test.
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        report->Page.FontSize = 10;
        report->Page.ShowLabels = true;
        report->Page.HeaderHeight = 100;
        report->Page.FooterHeight = 60;
        // A page of 612 by 792. The height has to be known before the sections are laid out,
        // because the footer is placed up from the bottom edge: 792 - 60 = 732.
        build.Specs = {612, 792};
        build.WindowHeight = 700;
        // Gives the sections their positions without a full BuildPage, so that tests can call
        // AddField straight away and get tops relative to a real header and footer.
        build.LayOutSections(100, 60);
    }
    // The page is cleared while the report is still registered; the dictionary entry goes last, so
    // reports do not pile up from one test to the next.
    ~PageBuild() override
    {
        build.ClearPage();
        modReport::RemoveReportDictEntry(report->ReportID);
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    std::shared_ptr<ReportControl> report;
    ReportPage page;
    ReportPageBuild build;
};

} // namespace

// Two rules apply in turn. A left or top below 1 becomes 100, and after that a footer top greater
// than the footer's height becomes 10. A footer top of 0 meets both: 0 becomes 100, and 100 is
// beyond 60, so it ends at 10. A top of exactly 60 stays.
TEST_F(PageBuild, FieldPositionsBelowOneMoveTo100AndFooterTopsBeyondTheFooterTo10)
{
    struct Case {
        const char* left;
        const char* top;
        const char* part;
        int wantLeft;
        int wantTopBelowSection;
    };
    const int footerTop = page.footer.Top;
    ASSERT_EQ(footerTop, 732);
    const Case cases[] = {
        {"0", "0", "H", 100, 100}, {"-5", "50", "H", 100, 50}, {"40", "0.5", "H", 40, 100},
        {"1", "1", "H", 1, 1},     {"30", "70", "F", 30, 10},  {"30", "60", "F", 30, 60},
        {"30", "0", "F", 30, 10},
    };
    for (const Case& c : cases) {
        FieldSpec spec = MakeFieldSpec(101, QStringLiteral("Custom"), 0, 0, QString::fromLatin1(c.part));
        // Read from text so that the fraction 0.5 reaches the build. It counts as below 1 and
        // moves to 100, while exactly 1 is kept.
        spec.left = LayoutNumber::FromText(QString::fromLatin1(c.left));
        spec.top = LayoutNumber::FromText(QString::fromLatin1(c.top));
        TextRect* field = build.AddField(FieldIdOf(101), spec);
        ASSERT_NE(field, nullptr);
        // Top() is a page coordinate, so a footer field's expected top holds only after the
        // footer's 732 is taken off. The header starts at 0.
        const int sectionTop = field->GetSection() == LayoutSection::Footer ? footerTop : 0;
        EXPECT_EQ(field->Left(), c.wantLeft) << c.left << "," << c.top << c.part;
        EXPECT_EQ(field->Top() - sectionTop, c.wantTopBelowSection) << c.left << "," << c.top << c.part;
        field->Close();
    }
}

// For a right-aligned row the stored left is the right edge, so 300 with width 80 puts the field
// at 220. A stored 50 would give -30, so the field stays at 50 and turns left-aligned. A stored 80
// gives exactly 0, which still counts as on the page.
TEST_F(PageBuild, ARightAlignedFieldStoresItsRightEdgeUnlessItWouldPassThePageEdge)
{
    struct Case {
        int left;
        int wantLeft;
        int wantAlign;
    };
    for (const Case& c : {Case{300, 220, TextRect::kRight}, Case{50, 50, TextRect::kLeft},
                          Case{80, 0, TextRect::kRight}}) {
        FieldSpec spec = MakeFieldSpec(101, QStringLiteral("Right"), c.left, 20, QStringLiteral("H"));
        spec.width = 80;
        spec.textAlign = 2;
        TextRect* field = build.AddField(FieldIdOf(101), spec);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Width(), 80);
        EXPECT_EQ(field->Left(), c.wantLeft) << c.left;
        EXPECT_EQ(field->GetAlignment(), c.wantAlign) << c.left;
        field->Close();
    }
}

// The expected heights come to 10 for each line of text at the fixture's font size, and both \r
// and \n end a line: three lines give 30, "a\nb" gives 20. Id 150 grows and id 100 does not, so
// the custom growing fields start above 100.
TEST_F(PageBuild, GrowingFieldsTakeTheirDefaultSizesAndOthersFitTheirText)
{
    struct Case {
        int id;
        QString text;
        int wantWidth;
        int wantHeight; // 0: not resizable
    };
    const Case cases[] = {
        {45, QStringLiteral("1 Main St\rSuite 2\rSpringfield"), 120, 30},
        {55, QStringLiteral("One line"), 120, 10},
        {-43, QString(), 195, 50},
        {150, QStringLiteral("a\nb"), 120, 20},
        {-3, QStringLiteral("Not growing"), 0, 0},
        {100, QStringLiteral("Custom at 100"), 0, 0},
    };
    for (const Case& c : cases) {
        const FieldSpec spec = MakeFieldSpec(c.id, c.text, 40, 20, QStringLiteral("H"));
        TextRect* field = build.AddField(FieldIdOf(c.id), spec);
        ASSERT_NE(field, nullptr) << c.id;
        EXPECT_EQ(field->IsResizable(), c.wantHeight > 0) << c.id;
        if (c.wantHeight > 0) {
            EXPECT_EQ(field->Width(), c.wantWidth) << c.id;
            EXPECT_EQ(field->Height(), c.wantHeight) << c.id;
            EXPECT_TRUE(field->AllowLineSpacing) << c.id;
        } else {
            // The width of a fitted field depends on the fonts of the machine, so it is compared
            // with the field's own measurement and not with a fixed number.
            EXPECT_EQ(field->Width(), field->GetTextWidth(field->Text)) << c.id;
        }
        // Of the ids tried here, wrapping is expected for 55 alone; the other growing fields keep
        // their own line breaks.
        EXPECT_EQ(field->WrapText, c.id == 55);
        field->Close();
    }
    // The business information field shows the default text and is never
    // deletable; a custom field is.
    TextRect* info = build.AddField(FieldId::BusinessInfo, MakeFieldSpec(-43, QString(), 40, 20, QStringLiteral("H")));
    EXPECT_EQ(info->Text, ReportPageBuild::DefaultBusinessInfo());
    EXPECT_FALSE(info->Deletable);
    EXPECT_TRUE(info->AllowDoubleClick);
    TextRect* custom =
        build.AddField(FieldIdOf(120), MakeFieldSpec(120, QStringLiteral("x"), 40, 20, QStringLiteral("F")));
    EXPECT_TRUE(custom->Deletable);
    // The highest id used in a section is remembered after its field is closed: 150 was made and
    // closed in the loop, and neither the later 100 nor -43 lowers it. Header and footer are
    // tracked apart, so 120 counts for the footer.
    EXPECT_EQ(build.LastHeaderFldID, 150);
    EXPECT_EQ(build.LastFooterFldID, 120);
    // Fields without text and sections that are no section make nothing.
    EXPECT_EQ(build.AddField(FieldId::Contact, MakeFieldSpec(44, QString(), 40, 20, QStringLiteral("H"))), nullptr);
    EXPECT_EQ(build.AddField(FieldId::Contact, MakeFieldSpec(44, QStringLiteral("x"), 40, 20, QStringLiteral("Q"))),
              nullptr);
}

// The first letter decides, so "header" and "h" mean the same. Text starting with another letter,
// such as "subtotal", gives no field at all; it does not fall back to the header.
TEST_F(PageBuild, AFieldRowNamesItsSectionByItsFirstLetterInEitherCase)
{
    struct Case {
        const char* part;
        bool made;
        LayoutSection section;
    };
    const Case cases[] = {
        {"header", true, LayoutSection::Header}, {"h", true, LayoutSection::Header},
        {"Footer", true, LayoutSection::Footer}, {"f", true, LayoutSection::Footer},
        {"c", false, LayoutSection::Other},      {"subtotal", false, LayoutSection::Other},
    };
    for (const Case& c : cases) {
        TextRect* field =
            build.AddField(FieldIdOf(101),
                           MakeFieldSpec(101, QStringLiteral("Custom"), 40, 20, QString::fromLatin1(c.part)));
        ASSERT_EQ(field != nullptr, c.made) << c.part;
        // A refused row has no field to look at, and the assertion above has already confirmed
        // that this was expected.
        if (!field)
            continue;
        EXPECT_EQ(field->GetSection(), c.section) << c.part;
        const QList<TextRect*> listed =
            c.section == LayoutSection::Header ? page.HeaderFields() : page.FooterFields();
        EXPECT_TRUE(listed.contains(field)) << c.part;
        field->Close();
    }
}

// Face and size each go through three steps: the row's own value, then the report's field font,
// then its text font. The three fields are made in that reverse order, with one more level filled
// in before each, so every step is seen to win over the one below it.
TEST_F(PageBuild, FontsAndSizesFallBackToTheFieldFontThenTheTextFont)
{
    report->Page.TextFont = QStringLiteral("Text Face");
    report->Page.FontSize = 9;
    TextRect* a = build.AddField(FieldIdOf(101), MakeFieldSpec(101, QStringLiteral("a"), 40, 20, QStringLiteral("H")));
    EXPECT_EQ(a->TextFont, QStringLiteral("Text Face"));
    EXPECT_EQ(a->TextSize, 9);
    report->Page.FieldFont = QStringLiteral("Field Face");
    report->Page.FieldSize = 11;
    TextRect* b = build.AddField(FieldIdOf(102), MakeFieldSpec(102, QStringLiteral("b"), 40, 20, QStringLiteral("H")));
    EXPECT_EQ(b->TextFont, QStringLiteral("Field Face"));
    EXPECT_EQ(b->TextSize, 11);
    FieldSpec own = MakeFieldSpec(103, QStringLiteral("c"), 40, 20, QStringLiteral("H"));
    own.font = QStringLiteral("Own Face");
    own.size = 14;
    TextRect* c = build.AddField(FieldIdOf(103), own);
    EXPECT_EQ(c->TextFont, QStringLiteral("Own Face"));
    EXPECT_EQ(c->TextSize, 14);
    // Each face is resolved once.
    const int lookups = build.FontLookups();
    build.GetATSUFontName(QStringLiteral("Own Face"));
    build.GetATSUFontName(QStringLiteral("Own Face"));
    EXPECT_EQ(build.FontLookups(), lookups);
    EXPECT_FALSE(build.GetATSUFontName(QStringLiteral("Helvetica")).isEmpty());
}

// The label text ends in one colon whether the row has none or two, and in none when the
// preference hides them; a bare ":" leaves nothing and makes no label. A label is visible when
// both the row and the report show labels, but a hidden one is still made and keeps its text.
TEST_F(PageBuild, LabelsFollowTheColonVisibilityAndPlainRules)
{
    struct Case {
        int id;
        QString label;
        int showLabel;
        bool reportShows;
        QString plain;
        bool hideColons;
        QString want; // empty: no label
        bool wantVisible;
        bool wantBold;
    };
    // Ids 32, 33 and -43 get no label even though their rows name one, and neither does 100, while
    // 99 does. A plainLabel of 1 takes the bold away and 0 leaves it.
    const Case cases[] = {
        {44, QStringLiteral("Contact::"), 1, true, {}, false, QStringLiteral("Contact:"), true, true},
        {44, QStringLiteral("Contact"), 1, true, {}, true, QStringLiteral("Contact"), true, true},
        {44, QStringLiteral(":"), 1, true, {}, false, {}, false, false},
        {44, QStringLiteral("Contact"), 0, true, {}, false, QStringLiteral("Contact:"), false, true},
        {44, QStringLiteral("Contact"), 1, false, {}, false, QStringLiteral("Contact:"), false, true},
        {44, QStringLiteral("Contact"), 1, true, QStringLiteral("1"), false, QStringLiteral("Contact:"), true, false},
        {44, QStringLiteral("Contact"), 1, true, QStringLiteral("0"), false, QStringLiteral("Contact:"), true, true},
        {32, QStringLiteral("Page"), 1, true, {}, false, {}, false, false},
        {33, QStringLiteral("Printed"), 1, true, {}, false, {}, false, false},
        {-43, QStringLiteral("Firm"), 1, true, {}, false, {}, false, false},
        {100, QStringLiteral("Custom"), 1, true, {}, false, {}, false, false},
        {99, QStringLiteral("Other"), 1, true, {}, false, QStringLiteral("Other:"), true, true},
    };
    for (const Case& c : cases) {
        // Both switches have to be set before AddField, because the label and its visibility are
        // settled while the field is made.
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = c.hideColons;
        report->Page.ShowLabels = c.reportShows;
        FieldSpec spec = MakeFieldSpec(c.id, QStringLiteral("Value"), 200, 30, QStringLiteral("H"), c.label);
        spec.showLabel = c.showLabel;
        spec.plainLabel = LayoutNumber::FromText(c.plain);
        TextRect* field = build.AddField(FieldIdOf(c.id), spec);
        ASSERT_NE(field, nullptr) << c.id;
        LabelText* label = field->GetFieldLabel();
        const std::string name = QString::number(c.id).toStdString() + " " + c.label.toStdString();
        if (c.want.isEmpty()) {
            EXPECT_EQ(label, nullptr) << name;
        } else {
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->Text, c.want) << name;
            EXPECT_EQ(label->Visible(), c.wantVisible) << name;
            EXPECT_EQ(label->Bold, c.wantBold) << name;
            EXPECT_EQ(label->ID, c.id) << name;
            if (c.wantVisible) {
                // The label is placed to the left of its field, with its right edge one margin
                // short of it. The position is checked for visible labels alone.
                EXPECT_EQ(label->Left() + label->Width() + label->MarginWidth(), field->Left()) << name;
            }
            // Label and field are closed one after the other, so that no label of this case is
            // left on the page for the next one, which may use the same id.
            label->Close();
        }
        field->Close();
    }
    // A footer label stands at its field's top.
    TextRect* footer =
        build.AddField(FieldId::Contact, MakeFieldSpec(44, QStringLiteral("Value"), 200, 20, QStringLiteral("F"),
                                                       QStringLiteral("Contact")));
    EXPECT_EQ(footer->GetFieldLabel()->Top(), footer->Top());
}

// An id belongs to its first row, whatever that row yields. The first row of id 9 has no text and
// makes nothing, and the later row with text does not step in. Ids 0 and 8 are left out, and so
// are 24, 25 and 51, because this report is not an invoice.
TEST_F(PageBuild, HeaderAndFooterFieldsTakeTheFirstRowOfAnIdAndLeaveOutTheTimekeeperAndInvoiceFields)
{
    QList<FieldSpec>& fields = report->Layout().fields;
    fields << MakeFieldSpec(7, QStringLiteral("First"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(7, QStringLiteral("Second"), 20, 40, QStringLiteral("H"))
           << MakeFieldSpec(9, QString(), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(9, QStringLiteral("Later"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(8, QStringLiteral("Pat Lee"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(0, QStringLiteral("Zero"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(-43, QString(), 300, 20, QStringLiteral("H"))
           << MakeFieldSpec(24, QStringLiteral("1001"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(25, QStringLiteral("1/2/24"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(51, QStringLiteral("$5.00"), 20, 20, QStringLiteral("H"))
           << MakeFieldSpec(201, QStringLiteral("Thanks"), 20, 20, QStringLiteral("F"));
    build.AddHeaderFooterFields();
    // The fields come in row order. Id -43 is made although its row has no text, since it has a
    // default text to show.
    EXPECT_EQ(IdsOf(build.FieldDict().header), (QList<int>{7, -43}));
    EXPECT_EQ(IdsOf(build.FieldDict().footer), (QList<int>{201}));
    EXPECT_EQ(build.FieldDict().header.first()->Text, QStringLiteral("First"));
    // Header and footer fields (and their labels) are wrapped for selection.
    EXPECT_EQ(build.OverlaidItems.size(), 3);
    // The footer's lowest field ends below the footer's top.
    const TextRect* thanks = build.FieldDict().footer.first();
    EXPECT_EQ(build.GetFooterElementHeight(), 20 + thanks->Height());
    // No header id lies above 100, so custom header ids begin at 101. The footer already holds
    // 201, so its next one is 202.
    EXPECT_EQ(build.NextCustomHeaderFieldID(), 101);
    EXPECT_EQ(build.NextCustomFooterFieldID(), 202);
}

namespace {

// The same fixture around an invoice, with rows for number, date and amount due. The amount row
// holds the text "stored" and the section "H" on purpose: both have to give way, the text to the
// invoice's balance and the section to AmountDueLocation.
class InvoicePageBuild : public PageBuild {
protected:
    InvoicePageBuild() : PageBuild(modReport::NewInvoice())
    {
        // The cast needs no check because the constructor above has just made the report with
        // NewInvoice. Both pointers share the one object, so options set through invoice are what
        // the build sees.
        invoice = std::static_pointer_cast<Invoice>(report);
        QList<FieldSpec>& fields = report->Layout().fields;
        fields << MakeFieldSpec(24, QStringLiteral("1001"), 20, 20, QStringLiteral("H"))
               << MakeFieldSpec(25, QStringLiteral("1/2/24"), 20, 40, QStringLiteral("H"))
               << MakeFieldSpec(51, QStringLiteral("stored"), 300, 20, QStringLiteral("H"));
        invoice->Balance(1234.5);
    }
    std::shared_ptr<Invoice> invoice;
};

} // namespace

// The omit options count on a new invoice alone; an existing one keeps 24 and 25 with both options
// set. AmountDueLocation places field 51: 0 in the header, 1 in the footer, and 2 leaves it out.
TEST_F(InvoicePageBuild, InvoiceNumberAndDateAreLeftOutOnlyOnANewInvoiceThatOmitsThem)
{
    struct Case {
        bool existing;
        bool omitNumber;
        bool omitDate;
        int location;
        QList<int> header;
        QList<int> footer;
    };
    const Case cases[] = {
        {false, false, false, 0, {24, 25, 51}, {}}, {false, true, false, 0, {25, 51}, {}},
        {false, false, true, 1, {24}, {51}},        {true, true, true, 2, {24, 25}, {}},
    };
    for (const Case& c : cases) {
        build.isExistingInvoice = c.existing;
        invoice->InvoiceOptions()->OmitInvoiceNumber = c.omitNumber;
        invoice->InvoiceOptions()->OmitInvoiceDate = c.omitDate;
        invoice->InvoiceOptions()->AmountDueLocation = c.location;
        build.AddHeaderFooterFields();
        EXPECT_EQ(IdsOf(build.FieldDict().header), c.header) << c.existing << c.omitNumber << c.omitDate;
        EXPECT_EQ(IdsOf(build.FieldDict().footer), c.footer) << c.location;
        // Both lists are searched because the amount may stand in either. With location 2 it is in
        // neither, and this check has nothing to do.
        for (TextRect* f : build.FieldDict().header + build.FieldDict().footer)
            if (f->ID == 51) {
                EXPECT_EQ(f->Text, CurrencyFormat::FormatCurr(1234.5, true));
            }
        // Clears the fields of this case so that its ids cannot turn up in the lists of the next.
        build.ClearPage();
    }
}

// Of the nine rows, 1005, 1001 and 1007 are made, in that order. The second 1005 is dropped and
// the first keeps its kind and top. The others fail on their id (900 is too low, "x" is no number,
// "1002.0" is written with a fraction) or on their kind (TextItem, or none given).
TEST_F(PageBuild, DrawnItemsAreMadeOncePerIdInTheOrderTheyFirstAppear)
{
    QList<DrawItemSpec>& items = report->Layout().drawItems;
    DrawItemSpec line = MakeDrawSpec(QStringLiteral("1005"), QStringLiteral("HLineItem"), QStringLiteral("H"), 10);
    // The fill is given as 0xFF0000 and the line as 0x0000FF, yet both are expected back as
    // QColor(0, 0, 255). Keep the two numbers different here, or the test no longer pins down how
    // each one is read.
    line.fillColor = 0xFF0000;
    line.lineColor = 0x0000FF;
    items << line << MakeDrawSpec(QStringLiteral("1001"), QStringLiteral("fillrectitem"), QStringLiteral("footer"), 10)
          << MakeDrawSpec(QStringLiteral("1005"), QStringLiteral("VLineItem"), QStringLiteral("H"), 50)
          << MakeDrawSpec(QStringLiteral("900"), QStringLiteral("HLineItem"), QStringLiteral("H"), 10)
          << MakeDrawSpec(QStringLiteral("x"), QStringLiteral("HLineItem"), QStringLiteral("H"), 10)
          << MakeDrawSpec(QStringLiteral("1003"), QStringLiteral("TextItem"), QStringLiteral("H"), 10)
          << MakeDrawSpec(QStringLiteral("1004"), QString(), QStringLiteral("H"), 10)
          << MakeDrawSpec(QStringLiteral("1002.0"), QStringLiteral("VLineItem"), QStringLiteral("H"), 10)
          << MakeDrawSpec(QStringLiteral("1007"), QStringLiteral("VLineItem"), QStringLiteral("H"), 10);
    int hooked = 0;
    // The hook runs once for each item that is made, so 3 calls also show that the dropped rows
    // never got as far as an item.
    build.OverlayHook = [&](DrawRect*) { ++hooked; };
    build.AddDrawObjects();
    // The build's count is the index of the last item and not the number of items: three items
    // give 2. Loops over it therefore run up to and including the count.
    ASSERT_EQ(build.GetDrawItemCount(), 2);
    EXPECT_EQ(build.GetNthDrawItem(3), nullptr);
    const DrawRect* first = build.GetNthDrawItem(0);
    const DrawRect* second = build.GetNthDrawItem(1);
    EXPECT_EQ(first->ID, 1005);
    EXPECT_EQ(first->Kind, SceneItemKind::HorizontalLine);
    EXPECT_EQ(first->Top(), 10);
    EXPECT_EQ(first->GetSection(), LayoutSection::Header);
    EXPECT_EQ(first->FillColor, QColor(0, 0, 255));
    EXPECT_EQ(first->LineColor, QColor(0, 0, 255));
    EXPECT_FALSE(first->AllowFill);
    EXPECT_EQ(second->ID, 1001);
    EXPECT_EQ(second->Kind, SceneItemKind::Rectangle);
    EXPECT_EQ(second->GetSection(), LayoutSection::Footer);
    EXPECT_EQ(second->Top(), page.footer.Top + 10);
    EXPECT_TRUE(second->AllowFill);
    EXPECT_EQ(build.GetNthDrawItem(2)->ID, 1007);
    for (int n = 0; n <= build.GetDrawItemCount(); ++n)
        EXPECT_TRUE(build.GetNthDrawItem(n)->Closable && build.GetNthDrawItem(n)->Deletable);
    EXPECT_EQ(hooked, 3);
    EXPECT_EQ(build.OverlaidItems.size(), 3);
    // One more than the highest id, 1007. It does not fill the gaps left between 1001 and 1007.
    EXPECT_EQ(build.GetNextDrawItemID(), 1008);
}

// The next id is worked out from the layout's drawn item rows, not from what is on the page: no
// item is built here, yet the rows 1001 and 1005 lead to 1006. A field row such as 250 has no say
// in it.
TEST_F(PageBuild, TheNextDrawnItemIdFollowsTheHighestAbove1000)
{
    EXPECT_EQ(build.GetNextDrawItemID(), 1001);
    report->Layout().fields << MakeFieldSpec(250, QStringLiteral("x"), 1, 1, QStringLiteral("H"));
    EXPECT_EQ(build.GetNextDrawItemID(), 1001);
    report->Layout().drawItems << MakeDrawSpec(QStringLiteral("1001"), QStringLiteral("HLineItem"), QStringLiteral("H"), 1)
                               << MakeDrawSpec(QStringLiteral("1005"), QStringLiteral("HLineItem"), QStringLiteral("H"), 1);
    EXPECT_EQ(build.GetNextDrawItemID(), 1006);
    // Nothing has been built, so the index of the last item is -1, and asking for item 0 gives
    // null.
    EXPECT_EQ(build.GetDrawItemCount(), -1);
    EXPECT_EQ(build.GetNthDrawItem(0), nullptr);
}

// Id 45 is a growing field too, but 103 is higher, so the header continues at 104. In the footer
// -43 lies below the custom range and the first id, 201, is given.
TEST_F(PageBuild, CustomFieldIdsFollowTheHighestGrowingFieldOfTheirSection)
{
    report->Layout().fields << MakeFieldSpec(45, QStringLiteral("Addr"), 20, 20, QStringLiteral("H"))
                            << MakeFieldSpec(103, QStringLiteral("Note"), 20, 40, QStringLiteral("H"))
                            << MakeFieldSpec(-43, QString(), 20, 20, QStringLiteral("F"));
    build.AddHeaderFooterFields();
    EXPECT_EQ(build.NextCustomHeaderFieldID(), 104);
    EXPECT_EQ(build.NextCustomFooterFieldID(), 201);
}

// Header and body meet at 98, so y 97 is still header and y 98 is body. The two lookups agree
// inside the page but not beside it: x 600 lies past the width of 531, where y 150 is body by
// section and footer by parent, and x -1 is header by section but has no parent section.
TEST_F(PageBuild, SectionsUnderAPointFollowTheHeaderAndBodyHeights)
{
    build.Specs = {531, 792};
    // The sections are set by hand here and replace what the fixture laid out, so the expected
    // results depend on these numbers alone.
    page.header = {0, 98};
    page.body = {98, 398};
    struct Case {
        int x, y;
        LayoutSection section;
        LayoutSection parent;
    };
    using S = LayoutSection;
    const Case cases[] = {{600, 150, S::Body, S::Footer},   {600, 520, S::Other, S::Footer},
                          {100, 520, S::Footer, S::Footer}, {100, 50, S::Header, S::Header},
                          {600, 50, S::Body, S::Footer},    {100, 97, S::Header, S::Header},
                          {100, 98, S::Body, S::Body},      {-1, 50, S::Header, S::Other}};
    for (const Case& c : cases) {
        EXPECT_EQ(build.GetPageSection(c.x, c.y, 10, 10), c.section) << c.x << "," << c.y;
        EXPECT_EQ(build.GetItemParent(c.x, c.y), c.parent) << c.x << "," << c.y;
    }
}

// The limit is the window height less 100, so 700 gives 600. A header of 600 or 700 becomes 200
// and 599 is kept. The footer is placed from the page's bottom edge and does not move with the
// header.
TEST_F(PageBuild, AHeaderAsHighAsTheWindowLessOneHundredBecomes200)
{
    report->Title(QStringLiteral("Quarterly"));
    report->Page.TextFont = QStringLiteral("Text Face");
    for (const auto& [height, want] : {std::pair{600, 200}, std::pair{599, 599}, std::pair{700, 200}}) {
        report->Page.HeaderHeight = height;
        build.BuildPage();
        EXPECT_EQ(page.header.Height, want) << height;
        EXPECT_EQ(page.footer.Height, 60);
        EXPECT_EQ(page.footer.Top, 792 - 60);
    }
    EXPECT_EQ(build.WindowTitle, QStringLiteral("Quarterly"));
    EXPECT_EQ(build.fonts.size(), 3);
    EXPECT_EQ(build.fonts.last(), QStringLiteral("Text Face"));
    EXPECT_EQ(build.Sizes.last(), 10);
}

// Edges add up from the left margin: 20, then 20 + 70 = 90, then 90 + 60 = 150. The column with id
// 0 adds no width and gets no label, but it keeps its place in ColumnTabs as a null entry, so
// entry i + 1 always belongs to column i and code walking the list has to allow for null.
TEST_F(PageBuild, ColumnLabelsStandAboveTheHeaderLineAndTabStopsMarkTheColumnEdges)
{
    report->Page.LeftMargin = 20;
    report->Page.IncludeColumnLabels = true;
    report->Page.ShowHeaderLine = true;
    report->Page.HeaderLineWidth = 2;
    QList<GridColumnSpec>& columns = report->Layout().columns;
    const auto column = [](int id, const QString& name, int width) {
        GridColumnSpec c;
        c.id = id;
        c.name = name;
        c.width = width;
        return c;
    };
    columns << column(7, QStringLiteral("Date"), 70) << column(0, QStringLiteral("Gone"), 50)
            << column(13, QStringLiteral("Hours"), 60);
    build.EditMode = true;
    build.BuildColumnLabelsAndTabs();
    // One entry for the left margin and one for each of the three columns, the null one included.
    ASSERT_EQ(build.ColumnTabs.size(), 4);
    EXPECT_EQ(build.ColumnTabs[0]->type, QStringLiteral("Margin"));
    EXPECT_EQ(build.ColumnTabs[0]->Left(), 20);
    EXPECT_EQ(build.ColumnTabs[1]->type, QStringLiteral("Normal"));
    EXPECT_EQ(build.ColumnTabs[1]->Left(), 90);
    EXPECT_TRUE(build.ColumnTabs[2].isNull());
    EXPECT_EQ(build.ColumnTabs[3]->type, QStringLiteral("Margin"));
    EXPECT_EQ(build.ColumnTabs[3]->Left(), 150);
    for (int i : {0, 1, 3}) {
        // The stops sit directly above the header line: the header height of 100, less the stop's
        // own size, less the line width of 2.
        EXPECT_EQ(build.ColumnTabs[i]->Top(), 100 - TabMover::kSize - 2);
        EXPECT_TRUE(build.ColumnTabs[i]->IsShown());
    }
    ASSERT_EQ(page.GetLabelCount(), 2);
    const LabelText* date = page.GetNthLabel(0);
    const LabelText* hours = page.GetNthLabel(1);
    // A label starts 8 to the right of its column's left edge, 20 + 8 = 28, and ends 4 before its
    // right edge, 90 - 4 = 86, which leaves a width of 58. For Hours that is 98 and 48.
    EXPECT_EQ(date->Left(), 28);
    EXPECT_EQ(date->Width(), 90 - 28 - 4);
    EXPECT_EQ(date->GetAlignment(), TextRect::kLeft);
    EXPECT_EQ(date->GetSection(), LayoutSection::ColumnHeading);
    EXPECT_EQ(date->Top(), 100 - date->Height() + 1 - 2);
    EXPECT_EQ(hours->Left(), 98);
    EXPECT_EQ(hours->Width(), 150 - 98 - 4);
    EXPECT_EQ(hours->GetAlignment(), TextRect::kRight);

    // A reopened invoice gets the labels and no tab stops.
    build.ClearPage();
    // EditMode is still on from above, so the missing stops are due to this flag alone.
    build.isExistingInvoice = true;
    build.BuildColumnLabelsAndTabs();
    EXPECT_TRUE(build.ColumnTabs.isEmpty());
    EXPECT_EQ(page.GetLabelCount(), 2);
}

// Centring uses the width the title ends up with, after it has been fitted to its text, and not
// the 300 of the layout. Centring on 300 would give 156 whatever the text.
TEST_F(PageBuild, AnUnplacedTitleIsCentredOnThePageByItsFinalWidth)
{
    report->Title(QStringLiteral("Quarterly Billing Report"));
    report->Page.TitleWidth = 300; // without a height the title fits its text
    build.MakeTitle();
    const TextRect* title = page.TitleText();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->ID, -5);
    EXPECT_EQ(title->TextSize, 18);
    EXPECT_EQ(title->Top(), 20);
    EXPECT_EQ(title->Width(), title->GetTextWidth(title->Text));
    EXPECT_EQ(title->Left(), (612 - title->Width()) / 2);
    EXPECT_TRUE(build.OverlaidItems.contains(title));
    // A rendered page's width wins over the page setup's.
    build.ClearPage();
    build.PDFRealWidth = 500;
    // Puts the title back to having no place of its own, whatever the first MakeTitle left there;
    // a stored left would keep it from being centred on the new width of 500.
    report->Page.TitleLeft = 0;
    build.MakeTitle();
    EXPECT_EQ(page.TitleText()->Left(), (500 - page.TitleText()->Width()) / 2);
}

// One logo canvas is used throughout: GetLogo returns the same object again, so the pointer taken
// at the start shows the result of every later step. The scale is a percentage, so 50 turns 300 by
// 120 into 150 by 60.
TEST_F(PageBuild, HeaderArtIsShownAtTheLayoutsScaleAndAFileThatIsNoPictureIsRefused)
{
    LogoCanvas* logo = build.GetLogo(false);
    EXPECT_EQ(build.GetLogo(true), logo);
    EXPECT_FALSE(build.MakeLogoPic(QImage()));
    EXPECT_FALSE(logo->Visible());

    report->Page.LogoScale = 50;
    QImage picture(300, 120, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(build.MakeLogoPic(picture));
    EXPECT_EQ(logo->Width(), 150);
    EXPECT_EQ(logo->Height(), 60);
    EXPECT_TRUE(logo->Visible());

    const QString png = folders.DataFile(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(png));
    report->Page.LogoFile = png;
    report->Page.LogoScale = 100;
    report->Page.LogoLeft = 30;
    report->Page.LogoTop = 15;
    EXPECT_TRUE(build.ShowLogoArt());
    EXPECT_EQ(logo->Left(), 30);
    EXPECT_EQ(logo->Width(), 300);

    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its name.
    const QString text = folders.DataFile(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    report->Page.LogoFile = text;
    EXPECT_FALSE(build.ShowLogoArt());
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem showing your Header image graphic.")});

    // A missing file is asked for; cancelling shows no art and keeps the
    // layout's file.
    int dirty = 0;
    // Counts how often the build reports the layout as changed. Giving up must leave it at 0, and
    // choosing a replacement must bring it to 1.
    build.MakeDirty = [&] { ++dirty; };
    report->Page.LogoFile = folders.DataFile(QStringLiteral("gone.png"));
    int asked = 0;
    build.PictureFileChooser = [&] {
        ++asked;
        // An empty name from the chooser means the user cancelled.
        return QString();
    };
    EXPECT_FALSE(build.ShowLogoArt());
    EXPECT_EQ(report->Page.LogoFile, folders.DataFile(QStringLiteral("gone.png")));
    EXPECT_EQ(dirty, 0);
    // Once given up, the same file is not asked for at the next builds.
    EXPECT_FALSE(build.ShowLogoArt());
    EXPECT_EQ(asked, 1);
    // Another missing file is asked for; the picture found is the layout's.
    report->Page.LogoFile = folders.DataFile(QStringLiteral("gone too.png"));
    // This chooser answers with a real picture, so its name is written to the layout in place of
    // the missing one and the change is reported once.
    build.PictureFileChooser = [png] { return png; };
    EXPECT_TRUE(build.ShowLogoArt());
    EXPECT_EQ(report->Page.LogoFile, png);
    EXPECT_EQ(dirty, 1);
}

// Needs no report or page, since both functions are static. The \r ends each line instead of
// separating lines, so five lines have five of them and the text ends with one.
TEST(PageBuildBusinessInfo, WithoutADataFileTheDefaultTextHasFiveLinesEachEnded)
{
    const QString info = ReportPageBuild::GetBusinessInfo();
    EXPECT_EQ(info, ReportPageBuild::DefaultBusinessInfo());
    EXPECT_EQ(info.count(QLatin1Char('\r')), 5);
    EXPECT_TRUE(info.endsWith(QLatin1Char('\r')));
    EXPECT_TRUE(info.startsWith(QStringLiteral("Your Company Name\rYour Company Address\r")));
}

// Puts a title, a column label, a field with its label, a drawn item and a logo on the page, so
// that ClearPage has some of each to remove.
TEST_F(PageBuild, ClearPageLeavesNothingOnTheScene)
{
    report->Title(QStringLiteral("Title"));
    report->Page.LeftMargin = 20;
    report->Page.IncludeColumnLabels = true;
    GridColumnSpec c;
    c.id = 7;
    c.name = QStringLiteral("Date");
    c.width = 70;
    report->Layout().columns << c;
    report->Layout().fields << MakeFieldSpec(44, QStringLiteral("Pat"), 200, 20, QStringLiteral("H"), QStringLiteral("Contact"));
    report->Layout().drawItems << MakeDrawSpec(QStringLiteral("1001"), QStringLiteral("HLineItem"), QStringLiteral("H"), 1);
    build.OverlayHook = [](DrawRect*) {};
    build.Build({});
    build.GetLogo();
    // Makes sure there is something to clear; on an empty page the checks below would pass without
    // proving anything.
    EXPECT_GT(page.Scene().items().size(), 5);
    // A QPointer turns null when its object is destroyed, so these can still be asked after the
    // clear, when plain pointers would dangle.
    QList<QPointer<QGraphicsObject>> made;
    for (QGraphicsItem* item : page.Scene().items())
        made << item->toGraphicsObject();
    build.ClearPage();
    EXPECT_TRUE(page.Scene().items().isEmpty());
    // Objects given to deleteLater are destroyed by the event loop, and none runs in this test.
    // Without this call they would still exist and the null checks below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QGraphicsObject>& item : made)
        EXPECT_TRUE(item.isNull());
    EXPECT_EQ(page.GetFieldCount() + page.GetLabelCount() + page.GetDrawItemCount(), 0);
    EXPECT_EQ(page.TitleText(), nullptr);
    EXPECT_TRUE(build.OverlaidItems.isEmpty());
    // A rebuild starts from an empty page and makes the same again.
    build.Build({});
    EXPECT_EQ(page.GetFieldCount(), 1);
    // The page counts its items plainly, so one item gives 1, unlike the build's GetDrawItemCount,
    // which would give 0 here.
    EXPECT_EQ(page.GetDrawItemCount(), 1);
}

// The fixture's pointer keeps the report alive, but the build finds it by id and so treats it as
// gone. Ids fall back to the first, 1001, and a sound picture is refused. The fixture's destructor
// removes the same id again, so removing an unknown id has to be harmless.
TEST_F(PageBuild, AReportThatIsGoneMakesEachStepDoNothing)
{
    report->Layout().fields << MakeFieldSpec(44, QStringLiteral("Pat"), 200, 20, QStringLiteral("H"), QStringLiteral("Contact"));
    modReport::RemoveReportDictEntry(report->ReportID);
    build.Build({});
    EXPECT_TRUE(page.Scene().items().isEmpty());
    EXPECT_EQ(build.GetNextDrawItemID(), 1001);
    EXPECT_FALSE(build.MakeLogoPic(QImage(4, 4, QImage::Format_RGB32)));
}

// Without grids there is no grid to line totals up with, so TotalsGrid stays null. With grids but
// no columns there are still no totals, yet TotalsGrid is set to the last grid.
TEST_F(PageBuild, TotalsNeedGridsAndFollowTheLastGridWhenNoneHasColumns)
{
    build.AddTotalFields();
    EXPECT_TRUE(page.ReportTotals().isEmpty());
    EXPECT_TRUE(build.TotalsGrid.isNull());

    const QList<std::shared_ptr<ReportData>> groups{std::make_shared<ReportData>(report.get()),
                                                    std::make_shared<ReportData>(report.get())};
    build.BuildDataGrids(groups);
    // As with drawn items, the count is the index of the last grid: two groups give 1, and grid 2
    // does not exist.
    ASSERT_EQ(build.GetGridCount(), 1);
    EXPECT_EQ(build.GetNthGrid(2), nullptr);
    // Grids without columns take up no height, so the bottom stays where the first group starts.
    EXPECT_EQ(build.bottom, page.body.Top + report->Page.FirstGroupOffset);
    build.AddTotalFields();
    EXPECT_TRUE(page.ReportTotals().isEmpty());
    EXPECT_EQ(build.TotalsGrid, build.GetNthGrid(1));
    // Refreshing with the same groups must not add grids to those already there.
    build.RefreshDataGrids(groups);
    EXPECT_EQ(build.GetGridCount(), 1);
}

// An empty file name gives the data folder itself. The path exists, so this is handled as a bad
// picture with the message and not as a missing file to be asked for.
TEST_F(PageBuild, HeaderArtThatIsAFolderIsRefused)
{
    report->Page.LogoFile = folders.DataFile(QString());
    EXPECT_FALSE(build.ShowLogoArt());
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There is a problem showing your Header image graphic.")});
}
