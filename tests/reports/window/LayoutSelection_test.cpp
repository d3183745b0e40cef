// The layout editor's selection built alone on a stand-in window: palette
// tools dropped on the page and the deletion of a dropped item's row.
#include "reports/window/FakeLayoutEditorHost.h"

#include "reports/engine/ReportLayout.h"
#include "reports/window/LayoutSelection.h"

#include <QPointF>

// A header or footer drop adds its row where it fell, a footer item's top
// kept below the footer's top; a body drop is refused by name and adds
// nothing; each added item is one change and one rebuild.
TEST_F(LayoutPartTest, TheSelectionAddsDroppedToolsToTheHeaderAndFooterOnly)
{
    LayoutSelection selection(host);
    const ReportLayout& layout = host.report->Layout();
    struct Case {
        const char* tool;
        QPointF at;
        bool added;
        bool text;
        int left, top;
    };
    const Case cases[] = {
        {"Rect", {100, 40}, true, false, 100, 40},
        {"TextItem", {60, 672 + 14}, true, true, 60, 14},
        {"HLine", {80, 300}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const qsizetype fields = layout.fields.size();
        const qsizetype drawn = layout.drawItems.size();
        const int changes = host.changes;
        EXPECT_EQ(selection.DropTool(QString::fromLatin1(c.tool), c.at), c.added);
        EXPECT_EQ(host.changes - changes, c.added ? 1 : 0);
        EXPECT_EQ(layout.fields.size() - fields, c.added && c.text ? 1 : 0);
        EXPECT_EQ(layout.drawItems.size() - drawn, c.added && !c.text ? 1 : 0);
        if (c.added && c.text) {
            EXPECT_TRUE(layout.fields.last().left.Is(c.left));
            EXPECT_TRUE(layout.fields.last().top.Is(c.top));
            EXPECT_EQ(layout.fields.last().Section(), LayoutSection::Footer);
        } else if (c.added) {
            EXPECT_TRUE(layout.drawItems.last().left.Is(c.left));
            EXPECT_TRUE(layout.drawItems.last().top.Is(c.top));
        }
    }
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("Items can only be added to the report header or footer.")});
    EXPECT_FALSE(host.prompts) << "the prompts flag is down again";

    // On a saved invoice's page nothing is dropped.
    host.existingInvoice = true;
    EXPECT_FALSE(selection.DropTool(QStringLiteral("Rect"), {100, 40}));
    EXPECT_EQ(layout.drawItems.size(), 1);
}
