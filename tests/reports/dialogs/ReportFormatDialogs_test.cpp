// What the report font and layout options dialogs and the header-art scale
// sheet share: their help buttons, the place they keep, the refused key and
// failures reported through the error trail.
#include "reports/window/ReportWinTestFixture.h"

#include "core/ErrorHandler.h"
#include "core/HoursAndMoney.h"
#include "reports/dialogs/ReportFontWin.h"
#include "reports/dialogs/ReportLayoutPrefs.h"
#include "reports/window/LogoDlogSheet.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <stdexcept>

namespace {

// A prompter whose beep and alerts fail, as a broken part under a dialog
// would.
class FailingPrompter final : public Prompter {
public:
    void Beep() override { throw std::runtime_error("beep failed"); }
    void Alert(const QString&) override { throw std::runtime_error("alert failed"); }
    void HelpAlert(const QString&, const QString&, const QString&) override { throw std::runtime_error("alert"); }
    bool NoWarnAgainAlert(const QString&, int, const QString&) override { throw std::runtime_error("alert"); }
    int Confirm(const QString&, const QString&, bool) override { return 0; }
    bool MessageConfirm(const QString&, const QString&, QObject*) override { return false; }
    bool RealConfirm(const QString&) override { return false; }
    int SaveConfirm(const QString&, const QString&, QObject*, const QString&) override { return kCancel; }
    QString Ask(const PromptRequest&) override { return {}; }
    void ShowStatus(const QString&) override {}
    void CloseStatus() override {}
};

class ReportFormatDialogsTest : public ReportWinTest {
protected:
    ReportWinController& Controller()
    {
        if (!window) {
            AddEntries(6);
            window = Open(ReportType::MultiProject);
            EXPECT_NE(window, nullptr);
            window->SetEditMode(true);
        }
        return window->Controller();
    }

    // The font dialog and the layout options dialog of the window, each
    // with its help button and its Cancel button.
    struct Dialog {
        const char* what;
        std::function<std::unique_ptr<QDialog>(ReportWinController&)> make;
        std::function<ShowHelpBtn*(QDialog&)> help;
        std::function<QPushButton*(QDialog&)> cancel;
        const char* topic;
    };
    static std::vector<Dialog> Dialogs()
    {
        return {
            {"font", [](ReportWinController& c) { return std::make_unique<ReportFontWin>(c); },
             [](QDialog& d) { return static_cast<ReportFontWin&>(d).HelpBtn(); },
             [](QDialog& d) { return static_cast<ReportFontWin&>(d).CancelBtn(); }, "How to change report fonts"},
            {"layout options", [](ReportWinController& c) { return std::make_unique<ReportLayoutPrefs>(c); },
             [](QDialog& d) { return static_cast<ReportLayoutPrefs&>(d).HelpBtn(); },
             [](QDialog& d) { return static_cast<ReportLayoutPrefs&>(d).CancelBtn(); },
             "Separating the report header and body"},
        };
    }

    // The failure texts shown while the steps ran with a prompter that fails.
    static QStringList FailuresOf(const std::function<void()>& steps)
    {
        QStringList shown;
        Globals::ErrorPresenter presenter = Globals::SetErrorPresenter([&](const QString& text) { shown << text; });
        std::unique_ptr<Prompter> kept = Globals::SetPrompter(std::make_unique<FailingPrompter>());
        steps();
        Globals::SetPrompter(std::move(kept));
        Globals::SetErrorPresenter(std::move(presenter));
        return shown;
    }

    ReportWin* window = nullptr;
};

} // namespace

TEST_F(ReportFormatDialogsTest, EachHelpButtonOpensItsDialogsTopic)
{
    HelpLink::SetTopicLookup([](const QString& topic) { return QStringLiteral("id:") + topic; });
    QStringList opened;
    HelpLink::SetOpener([&](const QString& id, const QString&, const QString&) { opened << id; });
    for (const Dialog& d : Dialogs()) {
        SCOPED_TRACE(d.what);
        opened.clear();
        std::unique_ptr<QDialog> dialog = d.make(Controller());
        dialog->open();
        ShowHelpBtn* help = d.help(*dialog);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        QTest::mouseClick(help, Qt::LeftButton);
        EXPECT_EQ(opened, QStringList{QStringLiteral("id:") + QLatin1String(d.topic)});
        d.cancel(*dialog)->click();
    }
    HelpLink::SetOpener({});
    HelpLink::SetTopicLookup({});
}

TEST_F(ReportFormatDialogsTest, EachDialogOpensWhereItWasLastClosedAndKeepsItsNewPlace)
{
    const QRect screen = WindowPlacement::CurrentScreens().value(0).available;
    ASSERT_GT(screen.width(), 500);
    for (const Dialog& d : Dialogs()) {
        SCOPED_TRACE(d.what);
        // A place never kept becomes the first place, kept so.
        Prefs::ShortPrefs(Prefs::kFontWinLeft) = 0;
        Prefs::ShortPrefs(Prefs::kFontWinTop) = 0;
        {
            std::unique_ptr<QDialog> dialog = d.make(Controller());
            dialog->open();
            QApplication::processEvents();
            EXPECT_EQ(WindowPlacement::KeptPlace(*dialog), QPoint(100, 100));
            EXPECT_EQ(Prefs::ShortPrefs(Prefs::kFontWinLeft), 100);
            EXPECT_EQ(Prefs::ShortPrefs(Prefs::kFontWinTop), 100);
            d.cancel(*dialog)->click();
        }

        Prefs::ShortPrefs(Prefs::kFontWinLeft) = screen.left() + 140;
        Prefs::ShortPrefs(Prefs::kFontWinTop) = screen.top() + 90;
        std::unique_ptr<QDialog> dialog = d.make(Controller());
        dialog->open();
        QApplication::processEvents();
        EXPECT_EQ(WindowPlacement::KeptPlace(*dialog), QPoint(screen.left() + 140, screen.top() + 90));
        // Moved by the user, the dialog is found there the next time.
        dialog->move(dialog->pos() + QPoint(30, 20));
        QApplication::processEvents();
        d.cancel(*dialog)->click();
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kFontWinLeft), screen.left() + 170);
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kFontWinTop), screen.top() + 110);
    }
}

TEST_F(ReportFormatDialogsTest, TheLayoutOptionsTellTheirArrowsAndRefuseANonDigitWithABeep)
{
    ReportLayoutPrefs dialog(Controller());
    dialog.open();
    const QString term = Globals::ProjStr(0);
    EXPECT_EQ(dialog.OffsetArrow(0, true)->toolTip(), QStringLiteral("Change \u201Cfirst offset\u201D value"));
    EXPECT_EQ(dialog.OffsetArrow(0, false)->toolTip(), dialog.OffsetArrow(0, true)->toolTip());
    EXPECT_EQ(dialog.OffsetArrow(1, true)->toolTip(), QStringLiteral("Change \u201Cinter-%1\u201D offset").arg(term));
    EXPECT_EQ(dialog.OffsetArrow(1, false)->toolTip(), dialog.OffsetArrow(1, true)->toolTip());

    const struct {
        const char* typed;
        const char* text;
        int beeps;
    } cases[] = {
        {"25", "25", 0},
        {"2x5", "25", 1},
        {"-1.", "1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (int field = 0; field < 2; ++field) {
            dialog.OffsetEF(field)->clear();
            const int before = prompter->Beeps();
            QTest::keyClicks(dialog.OffsetEF(field), QLatin1String(c.typed));
            EXPECT_EQ(dialog.OffsetEF(field)->text(), QLatin1String(c.text));
            EXPECT_EQ(prompter->Beeps() - before, c.beeps);
        }
    }
    // Backspace still edits the field, without a beep.
    dialog.OffsetEF(0)->clear();
    QTest::keyClicks(dialog.OffsetEF(0), QStringLiteral("12"));
    const int before = prompter->Beeps();
    QTest::keyClick(dialog.OffsetEF(0), Qt::Key_Backspace);
    EXPECT_EQ(dialog.OffsetEF(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(prompter->Beeps(), before);
    dialog.CancelBtn()->click();
}

TEST_F(ReportFormatDialogsTest, AFailureInsideADialogGoesThroughTheErrorTrail)
{
    ReportWinController& controller = Controller();
    controller.Report()->Page.ColumnTextLeading = 1;

    const struct {
        const char* what;
        const char* label;
        std::function<void()> steps;
    } cases[] = {
        {"font dialog's down arrow at the smallest spacing", "ReportFontWin.Arrows.Down",
         [&] {
             ReportFontWin dialog(controller);
             dialog.open();
             dialog.DownArrow()->click();
             dialog.CancelBtn()->click();
         }},
        {"layout options' OK with an offset out of range", "ReportLayoutPrefs.btns.HandleOKPress",
         [&] {
             ReportLayoutPrefs dialog(controller);
             dialog.open();
             dialog.OffsetEF(0)->setText(QStringLiteral("31"));
             dialog.OKBtn()->click();
             dialog.CancelBtn()->click();
         }},
        {"layout options' refused key", "ReportLayoutPrefs.OffsetEF.KeyDown",
         [&] {
             ReportLayoutPrefs dialog(controller);
             dialog.open();
             QTest::keyClick(dialog.OffsetEF(1), Qt::Key_A);
             dialog.CancelBtn()->click();
         }},
        {"header-art scale sheet's refused key", "LogoDlogSheet.ef.KeyDown",
         [&] {
             LogoDlogSheet sheet(100);
             sheet.open();
             QTest::keyClick(sheet.PercentField(), Qt::Key_A);
             sheet.Buttons()->button(QDialogButtonBox::Cancel)->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        EXPECT_NO_THROW(shown = FailuresOf(c.steps));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(QLatin1String(c.label))) << shown.first().toStdString();
    }
}
