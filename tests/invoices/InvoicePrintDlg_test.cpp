/*
 * Tests the sheet that prints the list of invoices, first through InvoicePrintDlgLogic alone and
 * then through the widgets of InvoicePrintDlg. Opening the sheet sets up a new report in
 * modReport's registry, fills the dates from the invoice file and picks the remembered template.
 * OK reads both dates and prints or previews, while Cancel drops the report. Many checks therefore
 * follow a report's id and ask whether modReport::Find still knows it. Preferences carry choices
 * from one opening to the next, so they are set before OpenSheet.
 */
#include "invoices/InvoicePrintDlg.h"

#include "InvoiceReportFixture.h"
#include "core/SupportFolders.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class InvoicePrintDlgTest : public InvoiceReportFixture {
protected:
    // Runs before the base fixture is taken down, so the sheet goes while what it uses still
    // exists. Cancel comes first, because a list not yet handed over would otherwise stay in the
    // registry. Tests that never open a sheet leave the pointer null and skip this.
    ~InvoicePrintDlgTest() override
    {
        if (InvoicePrintDlg* sheet = openSheet) {
            sheet->Logic().Cancel();
            delete sheet;
        }
    }

    InvoicePrintDlg& OpenSheet()
    {
        openSheet = InvoicePrintDlg::Instance();
        // init does the work of an opening, and it runs on every call, so a test may open the
        // sheet again after closing it.
        openSheet->init();
        return *openSheet;
    }

    // A template file of the type, named name + ".xml", written by a list
    // (or another report) of that type.
    static QString WriteTemplate(const QString& name, ReportType type)
    {
        const QString folder = Globals::GetReportTemplateFolder();
        // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
        // return void.
        EXPECT_TRUE(QDir().mkpath(folder));
        InvoiceReport layout(modReport::NewReportID());
        layout.MakeInvoiceReportColumnAndFieldStrings();
        // The type saved in the file decides whether the pop-up offers it: ProjectTotals is
        // listed, Client is passed over.
        layout.RType = type;
        const QString file = QDir(folder).filePath(name + QStringLiteral(".xml"));
        EXPECT_TRUE(layout.SaveReportTemplate(file));
        return file;
    }

    static void Focus(QWidget* field, QEvent::Type type)
    {
        // Sends the event straight to the field, so the sheet's reaction does not depend on the
        // test window being active. The handler has run by the time sendEvent returns.
        QFocusEvent event(type, Qt::OtherFocusReason);
        QApplication::sendEvent(field, &event);
    }

    // Gives a day number the same text as the sheet's fields, so that expectations hold whatever
    // the short date format is.
    static QString Short(int day) { return Utilities::ShortDateText(Utilities::DateFromInteger(day)); }

    InvoicePrintDlg* openSheet = nullptr;
};

TEST_F(InvoicePrintDlgTest, TheProposedDatesAreTheFilesFirstAndLastOrNothing)
{
    // An empty invoice file proposes nothing, and OK stays off.
    auto dates = InvoicePrintDlgLogic::ProposedDates();
    EXPECT_TRUE(dates.from.isEmpty() && dates.to.isEmpty());
    EXPECT_FALSE(InvoicePrintDlgLogic::OKEnabled(dates.from, dates.to));

    // Added out of date order, with the earliest second, so taking the first and last row as
    // stored would give the wrong period.
    AddInvoice(1, 39110, QStringLiteral("b"), 1);
    AddInvoice(2, 39100, QStringLiteral("a"), 1);
    AddInvoice(3, 39120, QStringLiteral("c"), 1);
    dates = InvoicePrintDlgLogic::ProposedDates();
    EXPECT_EQ(dates.from, Short(39100));
    EXPECT_EQ(dates.to, Short(39120));
    EXPECT_TRUE(InvoicePrintDlgLogic::OKEnabled(dates.from, dates.to));

    // A query that fails proposes nothing, without a failure report.
    ASSERT_TRUE(invoices->Execute(QStringLiteral("ALTER TABLE InvoiceTable RENAME COLUMN in_Date TO x")));
    dates = InvoicePrintDlgLogic::ProposedDates();
    EXPECT_TRUE(dates.from.isEmpty() && dates.to.isEmpty());
    EXPECT_TRUE(prompter->Messages().isEmpty());

    // No invoice file open: nothing.
    DBOps::CloseInvoiceBase();
    dates = InvoicePrintDlgLogic::ProposedDates();
    EXPECT_TRUE(dates.from.isEmpty() && dates.to.isEmpty());
}

TEST_F(InvoicePrintDlgTest, StepsAndTheCalendarReadTheFieldsDate)
{
    struct Case {
        QString text;
        int days;
        QDate expected; // null: the field stays
    };
    // The steps cross the end of a month, the end of a year and a leap day: one day before
    // 3/1/2024 is 2/29/2024. Empty or unreadable text gives no date at all.
    const Case cases[] = {
        {QStringLiteral("3/31/2024"), 1, QDate(2024, 4, 1)},  {QStringLiteral("12/31/2024"), 1, QDate(2025, 1, 1)},
        {QStringLiteral("3/1/2024"), -1, QDate(2024, 2, 29)}, {QStringLiteral("1/1/2024"), -1, QDate(2023, 12, 31)},
        {QString(), 1, QDate()},                              {QStringLiteral("soon"), -1, QDate()},
    };
    // A step that yields nothing becomes a null QDate here, which equals the null date in the
    // table.
    for (const Case& c : cases)
        EXPECT_EQ(InvoicePrintDlgLogic::StepDate(c.text, c.days).value_or(QDate()), c.expected) << c.text.toStdString();

    // Today is passed in, so the fallback for unreadable text can be checked against a fixed day.
    const QDate today(2026, 12, 18);
    EXPECT_EQ(InvoicePrintDlgLogic::CalendarStart(QStringLiteral("2/29/2024"), today), QDate(2024, 2, 29));
    EXPECT_EQ(InvoicePrintDlgLogic::CalendarStart(QStringLiteral("never"), today), today);

    // Both conditions have to hold: a true flag without text, or text without the flag, leaves the
    // step off.
    EXPECT_TRUE(InvoicePrintDlgLogic::StepEnabled(true, QStringLiteral("1/1/2024")));
    EXPECT_FALSE(InvoicePrintDlgLogic::StepEnabled(true, QString()));
    EXPECT_FALSE(InvoicePrintDlgLogic::StepEnabled(false, QStringLiteral("1/1/2024")));
}

TEST_F(InvoicePrintDlgTest, ThePeriodIsReadFromDateFirstAndMayRunBackwards)
{
    struct Case {
        QString from;
        QString to;
        QString told; // empty: read
    };
    // A period from 1/5 back to 1/4 is accepted and returned as typed, not swapped. When both
    // texts are bad only the start date is reported, as reading stops at the first failure.
    const Case cases[] = {
        {QStringLiteral("1/5/2024"), QStringLiteral("1/4/2024"), QString()},
        {QStringLiteral("bad"), QStringLiteral("1/4/2024"), InvoicePrintDlgLogic::StartDateMessage()},
        {QStringLiteral("1/5/2024"), QStringLiteral("bad"), InvoicePrintDlgLogic::EndDateMessage()},
        {QStringLiteral("bad"), QStringLiteral("bad"), InvoicePrintDlgLogic::StartDateMessage()},
    };
    for (const Case& c : cases) {
        // Messages pile up over the cases, so each case compares with the count it started from.
        const qsizetype told = prompter->Messages().size();
        const auto period = InvoicePrintDlgLogic::ReadPeriod(c.from, c.to);
        EXPECT_EQ(period.has_value(), c.told.isEmpty());
        if (c.told.isEmpty()) {
            EXPECT_EQ(prompter->Messages().size(), told);
            EXPECT_EQ(period->first, Utilities::DateInteger(QDate(2024, 1, 5)));
            EXPECT_EQ(period->second, Utilities::DateInteger(QDate(2024, 1, 4)));
        } else {
            ASSERT_EQ(prompter->Messages().size(), told + 1);
            EXPECT_EQ(prompter->Messages().last(), c.told);
        }
    }
}

TEST_F(InvoicePrintDlgTest, TheSheetsListLeavesTheRegistryUnlessItsPreviewShowsIt)
{
    AddInvoice(1, 39100, QStringLiteral("Only"), 50);
    InvoicePrintDlgLogic logic;
    // Only the id is kept, because the next NewReport drops this report and a reference to it
    // could no longer be used.
    const int first = logic.NewReport().ReportID;
    // A new set-up drops the one never handed over.
    const int second = logic.NewReport().ReportID;
    EXPECT_FALSE(modReport::Find(first));
    EXPECT_TRUE(modReport::Find(second));
    logic.Cancel();
    EXPECT_FALSE(modReport::Find(second));
    EXPECT_EQ(logic.Report(), nullptr);

    // Printed: gone. Previewed: filed for its window, and a new set-up
    // leaves it there.
    const int printed = logic.NewReport().ReportID;
    // A period of one day, the invoice's own. The false asks for printing without a preview, after
    // which nothing needs the list any more.
    logic.Print({39100, 39100}, false);
    EXPECT_FALSE(modReport::Find(printed));
    EXPECT_FALSE(presenter->shown);
    const int previewed = logic.NewReport().ReportID;
    logic.Print({39100, 39100}, true);
    EXPECT_TRUE(presenter->shown);
    // The registry hands out reports by their base type, so the cast also proves that the list
    // itself was filed and not some other report.
    const auto shown = std::dynamic_pointer_cast<InvoiceReport>(modReport::Find(previewed));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->RType, InvoiceReport::kReportType);
    EXPECT_EQ(shown->FirstDate, 39100);
    const int next = logic.NewReport().ReportID;
    EXPECT_TRUE(modReport::Find(previewed));
    // Cancel concerns only the set-up still pending. The previewed list was handed over and is no
    // longer the logic's to drop.
    logic.Cancel();
    EXPECT_FALSE(modReport::Find(next));
    // No real window closes here to release the previewed list, so the test takes it out of the
    // registry itself.
    modReport::RemoveReportDictEntry(previewed);
}

TEST_F(InvoicePrintDlgTest, ThePopUpOffersInvoiceListTemplatesByRole)
{
    InvoicePrintDlgLogic logic;
    logic.NewReport();
    logic.ScanTemplates();
    // Without template files there is only "Default", with neither a separator nor a delete item.
    ASSERT_EQ(logic.TemplateItems().size(), 1);
    EXPECT_EQ(logic.TemplateItems().first().text, QStringLiteral("Default"));

    const QString monthly = WriteTemplate(QStringLiteral("Monthly"), ReportType::ProjectTotals);
    const QString deleteNamed = WriteTemplate(QStringLiteral("Delete Template"), ReportType::ProjectTotals);
    WriteTemplate(QStringLiteral("An invoice"), ReportType::Client);
    logic.ScanTemplates();
    using Role = InvoicePrintDlgLogic::ItemRole;
    const QList<InvoicePrintDlgLogic::TemplateItem> items = logic.TemplateItems();
    // Three files were written but only two are of the list's type. With "Default", the separator
    // and the delete item that makes five.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.at(0).role, Role::Default);
    // Templates are sorted by name: "Delete Template" was written after "Monthly" but stands
    // before it.
    EXPECT_EQ(items.at(1).text, QStringLiteral("Delete Template"));
    EXPECT_EQ(items.at(1).role, Role::Template);
    EXPECT_EQ(items.at(2).text, QStringLiteral("Monthly"));
    EXPECT_EQ(items.at(3).role, Role::Separator);
    EXPECT_EQ(items.at(4).role, Role::Delete);

    // A template named like the delete item is a template.
    EXPECT_FALSE(logic.ChooseTemplate(1, items.at(1)));
    EXPECT_EQ(logic.Report()->TemplateFile, deleteNamed);
    // The row is remembered as its position in the pop-up, where "Default" is 0.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow), 1);
    // One gone since the scan leaves the template as it was.
    ASSERT_TRUE(QFile::remove(monthly));
    EXPECT_FALSE(logic.ChooseTemplate(2, items.at(2)));
    EXPECT_EQ(logic.Report()->TemplateFile, deleteNamed);
    EXPECT_FALSE(logic.ChooseTemplate(0, items.at(0)));
    // An empty file name stands for the default layout.
    EXPECT_TRUE(logic.Report()->TemplateFile.isEmpty());
    EXPECT_TRUE(logic.ChooseTemplate(4, items.at(4)));

    // The remembered position, kept only while it names a template.
    struct Case {
        int remembered;
        int selected;
    };
    // "Monthly" is gone from the disk, but there was no new scan, so row 2 still names a template.
    // Row 3 is the separator, 5 lies past the end and -1 before the start, and all three fall back
    // to 0.
    for (const Case c : {Case{2, 2}, Case{3, 0}, Case{5, 0}, Case{-1, 0}}) {
        Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow) = c.remembered;
        EXPECT_EQ(logic.RememberedItem(), c.selected) << c.remembered;
        // For rows 3 and 5 the stored value is reset too, so the bad position is not met again at
        // the next opening.
        if (c.remembered > 2) {
            EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow), 0);
        }
    }
    logic.Cancel();
}

TEST_F(InvoicePrintDlgTest, TheSheetKeepsABadDateOpenAndPrintsAGoodOne)
{
    AddInvoice(1, 39100, QStringLiteral("First"), 50);
    AddInvoice(2, 39130, QStringLiteral("Second"), 25);
    Prefs::BoolPrefs(Prefs::kInvoiceListPreview) = true;
    Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden) = true;
    const QString monthly = WriteTemplate(QStringLiteral("Monthly"), ReportType::ProjectTotals);
    // Row 1 is "Monthly", the only template after "Default". Set before the sheet opens, since
    // opening is when it is read.
    Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow) = 1;

    InvoicePrintDlg& sheet = OpenSheet();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Print Invoices"));
    // First use: placed at 100, 100.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kInvoicePrintSheetLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kInvoicePrintSheetTop), 100);
    EXPECT_EQ(sheet.FromDateFld->text(), Short(39100));
    EXPECT_EQ(sheet.ToDateFld->text(), Short(39130));
    EXPECT_TRUE(sheet.cb->isChecked());
    EXPECT_TRUE(sheet.PreviewBtn->isChecked());
    // The remembered template is the list's although the pop-up was filled
    // quietly.
    EXPECT_EQ(sheet.TemplatePop->currentText(), QStringLiteral("Monthly"));
    // Checked apart from the pop-up's text, because showing the name does not by itself load the
    // template into the report.
    EXPECT_EQ(sheet.Logic().Report()->TemplateFile, monthly);
    const int id = sheet.Logic().ReportID();
    EXPECT_TRUE(modReport::Find(id));

    QPushButton* ok = sheet.btns->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());
    sheet.ToDateFld->clear();
    // OK follows the fields as they change: clearing one date is enough to turn it off.
    EXPECT_FALSE(ok->isEnabled());

    // "+" acts on the field focused with a date in it.
    Focus(sheet.FromDateFld, QEvent::FocusIn);
    EXPECT_TRUE(sheet.PlusBtn->isEnabled());
    QTest::mouseClick(sheet.PlusBtn, Qt::LeftButton);
    EXPECT_EQ(sheet.FromDateFld->text(), Short(39101));
    // The calendar's pick goes into the focused field.
    QDate started;
    // Replaces the calendar, which would wait for a user. It notes the day it was asked to start
    // on and always picks 39130.
    sheet.SetDatePicker([&](const QDate& start) {
        started = start;
        return Utilities::DateFromInteger(39130);
    });
    Focus(sheet.ToDateFld, QEvent::FocusIn);
    // The field has the focus but was cleared above, so there is no date to step from. The
    // calendar still works and starts at today.
    EXPECT_FALSE(sheet.PlusBtn->isEnabled());
    QTest::mouseClick(sheet.CalBtn, Qt::LeftButton);
    EXPECT_EQ(started, QDate::currentDate());
    EXPECT_EQ(sheet.ToDateFld->text(), Short(39130));
    // Once the focus is gone there is no target field, and the calendar button goes off with it.
    Focus(sheet.ToDateFld, QEvent::FocusOut);
    EXPECT_EQ(sheet.DateFld(), nullptr);
    EXPECT_FALSE(sheet.CalBtn->isEnabled());

    // A date that cannot be read: told, and the sheet stays with its list.
    sheet.FromDateFld->setText(QStringLiteral("someday"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(prompter->Messages().last(), InvoicePrintDlgLogic::StartDateMessage());
    EXPECT_TRUE(sheet.isVisible());
    // The same id is still registered, so the failed attempt neither printed the list nor replaced
    // it.
    EXPECT_TRUE(modReport::Find(id));
    EXPECT_EQ(presenter->opened, 0);

    sheet.FromDateFld->setText(Short(39100));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(presenter->opened, 1);
    EXPECT_TRUE(presenter->shown);
    const auto shown = modReport::Find(id);
    ASSERT_TRUE(shown);
    // The period from 39100 to 39130 includes both its end days, so both invoices are in the list.
    EXPECT_EQ(shown->ShownGroups().first()->DataArr().size(), 2);
    modReport::RemoveReportDictEntry(id);
}

TEST_F(InvoicePrintDlgTest, CancelAndReopeningLeaveNoListBehind)
{
    AddInvoice(1, 39100, QStringLiteral("First"), 50);
    // The fields need no attention here: the test follows only the ids of the lists and one check
    // box.
    InvoicePrintDlg& sheet = OpenSheet();
    const int first = sheet.Logic().ReportID();
    // Opening again (as after a sheet left hidden) drops the earlier list.
    sheet.init();
    EXPECT_FALSE(modReport::Find(first));
    const int second = sheet.Logic().ReportID();
    EXPECT_TRUE(modReport::Find(second));
    // Opening does not write "Include hidden" back.
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden));
    // The click stores the preference at once, without waiting for OK.
    QTest::mouseClick(sheet.cb, Qt::LeftButton);
    EXPECT_TRUE(sheet.cb->isChecked());
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden));
    QTest::mouseClick(sheet.btns->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(modReport::Find(second));
    EXPECT_EQ(presenter->opened, 0);
}

TEST_F(InvoicePrintDlgTest, TheSheetOpensWhereItStoodAndOnScreen)
{
    struct Case {
        QPoint kept;
        QPoint expected; // (-1, -1): anywhere on a screen
    };
    // A kept place of 0, 0 counts as never placed and becomes 100, 100. One on the screen is used
    // as it is, and one far outside is brought back to where the sheet can be seen.
    const Case cases[] = {
        {QPoint(0, 0), QPoint(100, 100)},
        {QPoint(140, 130), QPoint(140, 130)},
        {QPoint(30000, 30000), QPoint(-1, -1)},
    };
    for (const Case& c : cases) {
        Prefs::ShortPrefs(Prefs::kInvoicePrintSheetLeft) = c.kept.x();
        Prefs::ShortPrefs(Prefs::kInvoicePrintSheetTop) = c.kept.y();
        InvoicePrintDlg& sheet = OpenSheet();
        const QPoint place = WindowPlacement::KeptPlace(sheet);
        if (c.expected.x() >= 0) {
            EXPECT_EQ(place, c.expected);
        } else {
            bool onScreen = false;
            // One screen that overlaps the sheet's frame is enough, as the exact place depends on
            // the machine running the test.
            for (const WindowPlacement::Screen& screen : WindowPlacement::CurrentScreens())
                onScreen = onScreen || screen.available.intersects(sheet.frameGeometry());
            EXPECT_TRUE(onScreen) << place.x() << "," << place.y();
        }
        // Where it was when it closed is kept.
        sheet.reject();
        EXPECT_EQ(QPoint(Prefs::ShortPrefs(Prefs::kInvoicePrintSheetLeft), Prefs::ShortPrefs(Prefs::kInvoicePrintSheetTop)),
                  place);
    }
}

TEST_F(InvoicePrintDlgTest, DeletingTemplatesComesBackOnTheDefaultLayout)
{
    const QString monthly = WriteTemplate(QStringLiteral("Monthly"), ReportType::ProjectTotals);
    Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow) = 1;
    InvoicePrintDlg& sheet = OpenSheet();
    ASSERT_EQ(sheet.Logic().Report()->TemplateFile, monthly);
    QStringList offered;
    // Stands in for the window that deletes templates. It receives full paths, so it can remove
    // the file directly, and returns null as there is no window to wait for.
    sheet.SetTemplateDeleter([&](const QStringList& names) -> QObject* {
        offered = names;
        QFile::remove(names.first());
        return nullptr;
    });
    // "Delete Template" after the separator.
    ASSERT_EQ(sheet.TemplatePop->count(), 4);
    sheet.TemplatePop->setCurrentIndex(3);
    EXPECT_EQ(offered, QStringList{monthly});
    EXPECT_FALSE(sheet.isVisible());
    // The sheet hides first and comes back later from the event loop, so the check keeps trying
    // while events are handled.
    QTRY_VERIFY(sheet.isVisible());
    EXPECT_EQ(sheet.TemplatePop->count(), 1);
    EXPECT_EQ(sheet.TemplatePop->currentText(), QStringLiteral("Default"));
    EXPECT_TRUE(sheet.Logic().Report()->TemplateFile.isEmpty());
    // The remembered row 1 no longer names a template after the deletion, so it is back to 0
    // together with the pop-up.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow), 0);
}

} // namespace
