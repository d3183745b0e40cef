// The layout editor's write-back built alone on a stand-in window: an
// edited field's place goes into its row.
#include "reports/window/FakeLayoutEditorHost.h"

#include "reports/engine/ReportLayout.h"
#include "reports/window/LayoutPageWriteBack.h"
#include "reports/window/items/TextRect.h"

// A header field's place is written as it stands, a footer field's top as
// its distance below the footer's top; nothing is recorded as a change.
TEST_F(LayoutPartTest, TheWriteBackPutsAFieldsPlaceIntoItsRow)
{
    LayoutPageWriteBack writeBack(host);
    struct Case {
        int id;
        LayoutSection section;
        int left, top, storedTop;
    };
    const Case cases[] = {
        {301, LayoutSection::Header, 40, 30, 30},
        {302, LayoutSection::Footer, 55, 672 + 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FieldSpec& row = host.report->Layout().AddField(FieldIdOf(c.id));
        row.SetSection(c.section);
        TextRect* field = host.page.NewField(QStringLiteral("Matter"), c.id, 10, 10, c.section,
                                             QStringLiteral("DejaVu Sans"), 10);
        ASSERT_NE(field, nullptr);
        field->Left(c.left);
        field->Top(c.top);
        writeBack.WriteBack(field);
        const FieldSpec* written = host.report->Layout().Field(FieldIdOf(c.id));
        ASSERT_NE(written, nullptr);
        EXPECT_TRUE(written->left.Is(c.left)) << written->left.Text().toStdString();
        EXPECT_TRUE(written->top.Is(c.storedTop)) << written->top.Text().toStdString();
        EXPECT_FALSE(field->Dirty);
    }
    EXPECT_EQ(host.changes, 0);
}
