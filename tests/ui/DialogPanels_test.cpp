/*
 * Drives three dialog panels through their public calls and through Qt events, and reads the
 * outcome from their child widgets and from signal spies. A spy records only what is emitted after
 * it is attached, so each one is set up before the call it watches. The file panel gets its drops
 * through a helper that sends the enter and drop events directly, with no real mouse drag.
 */
#include "UiTestSupport.h"
#include "core/AppFileTypes.h"
#include "support/TempFolders.h"
#include "ui/DialogIconContainer.h"
#include "ui/FilePathContainer.h"
#include "ui/FontAndSizeCC.h"
#include "ui/QMIconCanvas.h"
#include "ui/RectangleCanvas.h"
#include "ui/SizePopupMenu.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

TEST(DialogIconContainer, ShowsOneIconAndReportsItsRightEdge)
{
    QWidget window;
    window.resize(300, 100);
    auto* panel = new DialogIconContainer(&window);
    panel->move(10, 0);
    // Both spies must be in place before window.show(), because showing the panel is what emits
    // these signals.
    QSignalSpy opened(panel, &DialogIconContainer::Open);
    QSignalSpy dims(panel, &DialogIconContainer::SetControlDimensions);
    // isVisibleTo ignores that the window is not shown yet, so false means the icon itself is
    // still hidden.
    EXPECT_FALSE(panel->IconCanvas()->isVisibleTo(panel));
    window.show();
    EXPECT_EQ(opened.count(), 1);
    ASSERT_EQ(dims.count(), 1);
    // The edge is given in the window's coordinates: the panel's x of 10, plus the icon's left of
    // 20 and its width of 64, makes 94.
    EXPECT_EQ(dims.at(0).at(0).toInt(), 10 + 84);
    EXPECT_TRUE(panel->IconCanvas()->isVisible());
    EXPECT_EQ(panel->IconCanvas()->geometry(), QRect(20, 14, 64, 64));
    // The application's own icon, and no second one.
    EXPECT_EQ(panel->IconCanvas()->Item(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(panel->findChildren<QMIconCanvas*>().size(), 1);
    EXPECT_TRUE(panel->findChildren<QLabel*>().isEmpty());
    UiTest::Picture(*panel, QStringLiteral("DialogIconContainer"));
}

namespace {

// Drops the given local items (or a text when none) on the panel.
bool dropOn(FilePathContainer& panel, const QStringList& items, const QString& text = {})
{
    // The events only point to this data, so it has to live until both have been delivered;
    // sendEvent returns after delivery.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& item : items)
        urls.append(QUrl::fromLocalFile(item));
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // As in a real drag, the panel is asked first and gets the drop only if it accepted the enter
    // event. True therefore means that the items were accepted, not that a signal followed; the
    // callers count the signals themselves.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &drop);
    return true;
}

} // namespace

TEST(FilePathContainer, ShowsTheFileAndReportsDropsOfItsType)
{
    AppFileTypes::Initialize();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + QStringLiteral("/My Reports");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString textFile = temp.path() + QStringLiteral("/notes.txt");
    {
        // Opening for writing creates the file, empty; the block closes it before it is dropped.
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    FilePathContainer panel;
    EXPECT_EQ(panel.Rectangle1()->FillColor(), QColor(Qt::white));
    EXPECT_EQ(panel.Rectangle1()->TopLeftColor(), QColor(Qt::black));
    EXPECT_EQ(panel.Rectangle1()->BottomRightColor(), QColor(Qt::black));
    // The frame and the text keep to all four sides.
    panel.resize(300, 90);
    panel.show();
    EXPECT_EQ(panel.Rectangle1()->geometry(), QRect(0, 0, 300, 90));
    // An inset of 6 on each side: 300 - 12 = 288 wide and 90 - 12 = 78 high.
    EXPECT_EQ(panel.pathtext()->geometry(), QRect(6, 6, 288, 78));
    EXPECT_EQ(panel.file(), QString());
    panel.SetFile(folder);
    EXPECT_EQ(panel.file(), folder);
    EXPECT_EQ(panel.pathtext()->text(), folder);
    UiTest::Picture(panel, QStringLiteral("FilePathContainer"));
    panel.SetFile(QString());
    EXPECT_EQ(panel.file(), QString());
    EXPECT_EQ(panel.pathtext()->text(), QString());

    QSignalSpy dropped(&panel, &FilePathContainer::HandleFileDrop);
    // Before init the panel takes nothing.
    EXPECT_FALSE(dropOn(panel, {folder}));
    panel.init(QStringLiteral("folder"));
    EXPECT_FALSE(dropOn(panel, {}, QStringLiteral("just text")));
    EXPECT_FALSE(dropOn(panel, {textFile}));
    // One fitting item is enough for a mixed drop to be accepted. It gives a single signal, with
    // the folder's path, and the text file goes unreported.
    EXPECT_TRUE(dropOn(panel, {folder, textFile}));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString(), folder);
    // The owner decides: nothing is shown until it calls SetFile.
    EXPECT_EQ(panel.file(), QString());

    // A second init replaces the type: the folder taken a moment ago is now refused and adds no
    // signal, so the count ends at 2.
    panel.init(QStringLiteral("Text"));
    EXPECT_TRUE(dropOn(panel, {textFile}));
    EXPECT_FALSE(dropOn(panel, {folder}));
    EXPECT_EQ(dropped.count(), 2);
}

TEST(FontAndSizeCC, InitChoosesFontAndSize)
{
    FontAndSizeCC panel;
    QSignalSpy fontChanges(&panel, &FontAndSizeCC::FontChange);
    QSignalSpy sizeChanges(&panel, &FontAndSizeCC::SizeChange);
    // Size 0 and an empty list leave the choice to the panel: fourteen sizes of its own, with 13
    // chosen. SizeChange is already emitted inside init, so a listener connected earlier hears it,
    // while the system font emits no FontChange.
    panel.init(QStringLiteral("System"), 0, QString());
    EXPECT_EQ(panel.FontMenu()->currentText(), FontAndSizeCC::SystemFontName());
    EXPECT_EQ(panel.SizeMenu()->count(), 14);
    EXPECT_EQ(panel.SizeMenu()->currentText(), QStringLiteral("13"));
    EXPECT_EQ(fontChanges.count(), 0);
    EXPECT_EQ(sizeChanges.count(), 1);

    const QString fieldSizes = QStringLiteral("9,10,11,12,13,14,15,16,18,20");
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // 24 is not in this list, which ends at 20, so the first entry, 9, is chosen and not the
    // nearest one.
    panel.init(families.constLast(), 24, fieldSizes);
    EXPECT_EQ(panel.FontMenu()->currentText(), families.constLast());
    EXPECT_EQ(panel.SizeMenu()->count(), 10);
    EXPECT_EQ(panel.SizeMenu()->currentText(), QStringLiteral("9"));
    // An unknown family falls back to the first font entry. The seven added sizes make 10 + 7 =
    // 17, and this time the asked size, 36, is among them.
    panel.init(QStringLiteral("No Such Font Here"), 36, fieldSizes + QStringLiteral(",24,26,28,30,32,34,36"));
    EXPECT_EQ(panel.FontMenu()->currentIndex(), 0);
    EXPECT_EQ(panel.SizeMenu()->count(), 17);
    EXPECT_EQ(panel.SizeMenu()->currentText(), QStringLiteral("36"));

    // Forget what the init calls emitted, so the counts below come from the menu changes alone.
    fontChanges.clear();
    sizeChanges.clear();
    panel.FontMenu()->setCurrentIndex(panel.FontMenu()->count() - 1);
    ASSERT_EQ(fontChanges.count(), 1);
    EXPECT_EQ(fontChanges.at(0).at(0).toString(), panel.FontMenu()->currentText());
    // Index 2 is the third size, "11"; the signal carries the entry's text and not its index.
    panel.SizeMenu()->setCurrentIndex(2);
    ASSERT_EQ(sizeChanges.count(), 1);
    EXPECT_EQ(sizeChanges.at(0).at(0).toString(), QStringLiteral("11"));
    UiTest::Picture(panel, QStringLiteral("FontAndSizeCC"));
}
