// Every dialog and preference page, as the program shows it: each button,
// check box, radio button and caption of a field carries an Alt letter, no
// two controls shown together (nor a control and a menu title) share one,
// and the letter works: pressed, it reaches its control. The letters are
// read as Qt reads them (QKeySequence::mnemonic).
#include "windows/ShownWindows.h"

#include "analysis/AnalysisReportSetupDlg.h"
#include "core/StringUtils.h"
#include "data/DataEntry.h"
#include "entries/DataViewWin.h"
#include "entries/EntryEditDlg.h"
#include "invoices/InvoicePrintDlg.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjectChooserWin.h"
#include "preferences/PrefsPage.h"
#include "preferences/PrefsWin.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/ImportWin.h"
#include "transfer/ListImportOptionsDlg.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/WindowHabits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

QString plainCaption(const QString& caption) { return StringUtils::FromMenuText(caption); }

// A control that can carry a letter, as the user meets it, and its caption.
struct Captioned {
    QWidget* control;
    QString caption;
};

// The captioned controls of the window shown now: buttons other than tool
// buttons, checkable groups, and captions (ending in ":") of a field.
std::vector<Captioned> captionedControls(QWidget* window, QStringList& faults)
{
    std::vector<Captioned> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() != window || !child->isVisibleTo(window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            if (!qobject_cast<QToolButton*>(button) && !button->text().isEmpty())
                found.push_back({button, button->text()});
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            if (group->isCheckable())
                found.push_back({group, group->title()});
        } else if (auto* label = qobject_cast<QLabel*>(child)) {
            if (label->buddy()) {
                found.push_back({label, label->text()});
            } else if (plainCaption(label->text()).trimmed().endsWith(QLatin1Char(':'))) {
                // A caption of a field in a form row reaches its field.
                auto* form = qobject_cast<QFormLayout*>(label->parentWidget() ? label->parentWidget()->layout() : nullptr);
                int row = -1;
                QFormLayout::ItemRole role{};
                if (form && form->indexOf(label) >= 0) {
                    form->getItemPosition(form->indexOf(label), &row, &role);
                    QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
                    if (role == QFormLayout::LabelRole && field && field->widget()
                        && (field->widget()->focusPolicy() & Qt::TabFocus))
                        faults << plainCaption(label->text()) + QStringLiteral(": a caption that reaches no field");
                }
            }
        }
    }
    return found;
}

// What is wrong with the letters of the window as shown now.
QStringList letterFaults(QWidget* window)
{
    QStringList faults;
    QHash<QKeySequence, QString> letters;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (const QAction* title : bar->actions()) {
            const QKeySequence letter = QKeySequence::mnemonic(title->text());
            if (!letter.isEmpty())
                letters.insert(letter, QStringLiteral("the menu ") + plainCaption(title->text()));
        }
    }
    const std::vector<Captioned> controls = captionedControls(window, faults);
    std::vector<Captioned> unlettered;
    for (const Captioned& c : controls) {
        // A caption without a letter or digit ("+", "<<") can take none.
        if (std::none_of(c.caption.cbegin(), c.caption.cend(), [](QChar ch) { return ch.isLetterOrNumber(); }))
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(c.caption);
        if (letter.isEmpty())
            unlettered.push_back(c);
        else if (letters.contains(letter))
            faults << plainCaption(c.caption) + QStringLiteral(": its letter is also the letter of ") + letters.value(letter);
        else
            letters.insert(letter, plainCaption(c.caption));
    }
    // Without a letter only when every letter of its caption is another's.
    for (const Captioned& c : unlettered) {
        for (const QChar ch : plainCaption(c.caption)) {
            if (ch.isLetterOrNumber() && !letters.contains(QKeySequence::mnemonic(QStringLiteral("&") + ch))) {
                faults << plainCaption(c.caption) + QStringLiteral(": no Alt letter, though ") + ch +
                              QStringLiteral(" is free");
                break;
            }
        }
    }
    if (!faults.isEmpty()) {
        QStringList all;
        for (const Captioned& c : controls)
            all << c.caption;
        faults << QStringLiteral("(shown: ") + all.join(QStringLiteral(" | ")) + QLatin1Char(')');
    }
    return faults;
}

class ControlLettersTest : public ShownWindowsTest {};

} // namespace

TEST_F(ControlLettersTest, EveryDialogGivesEachControlALetterOfItsOwn)
{
    for (const ShownWindow& row : shownWindows()) {
        SCOPED_TRACE(row.name);
        QPointer<QWidget> window = showWindow(*this, row);
        ASSERT_TRUE(window);
        const QStringList faults = letterFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        putAway(window);
    }
}

TEST_F(ControlLettersTest, EachExportPanelAndEachPreferencePageHasItsOwnLetters)
{
    DataExportOptionsDlg dialog;
    dialog.show();
    auto* type = dialog.findChild<QComboBox*>(QStringLiteral("SaveAsPM"));
    ASSERT_NE(type, nullptr);
    for (int panel = 0; panel < type->count(); ++panel) {
        SCOPED_TRACE(type->itemText(panel).toStdString());
        type->setCurrentIndex(panel);
        settle();
        const QStringList faults = letterFaults(&dialog);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    dialog.close();

    PrefsWin::ShowPrefs();
    QPointer<PrefsWin> prefs = PrefsWin::Existing();
    ASSERT_TRUE(prefs);
    QCoreApplication::processEvents();
    for (int page = 1; page <= 20; ++page) {
        prefs->ShowPage(page);
        settle();
        SCOPED_TRACE(prefs->list()->currentItem() ? prefs->list()->currentItem()->text().toStdString() : "?");
        const QStringList faults = letterFaults(prefs);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    prefs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ControlLettersTest, ALetterPressedReachesItsControl)
{
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    DataExportOptionsDlg dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    auto* headings = dialog.findChild<QCheckBox*>();
    ASSERT_NE(headings, nullptr);
    const QKeySequence boxLetter = QKeySequence::mnemonic(headings->text());
    ASSERT_FALSE(boxLetter.isEmpty()) << headings->text().toStdString();
    const bool was = headings->isChecked();
    QTest::keySequence(dialog.windowHandle(), boxLetter);
    // The box is clicked as a button shows a press: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return headings->isChecked() != was; }, 2000)) << "the check box turns over";

    // A caption's letter takes the focus to its field.
    QLabel* caption = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (plainCaption(label->text()) == QLatin1String("Text encoding:"))
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->buddy(), nullptr);
    QTest::keySequence(dialog.windowHandle(), QKeySequence::mnemonic(caption->text()));
    EXPECT_EQ(QApplication::focusWidget(), caption->buddy());
    dialog.close();
}
