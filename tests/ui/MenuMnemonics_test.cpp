// The Alt letters of menu captions: reading them, adding a free one, and
// giving every item of a menu one of its own.
#include "ui/MenuMnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QSet<QChar> letters(const char* taken)
{
    QSet<QChar> set;
    for (const QChar c : QString::fromLatin1(taken))
        set.insert(c);
    return set;
}

} // namespace

TEST(MenuMnemonics, ALetterIsAddedBeforeTheFirstFreeWordStartElseTheFirstFreeCharacter)
{
    // Word starts are tried from left to right before any other character. With "cif" taken,
    // "Close Invoice File" has no word start left, so the search goes back to the first word and
    // marks its second character, "l".
    const struct {
        const char* caption;
        const char* taken;
        const char* result;
    } cases[] = {
        {"Close", "", "&Close"},
        {"Close Invoice File", "c", "Close &Invoice File"},
        {"Close Invoice File", "cif", "C&lose Invoice File"},
        {"Copy", "c", "C&opy"},
        {"Page Setup...", "ps", "P&age Setup..."},
        {"View/Edit Lists", "v", "View/&Edit Lists"},     // "/" begins a word
        {"Font/Size...", "fs", "F&ont/Size..."},
        {"1/3", "1", "1/&3"},
        {"Fees && Costs", "f", "Fees && &Costs"},          // a shown "&" is no letter
        {"&&", "", "&&"},                                 // nothing to mark
        {"...", "", "..."},
        {"Cut", "cut", "Cut"},                            // no free letter
        {"Cu&t", "", "Cu&t"},                             // already marked
        {"", "", ""},
        {"Éditer", "", "&Éditer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuMnemonics::WithLetter(QString::fromUtf8(c.caption), letters(c.taken)),
                  QString::fromUtf8(c.result))
            << c.caption << " / " << c.taken;
}

TEST(MenuMnemonics, TheMarkedLetterIsReadAndTakenOutAsQtReadsIt)
{
    for (const char* caption : {"&File", "Cu&t", "Fees && &Costs", "Fees && Costs", "&&", "A&", "", "Pre&ferences",
                                "&Éditer"}) {
        const QString text = QString::fromUtf8(caption);
        const QChar letter = MenuMnemonics::Letter(text);
        // Qt's own parser is the yardstick. QKeySequence::mnemonic gives Alt plus the capital
        // letter, or an empty sequence where nothing is marked, as in "&&" or "A&", and a null
        // QChar from Letter has to match that empty sequence.
        EXPECT_EQ(letter.isNull() ? QKeySequence() : QKeySequence(QStringLiteral("Alt+") + letter.toUpper()),
                  QKeySequence::mnemonic(text))
            << caption;
        const QString bare = MenuMnemonics::WithoutLetter(text);
        // A doubled "&" has to survive the removal. If "&&" were cut down to "&", the text could
        // gain a mark it did not have, and a second pass would change it again.
        EXPECT_TRUE(QKeySequence::mnemonic(bare).isEmpty()) << caption;
        EXPECT_EQ(MenuMnemonics::WithoutLetter(bare), bare) << caption;
    }
    EXPECT_EQ(MenuMnemonics::WithoutLetter(QStringLiteral("Fees && &Costs")), QStringLiteral("Fees && Costs"));
}

TEST(MenuMnemonics, EveryItemOfAMenuAndItsSubmenusGetsALetterOfItsOwn)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Cu&t"));
    menu.addAction(QStringLiteral("Copy"));
    menu.addAction(QStringLiteral("&Clear")); // the letter is taken later in the menu: it stays
    menu.addAction(QStringLiteral("Ne&xt"));
    menu.addAction(QStringLiteral("Next &Page"));
    menu.addAction(QStringLiteral("Nex&t")); // "t" held by Cut before it: it gets another
    menu.addSeparator();
    QMenu* sub = menu.addMenu(QStringLiteral("Background"));
    sub->addAction(QStringLiteral("Plain"));
    sub->addAction(QStringLiteral("Pl&ain"));
    // Marks already in the captions are settled before free letters are handed out. Copy therefore
    // cannot have "c", which Clear holds further down, and becomes "C&opy". Of two items with the
    // same mark the earlier keeps it, so "Nex&t" loses its "t" to Cut and takes "n".
    MenuMnemonics::Assign(&menu);

    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    // The separator is an action too, which is why an empty text stands before Background.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Cu&t"), QStringLiteral("C&opy"), QStringLiteral("&Clear"), QStringLiteral("Ne&xt"), QStringLiteral("Next &Page"), QStringLiteral("&Next"), QStringLiteral(""), QStringLiteral("&Background")}));
    // A submenu has its own set of letters: Plain gets "p" although "Next &Page" holds it in the
    // parent menu.
    EXPECT_EQ(sub->actions().at(0)->text(), QStringLiteral("&Plain"));
    EXPECT_EQ(sub->actions().at(1)->text(), QStringLiteral("Pl&ain"));
}

TEST(MenuMnemonics, AKeptBarMarksItemsRenamedOrAddedBeforeTheirMenuShows)
{
    QWidget window;
    QMenuBar bar(&window);
    QMenu* report = bar.addMenu(QStringLiteral("Report"));
    QMenu* help = bar.addMenu(QStringLiteral("Reveal"));
    report->addAction(QStringLiteral("Edit Layout"));
    help->addAction(QStringLiteral("About"));
    MenuMnemonics::Keep(&bar);
    EXPECT_EQ(bar.actions().at(0)->text(), QStringLiteral("&Report"));
    EXPECT_EQ(bar.actions().at(1)->text(), QStringLiteral("R&eveal"));
    EXPECT_EQ(report->actions().at(0)->text(), QStringLiteral("&Edit Layout"));

    // The new text comes without a mark, and the added item has none either. Emitting aboutToShow
    // stands for opening the menu, which is when the marks are renewed. Exit takes "e", so "Export
    // Report" falls to its second word start, "r"; the bar's own "&Report" does not compete with
    // it.
    report->actions().at(0)->setText(QStringLiteral("Exit Layout"));
    report->addAction(QStringLiteral("Export Report"));
    emit report->aboutToShow();
    EXPECT_EQ(report->actions().at(0)->text(), QStringLiteral("&Exit Layout"));
    EXPECT_EQ(report->actions().at(1)->text(), QStringLiteral("Export &Report"));
}
