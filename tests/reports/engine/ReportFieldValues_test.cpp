#include "ReportEntriesTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr int kJanuary15 = 38000;  // 15 January 2008
constexpr int kFebruary20 = 38036; // 20 February 2008

// Every field id the fill treats in its own way, each with the text the
// layout gave it.
const QList<int> kFieldIDs{7,  34, 24, 25, 51, 82, 32, 33, 8,  -43, 100, 140, 5,
                           13, 1,  9,  10, 16, 17, 18, 44, 45, 55,  92};

QList<FieldSpec> FieldTable()
{
    ReportLayout layout;
    for (int id : kFieldIDs)
        layout.AddField(FieldIdOf(id)).fieldText = QStringLiteral("typed");
    return layout.fields;
}

std::map<int, QString> FieldTexts(const QList<FieldSpec>& fields)
{
    std::map<int, QString> texts;
    for (const FieldSpec& field : fields)
        texts[field.id.Text().toInt()] = field.fieldText;
    return texts;
}

} // namespace

class ReportFieldValuesTest : public ReportEntriesTestFile {
protected:
    ReportFieldValuesTest()
    {
        Prefs::StringPrefs(Prefs::kDueDateMessage) = QStringLiteral("Net due on");
        Prefs::ShortPrefs(Prefs::kPaymentTermDays) = 30;
        group.custom = QStringLiteral("Ref 3");
        group.client = QStringLiteral("Acme");
        group.project = QStringLiteral("Audit");
        group.ClientCode = QStringLiteral("AC");
        group.jobNum = QStringLiteral("1007");
        group.estimate = 5000;
        group.Contact = QStringLiteral("Jo Smith");
        group.Address = QStringLiteral("1 Main St");
        group.ProjectDescription = QStringLiteral("Year end");
        group.company = QStringLiteral("Acme Ltd");
    }

    ReportData group;
};

TEST_F(ReportFieldValuesTest, EachFieldTakesItsValueFromTheReportTheInvoiceOrTheGroup)
{
    // The values every case shares: the layout's own fields keep their text.
    const std::map<int, QString> kept{{8, QStringLiteral("typed")}, {-43, QStringLiteral("typed")}, {100, QStringLiteral("typed")}, {140, QStringLiteral("typed")}};
    const std::map<int, QString> groupValues{
        {1, QStringLiteral("Ref 3")},     {9, QStringLiteral("Acme")},      {10, QStringLiteral("Audit")},     {16, QStringLiteral("AC")},       {17, QStringLiteral("1007")},
        {18, QStringLiteral("$5,000.00")}, {44, QStringLiteral("Jo Smith")}, {45, QStringLiteral("1 Main St")}, {55, QStringLiteral("Year end")}, {92, QStringLiteral("Acme Ltd")}};
    const std::map<int, QString> invoiceValues{
        {24, QStringLiteral("1042")}, {25, QStringLiteral("2/20/2008")}, {51, QStringLiteral("$1,234.50")}, {82, QStringLiteral("3/21/2008")}};

    struct Case {
        const char* name;
        bool invoice;
        int first;
        int last;
        bool withGroup;
        std::map<int, QString> dates;
    };
    const Case cases[] = {
        {"report with a range", false, kJanuary15, kFebruary20, true,
         {{7, QStringLiteral("Tuesday, January 15, 2008")}, {34, QStringLiteral("1/15/2008 - 2/20/2008")}}},
        {"report without dates", false, 0, 0, true, {{7, QStringLiteral("")}, {34, QStringLiteral("")}}},
        {"first date only", false, kJanuary15, 0, true, {{7, QStringLiteral("Tuesday, January 15, 2008")}, {34, QStringLiteral("")}}},
        {"invoice", true, kJanuary15, kFebruary20, true,
         {{7, QStringLiteral("Tuesday, January 15, 2008")}, {34, QStringLiteral("1/15/2008 - 2/20/2008")}}},
        {"invoice without a group", true, 0, 0, false, {{7, QStringLiteral("")}, {34, QStringLiteral("")}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ReportControl> report;
        if (c.invoice) {
            auto invoice = std::make_unique<Invoice>(1);
            invoice->InvoiceNum = 1042;
            invoice->InvoiceDateNum = kFebruary20;
            invoice->Balance(1234.5);
            report = std::move(invoice);
        } else {
            report = std::make_unique<ReportControl>(1);
        }
        report->FirstDate = c.first;
        report->LastDate = c.last;
        report->Layout().fields = FieldTable();
        report->LoadFieldValues(c.withGroup ? &group : nullptr);

        std::map<int, QString> expected = kept;
        expected.insert(c.dates.begin(), c.dates.end());
        for (const auto& [id, text] : groupValues)
            expected[id] = c.withGroup ? text : QString();
        // Invoice fields on a report, and ids the group has no value for,
        // are emptied; the page and print-date fields are off here.
        for (const auto& [id, text] : invoiceValues)
            expected[id] = c.invoice ? text : QString();
        for (int id : {5, 13, 32, 33})
            expected[id] = QString();
        EXPECT_EQ(FieldTexts(report->Layout().fields), expected) << c.name;
    }
}

TEST_F(ReportFieldValuesTest, PageAndPrintDateSamples)
{
    const QDate today = QDate::currentDate();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        int pageType;
        int printType;
        QString page;
        QString printed;
    };
    const Case cases[] = {
        {0, 0, {}, {}},
        {1, 1, QStringLiteral("1"), QStringLiteral("Printed ") + english.toString(today, QStringLiteral("M/d/yyyy"))},
        {2, 2, QStringLiteral("Page 1"),
         QStringLiteral("Printed ") + english.toString(today, QStringLiteral("ddd, MMM d, yyyy"))},
        {3, 3, QStringLiteral("1/??"),
         QStringLiteral("Printed ") + english.toString(today, QStringLiteral("dddd, MMMM d, yyyy"))},
        {4, 4, QStringLiteral("Page 1/?"), {}},
    };
    for (const Case& c : cases) {
        ReportControl report(1);
        report.Page.PageCountType = c.pageType;
        report.Page.PrintDateType = c.printType;
        EXPECT_EQ(report.GetSpecialFooterFieldText(FieldId::PageCount), c.page) << c.pageType;
        EXPECT_EQ(report.GetSpecialFooterFieldText(FieldId::PrintDate), c.printed) << c.printType;
        EXPECT_EQ(report.GetSpecialFooterFieldText(FieldId::DateRange), QString());

        report.Layout().fields = FieldTable();
        report.LoadFieldValues(&group);
        const auto texts = FieldTexts(report.Layout().fields);
        EXPECT_EQ(texts.at(32), c.page);
        EXPECT_EQ(texts.at(33), c.printed);
    }
}

TEST_F(ReportFieldValuesTest, DueDateMessage)
{
    struct Case {
        QString message;
        int days;
        QDate date;
        bool sample;
        QString expected;
    };
    const QDate january31(2007, 1, 31);
    const Case cases[] = {
        // 30 days from 31 January of a common year fall on 2 March.
        {QStringLiteral("Net due on"), 30, january31, false, QStringLiteral("3/2/2007")},
        {QStringLiteral("Net due on"), 30, january31, true, QStringLiteral("Net due on 3/2/2007")},
        {QStringLiteral("Net due on"), 30, QDate(2008, 1, 31), false, QStringLiteral("3/1/2008")},
        {QStringLiteral("Net due on"), 0, january31, false, QStringLiteral("1/31/2007")},
        {QStringLiteral("Net due on"), 365, QDate(2007, 12, 31), false, QStringLiteral("12/30/2008")},
        // Only the first placeholder is replaced, whatever its letter case,
        // and the sample flag plays no part then.
        {QStringLiteral("Pay by <<date>>, not <<Date>>."), 30, january31, false,
         QStringLiteral("Pay by 3/2/2007, not <<Date>>.")},
        {QStringLiteral("Pay by <<date>>, not <<Date>>."), 30, january31, true,
         QStringLiteral("Pay by 3/2/2007, not <<Date>>.")},
        {QString(), 30, january31, true, QStringLiteral(" 3/2/2007")},
        {QString(), 30, january31, false, QStringLiteral("3/2/2007")},
        // No date: from today.
        {QStringLiteral("Due"), 10, QDate(), true,
         QStringLiteral("Due ") + QLocale().toString(QDate::currentDate().addDays(10), QStringLiteral("M/d/yyyy"))},
    };
    for (const Case& c : cases) {
        Prefs::StringPrefs(Prefs::kDueDateMessage) = c.message;
        Prefs::ShortPrefs(Prefs::kPaymentTermDays) = c.days;
        EXPECT_EQ(ReportControl::InvoiceDueDateMessage(c.date, c.sample), c.expected)
            << c.message.toStdString() << " " << c.days;
    }

    // An invoice's field shows the whole message when it holds the
    // placeholder.
    Prefs::StringPrefs(Prefs::kDueDateMessage) = QStringLiteral("Payment due <<Date>>");
    Prefs::ShortPrefs(Prefs::kPaymentTermDays) = 30;
    Invoice invoice(1);
    invoice.InvoiceDateNum = kJanuary15;
    invoice.Layout().fields = FieldTable();
    invoice.LoadFieldValues(nullptr);
    EXPECT_EQ(FieldTexts(invoice.Layout().fields).at(82), QStringLiteral("Payment due 2/14/2008"));
}

TEST_F(ReportFieldValuesTest, ClientInfoFindsTheClientOfActiveAndArchivedProjectsByID)
{
    // Two clients whose names match each other in a LIKE: the lookup goes by
    // ids, never by name.
    const int first = AddClient(QStringLiteral("A_me"));
    const int second = AddClient(QStringLiteral("Acme"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AC', cl_Contact = 'Jo Smith', cl_Address1 = '1 Main St', "
                        "cl_City = 'Springfield', cl_State = 'IL', cl_Zip = '62701', cl_Company = 'Acme Ltd' WHERE cl_ID = ?"),
         {second});
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'AM' WHERE cl_ID = ?"), {first});
    AddProject(7, second, QStringLiteral("1007"), QStringLiteral("Audit"));
    AddProject(8, second, QStringLiteral("1008"), QStringLiteral("Old audit"), true);
    AddProject(9, first, QStringLiteral("1009"), QStringLiteral("Tax"));

    ReportControl report(1);
    struct Case {
        int project;
        const char* item;
        QString expected;
    };
    const Case cases[] = {
        {7, "name", QStringLiteral("Acme")},      {7, "CODE", QStringLiteral("AC")},
        {7, "Contact", QStringLiteral("Jo Smith")}, {8, "name", QStringLiteral("Acme")},
        {8, "address", QStringLiteral("1 Main St\nSpringfield, IL 62701\n")},
        {9, "code", QStringLiteral("AM")},        {7, "company", QString()},
        {99, "name", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report.GetClientInfo(c.project, QString::fromLatin1(c.item)), c.expected)
            << c.project << " " << c.item;
}

TEST_F(ReportFieldValuesTest, HoursTextByDisplayPreference)
{
    struct Case {
        int display;
        const char* text;
        QString expected;
    };
    const Case cases[] = {
        {0, "1.5", QStringLiteral("1.50")}, {0, "2.25 h", QStringLiteral("2.25")}, {0, "none", QStringLiteral("0.00")},
        {1, "1.75", QStringLiteral("1:45")}, {1, "0.5", QStringLiteral("0:30")},   {2, "1.75", QStringLiteral("1.75")},
    };
    for (const Case& c : cases) {
        Prefs::BytePrefs(Prefs::kHoursDisplay) = c.display;
        EXPECT_EQ(ReportControl::FormatHours(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}
