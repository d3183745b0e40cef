/*
 * Checks the report base class and its two invoice kinds through their public calls, above all
 * AddInvoiceFields, which edits the field list of a report's own layout in place. The invoice
 * tests seed a layout with text rows, set preferences and invoice options, run AddInvoiceFields,
 * then read the layout back as text rows and compare whole lists, so order, leftovers and
 * duplicates count as much as cell values. Preferences are shared by the whole program, so they
 * must be set before the call and are reset around each invoice test. The remaining tests cover
 * defaults, per-kind answers, layout sharing and what happens to data groups when their report
 * dies.
 */
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceReport.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using RC = ReportControl;

// A report whose data groups the test can hand in.
class ReportWithGroups : public ReportControl {
public:
    using ReportControl::ReportControl;
    // Appends as given and does not set the group's RptCtl, so a test that needs the back pointer
    // sets it itself. The list takes a share in the group, and a null group is accepted.
    void AddGroup(std::shared_ptr<ReportData> group) { m_invoiceData.append(std::move(group)); }
};

// One field row as the cells the invoice steps touch: id, label, left, top,
// part, showlabel.
struct FieldRow {
    // Cells are held as text so that an empty cell stays distinct from "0": a top never set and a
    // top of zero are different results here.
    QString id, label, left, top, part, showLabel;
    // Compares all six cells, so a test that expects a row to be kept also notices a change in a
    // cell it does not mention.
    bool operator==(const FieldRow&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as FieldRow.
// Without it a failed comparison would print raw bytes instead of cells.
std::ostream& operator<<(std::ostream& out, const FieldRow& row)
{
    return out << "{" << row.id.toStdString() << ", '" << row.label.toStdString() << "', left "
               << row.left.toStdString() << ", top " << row.top.toStdString() << ", " << row.part.toStdString()
               << ", showlabel " << row.showLabel.toStdString() << "}";
}

// The inverse of FieldRows for these six cells; other members of the new spec keep their defaults.
// An empty text goes in as an empty number and reads back empty, which the cases about unfilled
// cells rely on.
void AddFieldRow(QList<FieldSpec>& fields, const FieldRow& row)
{
    // The reference points into the list and holds only until the list next grows, so the row is
    // filled before anything else is added.
    FieldSpec& f = fields.emplace_back();
    f.id = LayoutNumber::FromText(row.id);
    f.label = row.label;
    f.left = LayoutNumber::FromText(row.left);
    f.top = LayoutNumber::FromText(row.top);
    f.part = row.part;
    f.showLabel = LayoutNumber::FromText(row.showLabel);
}

// Keeps the list's order, so comparing the result with an expected vector also checks where a row
// was put.
std::vector<FieldRow> FieldRows(const QList<FieldSpec>& fields)
{
    std::vector<FieldRow> rows;
    for (const FieldSpec& f : fields)
        rows.push_back({f.id.Text(), f.label, f.left.Text(), f.top.Text(), f.part, f.showLabel.Text()});
    return rows;
}

// The preferences the invoice fields read, with labels of their own so a
// test sees where a label came from.
class InvoiceFieldsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the assignments below, since a reset after them would wipe the
        // labels. The string preferences 24, 25 and 51 supply the labels of the fields with those
        // same ids.
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::StringPref{24}) = QStringLiteral("Inv No");
        Prefs::StringPrefs(Prefs::StringPref{25}) = QStringLiteral("Inv Date");
        Prefs::StringPrefs(Prefs::StringPref{51}) = QStringLiteral("Due");
        // With the message off, field 82 stays out of the results; tests about it switch it on
        // themselves.
        Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = false;
    }
    // Keeps the labels and switches set here from reaching tests that run later in the same
    // process.
    void TearDown() override { Prefs::ResetArrays(); }

    // An invoice that leaves off number, date and amount due, so each case
    // sees only the step it is about.
    static std::unique_ptr<Invoice> BareInvoice()
    {
        // Location 2 means the amount due is not shown. With both omit options set as well,
        // AddInvoiceFields adds nothing until a test changes a setting.
        auto invoice = std::make_unique<Invoice>(1);
        invoice->InvoiceOptions()->OmitInvoiceNumber = true;
        invoice->InvoiceOptions()->OmitInvoiceDate = true;
        invoice->InvoiceOptions()->AmountDueLocation = 2;
        return invoice;
    }
};

} // namespace

// Comparing with a default ReportLayout covers the whole layout at once; the lines after it cover
// values kept outside that comparison or derived from it. Settings() is null on a new report, so
// callers have to expect that.
TEST(ReportControlTest, NewReportHasAnEmptyLayoutAndNoLayoutValues)
{
    ReportControl report(7);
    EXPECT_EQ(report.ReportID, 7);
    EXPECT_EQ(report.Layout(), ReportLayout());
    EXPECT_TRUE(report.Title().isEmpty());
    EXPECT_TRUE(report.Page.TextFont.isEmpty());
    EXPECT_TRUE(report.Page.FieldFont.isEmpty());
    EXPECT_EQ(report.Page.FontSize, 0);
    EXPECT_EQ(report.GetHeaderHeight(), 0);
    EXPECT_EQ(report.GetFooterHeight(), 0);
    EXPECT_EQ(report.RWin(), 0);
    EXPECT_FALSE(report.IsInited());
    EXPECT_EQ(report.Settings(), nullptr);
    EXPECT_TRUE(report.GetColumnsAllowed().isEmpty());
    EXPECT_TRUE(report.GetFieldsAllowed().isEmpty());
}

// InvoiceOptions() is non-null for an Invoice alone. The printable list answers as its own kind,
// not as an invoice, and returns null there just as a plain report does.
TEST(ReportControlTest, KindsAnswerForThemselves)
{
    ReportControl report(1);
    Invoice invoice(2);
    InvoiceReport list(3);
    EXPECT_FALSE(report.IsInvoice());
    EXPECT_FALSE(report.IsInvoiceReport());
    EXPECT_EQ(report.InvoiceOptions(), nullptr);
    EXPECT_TRUE(invoice.IsInvoice());
    EXPECT_FALSE(invoice.IsInvoiceReport());
    EXPECT_NE(invoice.InvoiceOptions(), nullptr);
    EXPECT_EQ(invoice.ReportID, 2);
    EXPECT_FALSE(list.IsInvoice());
    EXPECT_TRUE(list.IsInvoiceReport());
    EXPECT_EQ(list.InvoiceOptions(), nullptr);
    EXPECT_EQ(list.Layout(), ReportLayout());
}

TEST(ReportControlTest, FieldTestsByKindOfReport)
{
    struct Case {
        int id;
        bool rightAligned;
        bool totalled;          // plain reports and invoices
        bool totalledInList;    // the printable invoice list
    };
    // Alignment is the same for all three kinds, while totals depend on the kind: the nine ids
    // from 12 to 42 marked as totalled are summed in reports and invoices but not in the list, and
    // 75 is the reverse. The ids 0, -43 and 51 must answer false throughout.
    const Case cases[] = {
        {5, true, false, false},   // rate: right-aligned, never summed
        {12, true, true, false},   {13, true, true, false},  {18, true, true, false},
        {20, true, true, false},   {21, true, true, false},  {22, true, true, false},
        {27, true, true, false},   {31, true, true, false},  {42, true, true, false},
        {75, true, false, true},   // the list's balance
        {7, false, false, false},  {14, false, false, false}, {8, false, false, false},
        {0, false, false, false},  {-43, false, false, false}, {51, false, false, false},
    };
    ReportControl report(1);
    Invoice invoice(2);
    InvoiceReport list(3);
    for (const Case& c : cases) {
        const FieldId id = FieldIdOf(c.id);
        EXPECT_EQ(report.GetRightAligned(id), c.rightAligned) << c.id;
        EXPECT_EQ(invoice.GetRightAligned(id), c.rightAligned) << c.id;
        EXPECT_EQ(list.GetRightAligned(id), c.rightAligned) << c.id;
        EXPECT_EQ(report.GetShowTotals(id), c.totalled) << c.id;
        EXPECT_EQ(invoice.GetShowTotals(id), c.totalled) << c.id;
        EXPECT_EQ(list.GetShowTotals(id), c.totalledInList) << c.id;
    }
}

// Layout() returns the live object, so edits through it need no SetLayout afterwards. Reading with
// value(0) yields a default field when the list is empty, so a missing field fails the comparison
// instead of reading out of range.
TEST(ReportControlTest, AccessorsHandOutTheReportsOwnLayout)
{
    ReportControl report(1);
    report.Layout().AddField(FieldId::Client);
    EXPECT_EQ(report.Layout().fields.value(0).id.Text(), QStringLiteral("9"));

    // A layout set replaces the value; a change made through the accessor
    // afterwards is the report's change, seen by whoever shares the layout.
    report.SetLayout(ReportLayout());
    // Taken before the edits on purpose: the pointer is const for its holder, yet it must show the
    // field and gridLeft added later, which proves that Layout() does not split off a private
    // copy.
    const std::shared_ptr<const ReportLayout> shared = report.SharedLayout();
    EXPECT_TRUE(shared->fields.isEmpty());
    report.Layout().AddField(FieldId::Project);
    report.Layout().gridLeft = 36;
    EXPECT_EQ(shared->fields.value(0).id.Text(), QStringLiteral("10"));
    EXPECT_EQ(shared->gridLeft.Text(), QStringLiteral("36"));

    report.SetHeaderHeight(120);
    report.SetFooterHeight(40);
    report.Title(QStringLiteral("  Monthly  "));
    EXPECT_EQ(report.GetHeaderHeight(), 120);
    EXPECT_EQ(report.GetFooterHeight(), 40);
    EXPECT_EQ(report.Title(), QStringLiteral("  Monthly  ")) << "kept untrimmed";
}

// The inner block ends the report's life while the test still holds both groups. The destructor
// has to clear RptCtl in each, or they would keep a dangling pointer, and the null entry between
// them checks that the walk skips it and still reaches the second.
TEST(ReportControlTest, GroupsOutlivingTheirReportNoLongerPointAtIt)
{
    auto first = std::make_shared<ReportData>();
    auto second = std::make_shared<ReportData>();
    {
        ReportWithGroups report(1);
        first->RptCtl = &report;
        second->RptCtl = &report;
        report.AddGroup(first);
        report.AddGroup(nullptr);
        report.AddGroup(second);
    }
    EXPECT_EQ(first->RptCtl, nullptr);
    EXPECT_EQ(second->RptCtl, nullptr);
    EXPECT_EQ(first.use_count(), 1) << "the report let its groups go";
}

// The due date message is switched on so that there would be something to add, and a 51 row is
// present that an invoice could fill or drop. Neither kind has invoice options, so the call must
// leave without needing them.
TEST_F(InvoiceFieldsTest, ReportsThatAreNoInvoicesKeepTheirFields)
{
    Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = true;
    ReportControl report(1);
    InvoiceReport list(2);
    // The element type is spelled out because the two addresses have different pointer types and
    // the list's type could not be deduced.
    for (ReportControl* r : std::initializer_list<ReportControl*>{&report, &list}) {
        AddFieldRow(r->Layout().fields, {QStringLiteral("51"), {}, {}, {}, {}, {}});
        // A copy, not a reference: Layout() hands out the live object, and a reference would only
        // compare the layout with itself. The comparison also catches changes outside the six
        // cells of a FieldRow.
        const ReportLayout before = r->Layout();
        r->AddInvoiceFields();
        EXPECT_EQ(FieldRows(r->Layout().fields), (std::vector<FieldRow>{{QStringLiteral("51"), {}, {}, {}, {}, {}}}));
        EXPECT_EQ(r->Layout(), before);
    }
}

// The call runs twice because a row is recognised by its id: the second pass must find 24 and 25
// and add no duplicates. The client row already there stays first and unchanged.
TEST_F(InvoiceFieldsTest, NumberAndDateAreAddedOnceAtTheEnd)
{
    Invoice invoice(1);
    invoice.InvoiceOptions()->AmountDueLocation = 2;
    AddFieldRow(invoice.Layout().fields, {QStringLiteral("9"), QStringLiteral("Client"), QStringLiteral("80"),
                                         QStringLiteral("50"), QStringLiteral("H"), QStringLiteral("1")});
    invoice.AddInvoiceFields();
    invoice.AddInvoiceFields();
    const std::vector<FieldRow> expected{
        {QStringLiteral("9"), QStringLiteral("Client"), QStringLiteral("80"), QStringLiteral("50"), QStringLiteral("H"),
         QStringLiteral("1")},
        {QStringLiteral("24"), QStringLiteral("Inv No"), QStringLiteral("500"), QStringLiteral("40"),
         QStringLiteral("H"), QStringLiteral("1")},
        {QStringLiteral("25"), QStringLiteral("Inv Date"), QStringLiteral("500"), QStringLiteral("60"),
         QStringLiteral("H"), QStringLiteral("1")},
    };
    EXPECT_EQ(FieldRows(invoice.Layout().fields), expected);
}

// The omit options remove rows that are already in the layout, not just hold back new ones. Labels
// and positions differ from the defaults, so a row dropped and added afresh would show up as "Inv
// No" at 500, 40 instead of "No." at 300, 5.
TEST_F(InvoiceFieldsTest, NumberAndDateRowsFollowTheOmitOptions)
{
    const FieldRow number{QStringLiteral("24"), QStringLiteral("No."), QStringLiteral("300"), QStringLiteral("5"),
                          QStringLiteral("F"), QStringLiteral("0")};
    const FieldRow date{QStringLiteral("25"), QStringLiteral("On"), QStringLiteral("310"), QStringLiteral("6"),
                        QStringLiteral("F"), QStringLiteral("0")};
    struct Case {
        bool omitNumber, omitDate;
        std::vector<FieldRow> expected;
    };
    const Case cases[] = {
        {false, false, {number, date}}, // present rows stay as the user left them
        {true, false, {date}},
        {false, true, {number}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        // A new invoice per case, since AddInvoiceFields changes the layout and a dropped row
        // would be missing from the next case.
        Invoice invoice(1);
        invoice.InvoiceOptions()->AmountDueLocation = 2;
        invoice.InvoiceOptions()->OmitInvoiceNumber = c.omitNumber;
        invoice.InvoiceOptions()->OmitInvoiceDate = c.omitDate;
        AddFieldRow(invoice.Layout().fields, number);
        AddFieldRow(invoice.Layout().fields, date);
        invoice.AddInvoiceFields();
        EXPECT_EQ(FieldRows(invoice.Layout().fields), c.expected) << c.omitNumber << c.omitDate;
    }
}

TEST_F(InvoiceFieldsTest, AmountDueByLocation)
{
    const QString h = QStringLiteral("H"), f = QStringLiteral("F"), id = QStringLiteral("51");
    struct Case {
        const char* what;
        int location;
        // Unset means the layout has no such row, which is not the same as a row with empty cells:
        // the first gets a full new row, the second only has its gaps filled.
        std::optional<FieldRow> present;
        std::vector<FieldRow> expected;
    };
    // New and half-empty rows get different defaults: in the header a new row has left 120 but an
    // empty left becomes 500, and in the footer a new row has top 10 but an empty top becomes 20.
    // Cells already set win, even a part that contradicts the location. The footer forces
    // showlabel to 1, while the header leaves a 0 alone.
    const Case cases[] = {
        {"new header row", 0, {}, {{id, QStringLiteral("Due"), QStringLiteral("120"), QStringLiteral("80"), h,
                                    QStringLiteral("1")}}},
        {"new footer row", 1, {}, {{id, QStringLiteral("Due"), QStringLiteral("120"), QStringLiteral("10"), f,
                                    QStringLiteral("1")}}},
        {"not shown, none there", 2, {}, {}},
        {"not shown, row dropped", 2, FieldRow{id, {}, QStringLiteral("1"), {}, {}, {}}, {}},
        {"header, empty row filled, left 500", 0, FieldRow{id, QStringLiteral("Own"), {}, {}, {}, QStringLiteral("0")},
         {{id, QStringLiteral("Own"), QStringLiteral("500"), QStringLiteral("80"), h, QStringLiteral("0")}}},
        {"header, set cells kept", 0,
         FieldRow{id, {}, QStringLiteral("300"), QStringLiteral("7"), f, QStringLiteral("0")},
         {{id, {}, QStringLiteral("300"), QStringLiteral("7"), f, QStringLiteral("0")}}},
        {"footer, empty row filled, top 20, label shown", 1, FieldRow{id, {}, {}, {}, {}, QStringLiteral("0")},
         {{id, {}, QStringLiteral("120"), QStringLiteral("20"), f, QStringLiteral("1")}}},
        {"footer, set cells kept, label shown", 1,
         FieldRow{id, {}, QStringLiteral("300"), QStringLiteral("7"), h, QStringLiteral("0")},
         {{id, {}, QStringLiteral("300"), QStringLiteral("7"), h, QStringLiteral("1")}}},
    };
    for (const Case& c : cases) {
        auto invoice = BareInvoice();
        invoice->InvoiceOptions()->AmountDueLocation = c.location;
        if (c.present)
            AddFieldRow(invoice->Layout().fields, *c.present);
        invoice->AddInvoiceFields();
        EXPECT_EQ(FieldRows(invoice->Layout().fields), c.expected) << c.what;
    }
}

// A plain message is stored whole as the label with showlabel 3. One containing <<Date>> leaves
// the label empty with showlabel 0. A row already present is kept whatever the message says, and
// goes only when the preference is off.
TEST_F(InvoiceFieldsTest, DueDateMessageFollowsItsPreferences)
{
    const QString id = QStringLiteral("82");
    const QString plain = QStringLiteral("Payment is due within 30 days.");
    const QString dated = QStringLiteral("Please pay by <<Date>>.");
    const FieldRow own{id, QStringLiteral("Mine"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("H"),
                       QStringLiteral("1")};
    struct Case {
        const char* what;
        bool carried;
        QString message;
        int place;
        std::optional<FieldRow> present;
        std::vector<FieldRow> expected;
    };
    const Case cases[] = {
        {"whole message in the footer", true, plain, 0, {},
         {{id, plain, QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("F"), QStringLiteral("3")}}},
        {"dated message in the header", true, dated, 1, {},
         {{id, {}, QStringLiteral("120"), QStringLiteral("60"), QStringLiteral("H"), QStringLiteral("0")}}},
        {"unknown place leaves top and part empty", true, plain, 2, {},
         {{id, plain, QStringLiteral("120"), {}, {}, QStringLiteral("3")}}},
        {"present row kept as it is", true, dated, 0, own, {own}},
        {"not carried: row dropped", false, plain, 0, own, {}},
        {"not carried: nothing added", false, plain, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, not per case, so all three preferences are set on
        // each pass; otherwise a case would inherit values from the one before it.
        Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = c.carried;
        Prefs::StringPrefs(Prefs::kDueDateMessage) = c.message;
        Prefs::BytePrefs(Prefs::kDueDateMessagePlace) = c.place;
        auto invoice = BareInvoice();
        if (c.present)
            AddFieldRow(invoice->Layout().fields, *c.present);
        invoice->AddInvoiceFields();
        EXPECT_EQ(FieldRows(invoice->Layout().fields), c.expected) << c.what;
    }
}

// Both optional rows are switched on and nothing is omitted, so this pins the order in which rows
// are appended: number, date, amount due, message.
TEST_F(InvoiceFieldsTest, AllFieldsOfANewInvoiceInTheirOrder)
{
    Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage) = true;
    Prefs::StringPrefs(Prefs::kDueDateMessage) = QStringLiteral("Due on receipt");
    Prefs::BytePrefs(Prefs::kDueDateMessagePlace) = 0;
    Invoice invoice(1);
    invoice.InvoiceOptions()->AmountDueLocation = 1;
    invoice.AddInvoiceFields();
    QStringList ids;
    for (const FieldRow& row : FieldRows(invoice.Layout().fields))
        ids << row.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("51"), QStringLiteral("82")}));
    // A second pass finds every field in place.
    invoice.AddInvoiceFields();
    EXPECT_EQ(invoice.Layout().fields.size(), 4);
}
