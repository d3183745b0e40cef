#include "InvoiceReportFixture.h"

#include "core/SupportFolders.h"

#include <QDir>

namespace {

using InvoiceReportTest = InvoiceReportFixture;

TEST_F(InvoiceReportTest, ListsTheRangeByDateAndNumberAndTotalsTheBalancesListed)
{
    AddInvoice(5, 39100, QStringLiteral("Fifth"), 10);
    AddInvoice(3, 39100, QStringLiteral("O'Brien's audit"), 20.5);
    AddInvoice(2, 39099, QStringLiteral("Before"), 1000);
    AddInvoice(7, 39110, QStringLiteral("Last day"), 1234.56);
    AddInvoice(8, 39111, QStringLiteral("After"), 1000);
    // Paid in full: its charges stay out of the total, as its balance shows.
    AddInvoice(6, 39105, QStringLiteral("Paid"), 0, {}, 500);

    const auto list = NewList(39100, 39110);
    list->PrintInvoiceReport(true);

    EXPECT_EQ(Column(*list, QStringLiteral("Number")),
              QStringList({QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    EXPECT_EQ(Column(*list, QStringLiteral("Description")).first(), QStringLiteral("O'Brien's audit"));
    // The date as reports print it, the year in full.
    EXPECT_EQ(Column(*list, QStringLiteral("Date")).first(), QStringLiteral("1/19/2011"));
    EXPECT_EQ(Column(*list, QStringLiteral("Balance")),
              QStringList({QStringLiteral("20.50"), QStringLiteral("10.00"), QStringLiteral("0.00"),
                           QStringLiteral("1,234.56")}));
    EXPECT_DOUBLE_EQ(list->GetReportTotal(InvoiceReport::kBalanceField), 1265.06);
    EXPECT_TRUE(list->ShownGroups().first()->IsInvoiceData);
    EXPECT_EQ(presenter->opened, 1);
    EXPECT_TRUE(presenter->shown);
    // A previewed list stays filed until its window closes.
    EXPECT_EQ(modReport::Find(list->ReportID), list);
}

TEST_F(InvoiceReportTest, HiddenInvoicesFollowHideCheckedAndIncludeHidden)
{
    AddInvoice(1, 39100, QStringLiteral("hidden"), 1, true);
    AddInvoice(2, 39100, QStringLiteral("shown"), 2, false);
    AddInvoice(3, 39100, QStringLiteral("never marked"), 4);
    struct Case {
        bool hideChecked;
        bool includeHidden;
        QStringList numbers;
        double total;
    };
    const QStringList all{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const Case cases[] = {
        {false, false, all, 7},
        {false, true, all, 7},
        {true, false, {QStringLiteral("2"), QStringLiteral("3")}, 6},
        {true, true, all, 7},
    };
    for (const Case& c : cases) {
        Prefs::BoolPrefs(Prefs::kInvoicesHideChecked) = c.hideChecked;
        Prefs::BoolPrefs(Prefs::kInvoiceListIncludeHidden) = c.includeHidden;
        const auto list = NewList(39100, 39100);
        list->PrintInvoiceReport(true);
        EXPECT_EQ(Column(*list, QStringLiteral("Number")), c.numbers) << c.hideChecked << c.includeHidden;
        EXPECT_DOUBLE_EQ(list->GetReportTotal(InvoiceReport::kBalanceField), c.total);
    }
}

TEST_F(InvoiceReportTest, TheSelectListTakesTheFourColumnsByFieldIDOnly)
{
    struct Case {
        std::initializer_list<int> ids;
        QString select;
    };
    const Case cases[] = {
        {{76, 7, 55, 75},
         QStringLiteral("in_Number AS Number, in_Date AS Date, in_Description AS Description, in_Balance AS Balance")},
        {{55, 13, 75, 76}, QStringLiteral("in_Description AS Description, in_Balance AS Balance, in_Number AS Number")},
        {{13, 42}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        QList<GridColumnSpec> columns;
        for (const int id : c.ids) {
            GridColumnSpec column;
            column.id = id;
            columns.append(column);
        }
        EXPECT_EQ(InvoiceReport::BuildInvoiceReportSelectQuery(columns), c.select);
    }
}

TEST_F(InvoiceReportTest, ATemplateWithSomeColumnsQueriesOnlyThose)
{
    AddInvoice(4, 39100, QStringLiteral("Audit"), 75);
    const QString folder = Globals::GetReportTemplateFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("Short list.xml"));
    {
        InvoiceReport layout(modReport::NewReportID());
        layout.MakeInvoiceReportColumnAndFieldStrings();
        layout.Layout().RemoveColumn(InvoiceReport::kNumberField);
        layout.Layout().RemoveColumn(InvoiceReport::kDateField);
        // An id outside the four is kept in the layout but read from nowhere.
        GridColumnSpec hours;
        hours.id = 13;
        hours.name = QStringLiteral("Hours");
        layout.Layout().columns.append(hours);
        ASSERT_TRUE(layout.SaveReportTemplate(file));
    }
    const auto list = NewList(39000, 39200);
    list->TemplateFile = file;
    list->PrintInvoiceReport(true);
    ASSERT_EQ(list->ShownGroups().size(), 1);
    // The hours column has nothing to show: the list reads no hours.
    EXPECT_EQ(list->ShownGroups().first()->ColumnOrderNames(),
              QStringList({QStringLiteral("Description"), QStringLiteral("Balance"), QStringLiteral("Hours")}));
    EXPECT_EQ(Column(*list, QStringLiteral("Description")), QStringList{QStringLiteral("Audit")});
    EXPECT_EQ(Column(*list, QStringLiteral("Balance")), QStringList{QStringLiteral("75.00")});
    EXPECT_EQ(Column(*list, QStringLiteral("Hours")), QStringList{QString()});
    EXPECT_DOUBLE_EQ(list->GetReportTotal(InvoiceReport::kBalanceField), 75);
}

TEST_F(InvoiceReportTest, NothingToShowTellsTheUserAndLeavesNothingFiled)
{
    AddInvoice(1, 39100, QStringLiteral("Only"), 50);
    struct Case {
        const char* what;
        int first;
        int last;
        bool breakTable;
    };
    const Case cases[] = {
        {"a range without invoices", 39101, 39200, false},
        {"a first date after the last", 39100, 39099, false},
        {"a list that cannot be read", 39000, 39200, true},
    };
    for (const Case& c : cases) {
        if (c.breakTable) {
            ASSERT_TRUE(invoices->Execute(QStringLiteral("ALTER TABLE InvoiceTable RENAME COLUMN in_Balance TO x")));
        }
        const int alerts = prompter->Beeps();
        const int windows = presenter->opened;
        const auto list = NewList(c.first, c.last);
        list->PrintInvoiceReport(true);
        EXPECT_EQ(prompter->Messages().last(), InvoiceReport::NothingToShowMessage()) << c.what;
        EXPECT_EQ(prompter->Beeps(), alerts + 1) << c.what;
        EXPECT_EQ(presenter->opened, windows) << c.what;
        EXPECT_FALSE(modReport::Find(list->ReportID)) << c.what;
        EXPECT_TRUE(list->ShownGroups().isEmpty()) << c.what;
    }
}

TEST_F(InvoiceReportTest, PrintingWithoutPreviewPrintsAtOnceAndLetsTheListGo)
{
    AddInvoice(1, 39100, QStringLiteral("Only"), 50);
    const auto list = NewList(39100, 39100);
    list->PrintInvoiceReport(false);
    EXPECT_EQ(presenter->opened, 1);
    EXPECT_EQ(presenter->builtGroups, 1);
    EXPECT_FALSE(presenter->shown);
    EXPECT_FALSE(modReport::Find(list->ReportID));
}

TEST_F(InvoiceReportTest, TheDefaultLayoutHasTheFourColumnsAndSaysWhatTheTotalIs)
{
    InvoiceReport list(modReport::NewReportID());
    list.MakeInvoiceReportColumnAndFieldStrings();
    EXPECT_EQ(list.GetColumnsAllowed(), QStringLiteral("76,7,55,75"));
    EXPECT_EQ(list.GetFieldsAllowed(), QStringLiteral("34,8"));
    EXPECT_EQ(list.Title(), QStringLiteral("Invoice Report"));
    struct Expected {
        int id;
        int width;
        int align;
        int total;
        const char* label;
    };
    const Expected expected[] = {
        {76, 60, 0, 0, "Number"}, {7, 80, 0, 0, "Date"}, {55, 180, 0, 0, "Description"}, {75, 80, 2, 1, "Balance"}};
    const QList<GridColumnSpec>& columns = list.Layout().columns;
    ASSERT_EQ(columns.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(columns.at(i).id.Is(expected[i].id)) << i;
        EXPECT_EQ(columns.at(i).width.Number(), expected[i].width) << i;
        EXPECT_EQ(columns.at(i).align.Number(), expected[i].align) << i;
        EXPECT_EQ(columns.at(i).subtotal.Number(), expected[i].total) << i;
        EXPECT_EQ(columns.at(i).name, QLatin1String(expected[i].label)) << i;
    }
    EXPECT_EQ(list.Page.LeftMargin, 20);
    EXPECT_EQ(list.GetHeaderHeight(), 140);
    EXPECT_EQ(list.GetFooterHeight(), 80);
    EXPECT_GT(list.Page.FontSize, 0);
    const FieldSpec* header = list.Layout().Field(FieldId::Timekeeper);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Section(), LayoutSection::Header);
    EXPECT_EQ(header->left.Number(), 80);
    EXPECT_EQ(header->top.Number(), 40);
    bool noted = false;
    for (const FieldSpec& field : list.Layout().fields)
        noted = noted || (field.Section() == LayoutSection::Footer && field.fieldText == InvoiceReport::TotalNote());
    EXPECT_TRUE(noted);
}

} // namespace
