/*
 * Tests small painted widgets and the icon class by grabbing their pixels, pressing them and
 * counting their signals. What they depend on outside themselves is replaced: FakeTicks gives a
 * clock that moves only when a test adds to it, HelpRequests records what help was asked for, and
 * a lambda answers for the colour picker. These replacements have to be in place before the press
 * that uses them. Several tests end by passing the widget to UiTest::Picture under its class name.
 */
#include "UiTestSupport.h"
#include "ui/ColorChooserRect.h"
#include "ui/DoubleClickCanvas.h"
#include "ui/HelpButton.h"
#include "ui/HelpLink.h"
#include "ui/LMAddressCanvas.h"
#include "ui/MacIcon.h"
#include "ui/QMIconCanvas.h"
#include "ui/RectangleCanvas.h"
#include "ui/SelfAdjustingCheckBox.h"
#include "ui/ShowHelpBtn.h"
#include "ui/Ticks.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Stops at the first pixel that differs. An image without pixels counts as a match.
bool allPixels(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != color)
                return false;
    return true;
}

} // namespace

TEST(RectangleCanvas, PaintsFillAndEdges)
{
    RectangleCanvas canvas;
    canvas.resize(10, 6);
    canvas.FillColor(Qt::white);
    canvas.TopLeftColor(Qt::red);
    canvas.BottomRightColor(Qt::blue);
    QImage image = canvas.grab().toImage();
    // On a canvas of 10 by 6 the last column is 9 and the last row 5. The top-right and
    // bottom-left corners belong to two edges each, and the bottom-right colour takes both.
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(4, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(9, 3), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(4, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(9, 0), QColor(Qt::blue)); // top-right corner
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::blue)); // bottom-left corner
    EXPECT_EQ(image.pixelColor(4, 3), QColor(Qt::white));

    // LineColor sets both edge colours at once and leaves the fill alone.
    canvas.LineColor(Qt::green);
    EXPECT_EQ(canvas.TopLeftColor(), QColor(Qt::green));
    EXPECT_EQ(canvas.BottomRightColor(), QColor(Qt::green));
    EXPECT_EQ(canvas.FillColor(), QColor(Qt::white));
    image = canvas.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(9, 3), QColor(Qt::green));
    UiTest::Picture(canvas, QStringLiteral("RectangleCanvas"));
}

TEST(ColorChooserRect, TakesAConfirmedColourAndAlwaysStartsAtTheDefault)
{
    ColorChooserRect swatch;
    swatch.resize(30, 20);
    swatch.FillColor(Qt::white);
    swatch.DefaultColor = Qt::black;
    QList<QColor> startedAt;
    QStringList prompts;
    QColor answer = Qt::red;
    bool confirm = true;
    // The colour comes in as the starting point and goes out as the answer, and the result tells
    // whether it was confirmed. The captures are references, so changing answer or confirm between
    // clicks changes the next reply.
    swatch.SetColorPicker([&](QColor& c, const QString& prompt, QWidget*) {
        startedAt << c;
        prompts << prompt;
        if (confirm)
            c = answer;
        return confirm;
    });
    QSignalSpy selected(&swatch, &ColorChooserRect::ColorSelected);

    QTest::mouseClick(&swatch, Qt::LeftButton);
    EXPECT_EQ(swatch.FillColor(), QColor(Qt::red));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(swatch.Prompt, QStringLiteral("Select a color"));

    // A declined choice must leave the fill red and send no signal.
    confirm = false;
    QTest::mouseClick(&swatch, Qt::LeftButton);
    EXPECT_EQ(swatch.FillColor(), QColor(Qt::red));
    EXPECT_EQ(selected.count(), 1);
    // The second start is black although the swatch was red by then: the picker starts from
    // DefaultColor, not from the current fill.
    EXPECT_EQ(startedAt, (QList<QColor>{Qt::black, Qt::black}));
    EXPECT_EQ(prompts.last(), QStringLiteral("Select a color"));

    swatch.Prompt = QStringLiteral("Choose a line color");
    swatch.ChooseColor();
    EXPECT_EQ(prompts.last(), QStringLiteral("Choose a line color"));
}

TEST(DoubleClickCanvas, TellsDoubleClicksBySpaceAndTime)
{
    FakeTicks ticks;
    // Taken from Ticks, so the cases keep to the boundary whatever the interval is.
    const double interval = Ticks::DoubleClickInterval();
    struct Case {
        const char* name;
        double after;
        int dx;
        int dy;
        bool doubleClick;
    };
    // Both limits are inclusive: 5 pixels away exactly at the interval is still a double click,
    // while 6 pixels on either axis, or half a tick too late, makes a new single press.
    const Case cases[] = {
        {"at the interval, 5 px away", interval, 5, -5, true},
        {"6 px across", 1, 6, 0, false},
        {"6 px down", 1, 0, -6, false},
        {"just after the interval", interval + 0.5, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleClickCanvas canvas;
        QStringList log;
        QObject::connect(&canvas, &DoubleClickCanvas::HandleMouseDown, [&] { log << QStringLiteral("down"); });
        QObject::connect(&canvas, &DoubleClickCanvas::HandleDoubleClick, [&] { log << QStringLiteral("double"); });
        canvas.SetMouseDownHandler([&](int x, int y) {
            log << QStringLiteral("single %1,%2").arg(x).arg(y);
            return false;
        });
        ticks.now += 100;
        EXPECT_FALSE(canvas.Press(20, 20));
        ticks.now += c.after;
        const bool answer = canvas.Press(20 + c.dx, 20 + c.dy);
        EXPECT_EQ(answer, c.doubleClick);
        EXPECT_EQ(canvas.inited, c.doubleClick);
        const QString second = c.doubleClick ? QStringLiteral("double")
                                             : QStringLiteral("single %1,%2").arg(20 + c.dx).arg(20 + c.dy);
        // Every press reports "down" first. Then either the single handler runs or the double
        // click is reported, never both.
        EXPECT_EQ(log, (QStringList{QStringLiteral("down"), QStringLiteral("single 20,20"), QStringLiteral("down"), second}));
    }
}

TEST(DoubleClickCanvas, TheCompletingPressIsNoNewReference)
{
    FakeTicks ticks;
    DoubleClickCanvas canvas;
    QSignalSpy doubles(&canvas, &DoubleClickCanvas::HandleDoubleClick);
    canvas.Press(10, 10);
    ticks.now += 1;
    EXPECT_TRUE(canvas.Press(12, 12));
    // Cleared by hand so that the check below proves the third press sets it again.
    canvas.inited = false;
    ticks.now += 1;
    // From (10, 10) this press is 4 pixels away on both axes, but from (12, 12) it is 6 pixels up.
    // It would be a single press if the second one had become the reference.
    EXPECT_TRUE(canvas.Press(14, 6)); // within 5 px of the first press, not the second
    EXPECT_TRUE(canvas.inited);
    EXPECT_EQ(doubles.count(), 2);

    // Real mouse presses reach the same rule.
    canvas.resize(50, 50);
    // The pause and the 20 pixels from the old reference make the next click a new first press, so
    // the two clicks add one double click, not two.
    ticks.now += 1000;
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(30, 30));
    ticks.now += 1;
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(31, 31));
    EXPECT_EQ(doubles.count(), 3);
}

TEST(LMAddressCanvas, DrawsWrappedTextOnWhite)
{
    LMAddressCanvas canvas;
    canvas.resize(120, 45);
    canvas.SetFont(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(allPixels(canvas.grab().toImage(), Qt::white));

    canvas.SetText(QStringLiteral("Ann Example\nwith a street name long enough to wrap around\nSpringfield"));
    const QImage image = canvas.grab().toImage();
    // Without this check the margin checks below would also pass on a canvas that drew nothing.
    EXPECT_FALSE(allPixels(image, Qt::white));
    // The 8-pixel margins stay clear.
    EXPECT_TRUE(allPixels(image.copy(0, 0, 7, 45), Qt::white));
    EXPECT_TRUE(allPixels(image.copy(120 - 7, 0, 7, 45), Qt::white));
    EXPECT_EQ(canvas.Font(), QStringLiteral("DejaVu Sans"));
    UiTest::Picture(canvas, QStringLiteral("LMAddressCanvas"));
}

TEST(HelpButtons, AlwaysABoldQuestionMarkThatOpensHelp)
{
    HelpRequests help;
    HelpButton plain;
    QString idAtOpen;
    // Open arrives while the button is being shown, before any click, so an owner can set the help
    // ID there. The click below asks for "clients" and not for the initial "0".
    QObject::connect(&plain, &HelpButton::Open, [&] {
        idAtOpen = plain.HelpID;
        plain.HelpID = QStringLiteral("clients");
    });
    // The caption and size set here are overridden by the time the button is shown.
    plain.setText(QStringLiteral("Help"));
    plain.setFixedSize(40, 30);
    plain.show();
    EXPECT_EQ(idAtOpen, QStringLiteral("0"));
    EXPECT_EQ(plain.text(), QStringLiteral("?"));
    EXPECT_TRUE(plain.font().bold());
    EXPECT_EQ(plain.size(), QSize(22, 22));
    QTest::mouseClick(&plain, Qt::LeftButton);

    ShowHelpBtn anchored;
    anchored.HelpID = QStringLiteral("invoices");
    anchored.AnchorName = QStringLiteral("numbers");
    anchored.WinHelp = QStringLiteral("w");
    anchored.show();
    QTest::mouseClick(&anchored, Qt::LeftButton);

    // Each request is recorded as ID, anchor and window joined by bars, so the plain button leaves
    // the last two empty.
    EXPECT_EQ(help.asked, (QStringList{QStringLiteral("clients||"), QStringLiteral("invoices|numbers|w")}));
    UiTest::Picture(anchored, QStringLiteral("ShowHelpBtn"));
}

TEST(SelfAdjustingCheckBox, IsAsWideAsItsCaption)
{
    SelfAdjustingCheckBox box;
    box.SetCaption(QString());
    EXPECT_EQ(box.width(), 20);
    box.SetCaption(QStringLiteral("Taxable (GST)"));
    EXPECT_EQ(box.text(), QStringLiteral("Taxable (GST)"));
    const double advance = QFontMetricsF(box.font()).horizontalAdvance(box.text());
    // The text's advance can be a fraction and is rounded up so the caption is not cut: an advance
    // of 87.3 gives 88 + 20 = 108. An empty caption leaves just the 20.
    EXPECT_EQ(box.width(), static_cast<int>(std::ceil(advance)) + 20);
    UiTest::Picture(box, QStringLiteral("SelfAdjustingCheckBox"));
}

TEST(MacIcon, SizeRulesAndCachedPicture)
{
    MacIcon icon(QStringLiteral("note"));
    // Sizes below 1 are raised to 1, so the picture never has an empty or negative size.
    icon.Size(0);
    EXPECT_EQ(icon.Size(), 1);
    icon.Size(-5);
    EXPECT_EQ(icon.Size(), 1);
    icon.Size(64);
    // A QRect made from two points includes both, so 64 pixels starting at 20 end at 83, and
    // starting at 14 at 77.
    EXPECT_EQ(icon.GetRect(20, 14), QRect(QPoint(20, 14), QPoint(83, 77)));

    // A pixmap's cache key changes when it is drawn anew, so an equal key shows the cached picture
    // was returned. Setters that do not alter the look must keep it; the selected transform must
    // replace it.
    const qint64 first = icon.ToPicture().cacheKey();
    icon.Size(64);
    icon.Transform(0);
    EXPECT_EQ(icon.ToPicture().cacheKey(), first);
    icon.Background(MacIcon::kWhiteBrush);
    EXPECT_EQ(icon.ToPicture().cacheKey(), first);
    icon.Transform(MacIcon::kTransformSelected);
    EXPECT_NE(icon.ToPicture().cacheKey(), first);
}

TEST(MacIcon, UnknownTypeDrawsNothingAndContainsNoPoint)
{
    for (const MacIcon* icon : {new MacIcon(QStringLiteral("zzzz")), new MacIcon(QStringLiteral("ACME"), QStringLiteral("note")),
                                new MacIcon(QFileInfo(QStringLiteral("/no/such/file")))}) {
        // Elements of an initializer list are const and cannot be moved out, so the list holds raw
        // pointers and each icon gets its owner here.
        const std::unique_ptr<const MacIcon> owned(icon);
        EXPECT_FALSE(icon->IsValid());
        EXPECT_FALSE(icon->ContainsPoint(16, 16));
        EXPECT_FALSE(icon->ContainsPoint(5, 5, 10, 10));
    }
    MacIcon unknown(QStringLiteral("zzzz"));
    unknown.Size(24);
    const QPixmap picture = unknown.ToPicture();
    EXPECT_EQ(picture.size(), QSize(24, 24));
    // An unknown type still gives a picture of the requested size, plain white, so a caller can
    // draw it without a special case.
    EXPECT_TRUE(allPixels(picture.toImage(), Qt::white));
}

TEST(MacIcon, NoteIconHasAShape)
{
    MacIcon note(QStringLiteral("note"));
    ASSERT_TRUE(note.IsValid());
    note.Size(32);
    // At size 32 the icon covers 0 to 31, so 32 and -1 are just outside.
    EXPECT_FALSE(note.ContainsPoint(32, 16));
    EXPECT_FALSE(note.ContainsPoint(-1, 16));
    EXPECT_TRUE(note.ContainsPoint(16, 16));
    // The first pair is the icon's origin and the second the point: (116, 66) less (100, 50) is
    // (16, 16), the middle. In the next line the point is not relative to the origin, so it falls
    // outside.
    EXPECT_TRUE(note.ContainsPoint(100, 50, 116, 66));
    EXPECT_FALSE(note.ContainsPoint(100, 50, 16, 16));
    EXPECT_FALSE(allPixels(note.ToPicture().toImage(), Qt::white));

    QTemporaryDir dir;
    MacIcon folder(QFileInfo(dir.path()));
    EXPECT_TRUE(folder.IsValid());
}

TEST(QMIconCanvas, ItemWinsOverTypeAndSelectedToggles)
{
    QMIconCanvas canvas;
    canvas.resize(64, 64);
    // A new canvas starts with the running program as its item, and setting a type does not
    // displace it.
    EXPECT_EQ(canvas.Item(), QCoreApplication::applicationFilePath());
    canvas.SetType(QStringLiteral("note"));
    EXPECT_EQ(canvas.Item(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(canvas.Icon().IsValid());
    EXPECT_EQ(canvas.Icon().Size(), 64);

    // Only with the item cleared does the type decide the icon.
    canvas.SetItem(QString());
    // This reference must not be used after the type changes below, since that drops the icon.
    MacIcon& note = canvas.Icon();
    EXPECT_TRUE(note.IsValid());

    canvas.SetTransform(0x0001);
    canvas.SetSelected(true);
    canvas.SetSelected(true);
    // Selecting adds the bit 0x4000 to the transform, 0x0001 becoming 0x4001. Selecting twice
    // changes nothing more, and deselecting removes that bit alone.
    EXPECT_EQ(canvas.Transform(), 0x4001);
    EXPECT_TRUE(canvas.Selected());
    canvas.SetSelected(false);
    EXPECT_EQ(canvas.Transform(), 0x0001);

    // A new type drops the icon and its look.
    canvas.SetType(QStringLiteral("caut"));
    EXPECT_EQ(canvas.Transform(), 0);
}

TEST(QMIconCanvas, RepaintsAtItsWidthAndReportsSizeChanges)
{
    QMIconCanvas canvas;
    canvas.SetItem(QString());
    canvas.SetType(QStringLiteral("note"));
    canvas.resize(64, 64);
    QSignalSpy opened(&canvas, &QMIconCanvas::Open);
    QSignalSpy resized(&canvas, &QMIconCanvas::Resized);
    canvas.show();
    EXPECT_EQ(opened.count(), 1);
    (void)canvas.grab();
    // The first painting sets the size to compare with and is not reported as a change.
    EXPECT_EQ(resized.count(), 0);

    canvas.resize(48, 64);
    (void)canvas.grab();
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(canvas.Icon().Size(), 48);
    (void)canvas.grab();
    // Painting again at the same size reports nothing.
    EXPECT_EQ(resized.count(), 1);

    canvas.resize(48, 40);
    (void)canvas.grab();
    EXPECT_EQ(resized.count(), 2);
    // A change of height alone is reported, but the icon follows the width: it stays at 48
    // although the canvas is only 40 high.
    EXPECT_EQ(canvas.Icon().Size(), 48);
    UiTest::Picture(canvas, QStringLiteral("QMIconCanvas"));
}
