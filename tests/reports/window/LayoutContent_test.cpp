// The layout editor's content built alone on a stand-in window: a custom
// header field asked and added to the layout.
#include "reports/window/FakeLayoutEditorHost.h"

#include "reports/engine/ReportLayout.h"
#include "reports/window/LayoutContent.h"
#include "reports/window/LayoutPageWriteBack.h"

// The text asked (the prompts flag up while asked) becomes a header row of
// its own, on the page and in the layout, as one change; an empty answer
// adds nothing.
TEST_F(LayoutPartTest, TheContentAddsACustomHeaderFieldWithTheTextAsked)
{
    LayoutPageWriteBack writeBack(host);
    LayoutContent content(host, writeBack);
    const ReportLayout& layout = host.report->Layout();

    content.MakeCustomHeaderFooterField(LayoutSection::Header);
    EXPECT_TRUE(layout.fields.isEmpty());
    EXPECT_EQ(host.changes, 0);

    prompter->AnswerText(QStringLiteral("Privileged and confidential"));
    content.MakeCustomHeaderFooterField(LayoutSection::Header);
    ASSERT_EQ(layout.fields.size(), 1);
    const FieldSpec& row = layout.fields.first();
    EXPECT_EQ(row.fieldText, QStringLiteral("Privileged and confidential"));
    EXPECT_EQ(row.Section(), LayoutSection::Header);
    EXPECT_LE(row.top.Number() + row.height.Number(), host.page.header.Height);
    EXPECT_EQ(host.changes, 1);
    ASSERT_EQ(host.page.HeaderFields().size(), 1);
    EXPECT_EQ(host.page.HeaderFields().first()->GetText(), QStringLiteral("Privileged and confidential"));
    QStringList asked;
    for (const ScriptedPrompter::Asked& a : prompter->Log())
        asked << a.request.prompt;
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Header field text")));
    EXPECT_FALSE(host.prompts);
}
