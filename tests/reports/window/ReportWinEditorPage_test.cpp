// The layout editor's page driven through a report window's page view as a
// clerk uses it: snapping and nudging on the grid, dropping palette tools,
// typing places and sizes, and where new fields land.
#include "reports/window/ReportWinTestFixture.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/ToolPaletteWin.h"
#include "reports/window/Toolholder.h"
#include "reports/window/items/TextRect.h"

#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QMouseEvent>

namespace {

class ReportWinEditorPageTest : public ReportWinTest {
protected:
    ReportWinEditorPageTest()
    {
        // A fresh install: no grid size chosen yet.
        Prefs::BytePrefs(Prefs::kLayoutGridSize) = 0;
        Prefs::BoolPrefs(Prefs::kSnapToGrid) = true;
        Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
        Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
    }

    ReportWinController& Editing()
    {
        AddEntries(6);
        window = Open(3);
        EXPECT_NE(window, nullptr);
        window->resize(900, 1000);
        window->show();
        window->SetEditMode(true);
        QApplication::processEvents();
        return window->Controller();
    }

    ReportWinController& C() const { return window->Controller(); }

    TextRect* HeaderField(int id) const
    {
        for (TextRect* field : C().Page().HeaderFields())
            if (field && field->ID == id)
                return field;
        return nullptr;
    }
    TextRect* FooterField(int id) const
    {
        for (TextRect* field : C().Page().FooterFields())
            if (field && field->ID == id)
                return field;
        return nullptr;
    }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) const
    {
        QGraphicsView& view = window->PageView();
        const QPoint local = view.mapFromScene(at);
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    void Drag(QPointF from, QPointF to) const
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void Key(Qt::Key key) const { QTest::keyClick(window->PageView().viewport(), key); }

    // The palette's tool dragged and dropped at a page point.
    void DropTool(int toolIndex, QPointF at)
    {
        ToolPaletteWin* palette = C().ToolWin();
        ASSERT_NE(palette, nullptr);
        QGraphicsScene& scene = C().Page().Scene();
        palette->DragRunner = [&](QDrag& drag) {
            QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
            drop.setMimeData(drag.mimeData());
            drop.setSource(qobject_cast<QWidget*>(drag.parent()));
            drop.setScenePos(at);
            drop.setPossibleActions(Qt::CopyAction);
            drop.setProposedAction(Qt::CopyAction);
            QCoreApplication::sendEvent(&scene, &drop);
        };
        QTest::mousePress(palette->tool(toolIndex), Qt::LeftButton, {}, QPoint(5, 5));
    }

    void Type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    ReportWin* window = nullptr;
};

} // namespace

TEST_F(ReportWinEditorPageTest, OnAFreshInstallDragsSnapAndArrowsStepOnTheDrawnGrid)
{
    ReportWinController& c = Editing();
    ASSERT_TRUE(c.DropTool(QStringLiteral("TextItem"), QPointF(49, 61)));
    const int id = c.Report()->Layout().fields.last().id.Text().toInt();
    TextRect* item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->MyOverlay(), nullptr);
    const QPointF grip = item->MyOverlay()->sceneBoundingRect().topLeft() + QPointF(12, 8);
    Drag(grip, grip + QPointF(17, 5));
    item = HeaderField(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Left() % 12, 0) << item->Left();
    EXPECT_EQ(item->Top() % 12, 0) << item->Top();
    EXPECT_NE(item->Left(), 49);

    // Selected, the arrows move it one grid step.
    ASSERT_FALSE(c.Editor().SelectedOverlays().isEmpty());
    const int left = item->Left();
    Key(Qt::Key_Right);
    EXPECT_EQ(item->Left(), left + 12);
}
