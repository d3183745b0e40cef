/*
 * Builds the floating palette as three stacked groups: the tool strip, the object attributes and
 * the text attributes. Pressing a tool starts a drag that carries the tool's tag, and the
 * selection tool is chosen again once the drag ends. Labels and fields sit in shared arrays, m_st
 * and m_ef, whose indexes identify them across both attribute groups. The constructor reads the
 * window's place from the preferences and closing writes it back. Closing also tells the owner,
 * once, and then lets go of it; calls to the owner go through owner(), which may be null.
 */
#include "reports/window/ToolPaletteWin.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "reports/window/FontPopupMenu.h"
#include "reports/window/LineCanvas.h"
#include "reports/window/LineMenu.h"
#include "reports/window/ToolPaletteOwner.h"
#include "reports/window/Toolholder.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>


namespace {

// The tool buttons from the left: the arrow, then the drawing tools.
constexpr std::array<int, 6> kToolPaletteOrder{5, 0, 1, 2, 3, 4};

// Window is the colour that fills the swatch, because automatic background filling is on, and
// WindowText draws its frame.
QFrame* toolPaletteSwatch(QWidget* parent, const QString& tip)
{
    auto* swatch = new QFrame(parent);
    swatch->setFixedSize(24, 24);
    swatch->setFrameShape(QFrame::Box);
    swatch->setLineWidth(1);
    swatch->setAutoFillBackground(true);
    QPalette colours = swatch->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    swatch->setPalette(colours);
    swatch->setToolTip(tip);
    return swatch;
}

QLabel* toolPaletteHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Starts from the label's own font, so the heading keeps the system's family and size and only
    // the weight changes.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

ToolPaletteWin::ToolPaletteWin(ToolPaletteOwner* owner, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    Trail("ToolPaletteWin.Constructor", [&] {
        setWindowTitle(QStringLiteral("Layout Tools"));
        // Qt deletes the palette after an accepted close, so whoever keeps a pointer to it needs a
        // QPointer or must drop it then.
        setAttribute(Qt::WA_DeleteOnClose);
        // Drops of tools are accepted only from windows marked so.
        setProperty(ToolboxItemWindow::kToolPaletteProperty, true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 8);
        column->setSpacing(6);
        // The window follows its layout's size hint, so it shrinks and grows as the text group is
        // hidden and shown, and the user cannot resize it.
        column->setSizeConstraint(QLayout::SetFixedSize);
        // The builders create the group widgets, so they must run before the column adds them
        // below.
        buildToolStrip();
        buildObjectAttributes();
        buildTextAttributes();
        connectInspector();
        column->addWidget(m_toolGrouper);
        column->addWidget(m_objectGrouper);
        column->addWidget(m_textGrouper);
        // At least the palette's width; wider where the system font needs it.
        m_toolGrouper->setMinimumWidth(289);
        m_objectGrouper->setMinimumWidth(289);
        m_textGrouper->setMinimumWidth(289);

        TrailHandler("ToolPaletteWin.Open", [&] {
            // These are references into the preferences, so a left or top of 0 or less is replaced
            // by 100 in the stored value as well.
            int& left = Prefs::ShortPrefs(Prefs::kToolPaletteLeft);
            int& top = Prefs::ShortPrefs(Prefs::kToolPaletteTop);
            if (left <= 0)
                left = 100;
            if (top <= 0)
                top = 100;
            QList<QRect> screens;
            for (const QScreen* screen : QGuiApplication::screens())
                screens << screen->availableGeometry();
            WindowPlacement::PlaceAt(*this, OpeningPlace(left, top, screens));
            // Opening by any route marks the palette as wanted; closeEvent takes the mark back.
            Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = true;
        });
        // Set last: owner() answers null while the palette is being built, so nothing that the
        // building sets off reaches the owner through it.
        m_owner = owner;
        if (owner)
            m_ownerContext = &owner->Context();
    });
}

// Use this instead of m_owner, and test the result. The context lives as long as the served
// window, so it is checked before the owner is handed out. The answer is null without an owner,
// until the constructor ends, and once closeEvent has let go.
ToolPaletteOwner* ToolPaletteWin::owner() const
{
    return m_ownerContext ? m_owner : nullptr;
}

ToolPaletteWin::~ToolPaletteWin()
{
    // The child widgets are deleted later, by the QWidget base class, when this class's own
    // members are already gone. From here on owner() gives null.
    m_owner = nullptr;
    // The fields' last focus-out must not reach a palette half taken down.
    for (QLineEdit* field : m_ef) {
        if (field)
            field->removeEventFilter(this);
    }
}

// Picks where the palette opens. On a single screen of 1920 by 1040 at the origin, (300, 200) is
// kept. (1890, 300) is not, because the point 40 further right is off the screen, and the palette
// opens at (100, 100). With no screens listed the place is taken as it is.
QPoint ToolPaletteWin::OpeningPlace(int left, int top, const QList<QRect>& screens)
{
    const QPoint place(left <= 0 ? 100 : left, top <= 0 ? 100 : top);
    if (screens.isEmpty())
        return place;
    // The title bar must be reachable: the corner and a little beyond it lie
    // on a screen.
    for (const QRect& screen : screens) {
        // Both points must lie on the same screen, so a corner just before the seam between two
        // screens is turned down as well.
        if (screen.contains(place) && screen.contains(place + QPoint(40, 20)))
            return place;
    }
    return screens.first().topLeft() + QPoint(100, 100);
}

// --- Building ----------------------------------------------------------------------------

void ToolPaletteWin::buildToolStrip()
{
    m_toolGrouper = new QFrame(this);
    auto* strip = static_cast<QFrame*>(m_toolGrouper);
    strip->setFrameShape(QFrame::Box);
    strip->setLineWidth(1);
    strip->setAutoFillBackground(true);
    QPalette colours = strip->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    strip->setPalette(colours);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setMinimumHeight(24);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(13, 1, 4, 1);
    row->setSpacing(4);
    // Listed by tool index, which is also the button's place in m_tools, and not by the order in
    // the row.
    static const std::array<const char*, 6> kTips{"Horizontal line tool", "Vertical line tool",
                                                  "Unfilled rectangle tool", "Filled rectangle tool",
                                                  "Text tool", "Selection tool"};
    for (int index = 0; index < 6; ++index) {
        auto* button = new Toolholder(index, strip);
        button->setToolTip(QString::fromLatin1(kTips.at(size_t(index))));
        m_tools.at(size_t(index)) = button;
        // Gives the button its tag and drag size, which must be there before the first press, as
        // MakeToolDrag reads the tag.
        toolOpen(button);
        connect(button, &Toolholder::PaintIcon, this, &ToolPaletteWin::toolPaint);
        // With the palette as the receiver, Qt drops the connection when the palette is destroyed.
        connect(button, &Toolholder::MouseDown, this, [this](Toolholder* pressed, int, int) {
            TrailHandler("ToolPaletteWin.tool().MouseDown", [&] { ToolMouseDown(pressed); });
        });
    }
    // Only the layout order differs from the indexes: the selection tool has index 5 but stands
    // first.
    for (int index : kToolPaletteOrder)
        row->addWidget(m_tools.at(size_t(index)));
    row->addStretch(1);
    m_help = new ShowHelpBtn(strip);
    row->addWidget(m_help);
    // The topic is looked up when help is opened, not while building. Without a current App the
    // button keeps the HelpID it has.
    connect(m_help, &HelpButton::Open, this, [this] {
        if (App* app = App::Current())
            m_help->HelpID = app->GetHelpID(QStringLiteral("How to work with the Layout Tools palette"));
    });
}

void ToolPaletteWin::buildObjectAttributes()
{
    m_objectGrouper = new QWidget(this);
    auto* grid = new QGridLayout(m_objectGrouper);
    grid->setContentsMargins(12, 0, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    m_st.at(13) = toolPaletteHeading(QStringLiteral("Object attributes"), m_objectGrouper);
    grid->addWidget(m_st.at(13), 0, 0, 1, 2);
    static const std::array<const char*, 4> kNames{"Left:", "Top:", "Width:", "Height:"};
    static const std::array<const char*, 4> kTips{"Left", "Top", "Width", "Height"};
    // n is the field number used by ToolPaletteRules, from 0 for left to 3 for height. The heading
    // takes row 0, so field n goes into row n + 1.
    for (int n = 0; n < 4; ++n) {
        m_st.at(size_t(n)) = new QLabel(QString::fromLatin1(kNames.at(size_t(n))), m_objectGrouper);
        auto* field = new QLineEdit(m_objectGrouper);
        field->setFixedWidth(52);
        // The fields start read-only and disabled, as a new palette has no item to show in them.
        field->setReadOnly(true);
        field->setEnabled(false);
        field->setToolTip(QStringLiteral("Sets the object's %1 attribute").arg(QLatin1String(kTips.at(size_t(n)))));
        m_ef.at(size_t(n)) = field;
        grid->addWidget(m_st.at(size_t(n)), n + 1, 0);
        grid->addWidget(field, n + 1, 1);
    }
    m_st.at(4) = new QLabel(QStringLiteral("Line width:"), m_objectGrouper);
    grid->addWidget(m_st.at(4), 1, 2, 1, 3);
    m_lineWidthPop = new LineMenu(m_objectGrouper);
    m_lineWidthPop->setMinimumWidth(76);
    m_lineWidthPop->setToolTip(QStringLiteral("Sets an object's line width"));
    grid->addWidget(m_lineWidthPop, 2, 2, 1, 2);
    m_lineDisplay = new LineCanvas(m_objectGrouper);
    m_lineDisplay->setFixedSize(37, 22);
    m_lineDisplay->Update(1);
    grid->addWidget(m_lineDisplay, 2, 4);

    m_st.at(5) = new QLabel(QStringLiteral("Color:"), m_objectGrouper);
    grid->addWidget(m_st.at(5), 3, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Spans rows 3 and 4, which puts it beside both the Line and the Fill button.
    m_colorRect = toolPaletteSwatch(m_objectGrouper, QStringLiteral("Click to set an object's line or fill color"));
    grid->addWidget(m_colorRect, 3, 3, 2, 1, Qt::AlignCenter);
    // Covers the swatch exactly while the item can have no fill colour.
    m_transparentCanv = toolPaletteSwatch(m_objectGrouper, QStringLiteral("The object cannot have a fill color"));
    // Shares the grid cell of m_colorRect. It is created after it under the same parent, so it
    // lies on top and hides the swatch when shown.
    grid->addWidget(m_transparentCanv, 3, 3, 2, 1, Qt::AlignCenter);
    m_transparentCanv->hide();
    m_rb.at(0) = new QRadioButton(QStringLiteral("Line"), m_objectGrouper);
    m_rb.at(1) = new QRadioButton(QStringLiteral("Fill"), m_objectGrouper);
    // Radio buttons under one parent exclude each other, so checking Line settles both, and the
    // swatch starts out standing for the line colour.
    m_rb.at(0)->setChecked(true);
    grid->addWidget(m_rb.at(0), 3, 4);
    grid->addWidget(m_rb.at(1), 4, 4);
}

void ToolPaletteWin::buildTextAttributes()
{
    m_textGrouper = new QWidget(this);
    auto* grid = new QGridLayout(m_textGrouper);
    grid->setContentsMargins(12, 0, 8, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Creates a label and files it in m_st under n. The numbers must stay clear of 0 to 5 and 13,
    // which the object attributes use.
    auto label = [&](int n, const QString& text) {
        m_st.at(size_t(n)) = new QLabel(text, m_textGrouper);
        return m_st.at(size_t(n));
    };
    // Creates a field and files it in m_ef under n. The text group uses 4 to 7, following the
    // object group's 0 to 3, so a number means the same field as in ToolPaletteRules.
    auto field = [&](int n, int width, const QString& tip, bool readOnly) {
        auto* edit = new QLineEdit(m_textGrouper);
        edit->setFixedWidth(width);
        edit->setReadOnly(readOnly);
        edit->setToolTip(tip);
        m_ef.at(size_t(n)) = edit;
        return edit;
    };
    m_st.at(14) = toolPaletteHeading(QStringLiteral("Text attributes"), m_textGrouper);
    grid->addWidget(m_st.at(14), 0, 0, 1, 4);

    grid->addWidget(label(6, QStringLiteral("Font:")), 1, 0);
    m_fontPop = new FontPopupMenu(m_textGrouper);
    m_fontPop->setMinimumWidth(147);
    grid->addWidget(m_fontPop, 1, 1, 1, 4);
    grid->addWidget(label(7, QStringLiteral("Size:")), 1, 5);
    grid->addWidget(field(4, 40, QStringLiteral("Sets the text size"), true), 1, 6);

    grid->addWidget(label(15, QStringLiteral("Spacing:")), 2, 0);
    // The one text field that starts out open to typing; size and both offsets start read-only.
    grid->addWidget(field(5, 36, QStringLiteral("Sets text line spacing"), false), 2, 1);
    grid->addWidget(label(8, QStringLiteral("Offset:")), 2, 2);
    grid->addWidget(label(9, QStringLiteral("H:")), 2, 3);
    grid->addWidget(field(6, 36, QStringLiteral("Sets text horizontal offset"), true), 2, 4);
    grid->addWidget(label(10, QStringLiteral("V:")), 2, 5);
    grid->addWidget(field(7, 36, QString(), true), 2, 6);
    m_ef.at(5)->setText(QStringLiteral("4"));
    m_ef.at(6)->setText(QStringLiteral("4"));

    static const std::array<const char*, 3> kStyles{"Bold", "Italic", "Underline"};
    auto* styles = new QHBoxLayout;
    for (int n = 0; n < 3; ++n) {
        m_style.at(size_t(n)) = new QCheckBox(QString::fromLatin1(kStyles.at(size_t(n))), m_textGrouper);
        m_style.at(size_t(n))->setToolTip(QStringLiteral("Sets text's %1 attribute").arg(QLatin1String(kStyles.at(size_t(n)))));
        styles->addWidget(m_style.at(size_t(n)));
    }
    m_transparentCB = new QCheckBox(QStringLiteral("Transparent"), m_textGrouper);
    m_transparentCB->setToolTip(QStringLiteral("Toggles a text block's transparency"));
    styles->addWidget(m_transparentCB);
    grid->addLayout(styles, 3, 0, 1, 7);

    grid->addWidget(label(11, QStringLiteral("Alignment:")), 4, 0);
    m_alignPop = new QComboBox(m_textGrouper);
    m_alignPop->setMinimumWidth(83);
    m_alignPop->setToolTip(QStringLiteral("Sets a text block's horizontal alignment"));
    m_alignPop->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    m_alignPop->setCurrentIndex(0);
    grid->addWidget(m_alignPop, 4, 1, 1, 3);
    grid->addWidget(label(12, QStringLiteral("Color:")), 4, 4, Qt::AlignRight | Qt::AlignVCenter);
    m_textColorRect = toolPaletteSwatch(m_textGrouper, QStringLiteral("Sets text's color"));
    grid->addWidget(m_textColorRect, 4, 5, 1, 2, Qt::AlignCenter);
    // Uncovered only while a text item is inspected.
    m_textGrouper->hide();
}

// --- Tools ---------------------------------------------------------------------------------

void ToolPaletteWin::toolOpen(Toolholder* button)
{
    TrailHandler("ToolPaletteWin.tool().Open", [&] {
        // The button's own size is the default drag size. Only the two line tools replace it, with
        // 100 by 2 and 2 by 100.
        button->DragWidth = button->width();
        button->DragHeight = button->height();
        switch (button->Index()) {
        case 0:
            button->Tag = QStringLiteral("HLine");
            button->DragWidth = 100;
            button->DragHeight = 2;
            break;
        case 1:
            button->Tag = QStringLiteral("VLine");
            button->DragWidth = 2;
            button->DragHeight = 100;
            break;
        case 2:
            button->Tag = QStringLiteral("Rect");
            break;
        case 3:
            button->Tag = QStringLiteral("FilledRect");
            break;
        case 4:
            button->Tag = QStringLiteral("TextItem");
            break;
        // The selection tool, index 5, comes here and gets no tag.
        default:
            break;
        }
    });
}

void ToolPaletteWin::toolPaint(Toolholder* button, QPainter* painter)
{
    switch (button->Index()) {
    case 0:
        DrawHLineTool(*painter);
        break;
    case 1:
        DrawVLineTool(*painter);
        break;
    case 2:
        DrawRectTool(*painter);
        break;
    case 3:
        DrawFilledRectTool(*painter);
        break;
    case 4:
        DrawTextTool(*painter, button->width());
        break;
    // Index 5, the selection tool, has no case of its own and is drawn here as the arrow.
    default:
        DrawArrowTool(*painter);
        break;
    }
}

void ToolPaletteWin::SelectSelectTool()
{
    // Index 5 is the arrow, although it stands first in the strip.
    tool(5)->SelectMe();
}

QDrag* ToolPaletteWin::MakeToolDrag(Toolholder* button) const
{
    auto* drag = new QDrag(button);
    // The tag set by toolOpen is what tells the drop target which kind of item to make.
    drag->setMimeData(ToolboxItemWindow::ToolMimeData(button->Tag));
    drag->setPixmap(button->Pic());
    // Puts the picture's top left corner at the pointer.
    drag->setHotSpot(QPoint(0, 0));
    return drag;
}

void ToolPaletteWin::ToolMouseDown(Toolholder* button)
{
    QPointer<ToolPaletteWin> alive(this);
    QDrag* drag = MakeToolDrag(button);
    // DragRunner, when set, takes the place of exec, so a drag can be run without the system's
    // drag loop. Otherwise exec returns only when the drag has ended.
    if (DragRunner)
        DragRunner(*drag);
    else
        drag->exec(Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
    // Events run during the drag, so the palette may have been closed and destroyed by now, and
    // SelectSelectTool needs it alive. The drag's result is not looked at: a drop and a cancelled
    // drag both lead back to the arrow.
    if (alive)
        SelectSelectTool();
}

void ToolPaletteWin::DrawArrowTool(QPainter& painter)
{
    Trail("ToolPaletteWin.DrawArrowTool", [&] {
        painter.setPen(QPen(Qt::black, 4));
        // The shaft comes first and the filled head is painted over its upper end, with the point
        // towards the top left.
        painter.drawLine(6, 6, 12, 12);
        QPainterPath head;
        head.moveTo(3, 2);
        head.lineTo(15, 6);
        head.lineTo(6, 15);
        head.closeSubpath();
        painter.setPen(QPen(Qt::black, 1));
        painter.fillPath(head, Qt::black);
    });
}

void ToolPaletteWin::DrawHLineTool(QPainter& painter)
{
    TrailHandler("ToolPaletteWin.DrawHLineTool", [&] {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(2, 10, 16, 10);
    });
}

void ToolPaletteWin::DrawVLineTool(QPainter& painter)
{
    Trail("ToolPaletteWin.DrawVLineTool", [&] {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(10, 2, 10, 16);
    });
}

void ToolPaletteWin::DrawRectTool(QPainter& painter)
{
    TrailHandler("ToolPaletteWin.DrawRectTool", [&] {
        painter.setPen(QPen(Qt::black, 1));
        // A pen one pixel wide draws one pixel beyond the given size, so 15 by 15 covers 16 by 16
        // pixels, from 2 to 17.
        painter.drawRect(2, 2, 15, 15);
    });
}

void ToolPaletteWin::DrawFilledRectTool(QPainter& painter)
{
    Trail("ToolPaletteWin.DrawFilledRectTool", [&] {
        // fillRect takes the exact size, so 16 here matches the 15 of the outline. The outline is
        // drawn second, or the grey would cover it.
        painter.fillRect(2, 2, 16, 16, QColor(0xAA, 0xAA, 0xAA));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(2, 2, 15, 15);
    });
}

void ToolPaletteWin::DrawTextTool(QPainter& painter, int width)
{
    Trail("ToolPaletteWin.DrawTextTool", [&] {
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The letter is centred by its measured width: on a button 24 wide, a letter 10 wide
        // starts at 7. The 16 passed to drawText is the baseline, not the top.
        const int letter = painter.fontMetrics().horizontalAdvance(QLatin1Char('A'));
        painter.drawText((width - letter) / 2, 16, QStringLiteral("A"));
    });
}

// --- Window events -------------------------------------------------------------------------

void ToolPaletteWin::changeEvent(QEvent* event)
{
    // This event comes both when the window gains the activation and when it loses it.
    // isActiveWindow picks out the gain, so the strip returns to the arrow each time the user
    // comes to the palette.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SelectSelectTool();
    QWidget::changeEvent(event);
}

void ToolPaletteWin::closeEvent(QCloseEvent* event)
{
    // A later close event must change nothing. ToolPaletteHost can set the wanted preference again
    // right after closing the palette, and a second pass would clear it and save the place once
    // more.
    if (m_closed) {
        event->accept();
        return;
    }
    m_closed = true;
    // Closed other than by quitting: not wanted with the next editing.
    if (!Globals::ApplicationQuitting())
        Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = false;
    TrailHandler("ToolPaletteWin.Close", [&] {
        // The constructor reads these two values back when the next palette opens.
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kToolPaletteLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kToolPaletteTop) = place.y();
        if (ToolPaletteOwner* closedFor = owner()) {
            // Let go before the call, so anything PaletteClosed sets off finds owner() null and
            // cannot come back to the owner through this palette. The local pointer carries the
            // call itself.
            m_owner = nullptr;
            closedFor->PaletteClosed();
        }
    });
    event->accept();
}
