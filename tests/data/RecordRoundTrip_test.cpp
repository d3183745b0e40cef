// Every record reads back every value it stored: each case fills a record
// with values unlike the defaults, saves it, loads it again by id and
// compares every field.

#include "core/Prefs.h"
#include "data/BillingRate.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DLDataEntry.h"
#include "data/DataEntry.h"
#include "data/GlossaryListing.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/UserListing.h"

#include "SmallListsTestFile.h"
#include "data/EntryType.h"

#include <QVariantMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Fields = QVariantMap;

// Names of tables and columns can't be bound in SQL, so they are put into the text, while the id
// is bound. The set comes back standing on its first row, ready for a constructor that reads the
// record from it.
std::unique_ptr<RecordSet> row(OBDataBase* db, const char* table, const char* idColumn, int id)
{
    auto rs = db->DBSelect(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(idColumn)),
                           {id});
    EXPECT_TRUE(rs && !rs->AtEnd()) << table << " " << id;
    return rs;
}

// The saved and the loaded record both pass through the same function, so their maps have the same
// keys and can be compared without knowing the type. Only what is listed here gets compared: a
// field added to the record needs a line here too. The type goes in as its stored number.
Fields fieldsOf(const CategoryListing& c)
{
    return {{QStringLiteral("id"), c.GetID()},           {QStringLiteral("name"), c.Name()},         {QStringLiteral("rate"), c.Rate},
            {QStringLiteral("type"), StoredNumber(c.Type)},            {QStringLiteral("noRate"), c.NoRate},       {QStringLiteral("alias"), c.ReportAlias},
            {QStringLiteral("retainer"), c.RetainerDefault}, {QStringLiteral("markupName"), c.MarkupName}, {QStringLiteral("markupPct"), c.MarkupPct},
            {QStringLiteral("t1"), c.Taxable1},          {QStringLiteral("t2"), c.Taxable2},         {QStringLiteral("t3"), c.Taxable3},
            {QStringLiteral("ref"), c.ExternalRef},      {QStringLiteral("exclude"), c.Exclude},     {QStringLiteral("ledes"), c.LEDESType}};
}

Fields fieldsOf(const ClientListing& c)
{
    return {{QStringLiteral("id"), c.GetID()},     {QStringLiteral("name"), c.Name()},       {QStringLiteral("code"), c.Code},         {QStringLiteral("rate"), c.BillRate},
            {QStringLiteral("contact"), c.Contact}, {QStringLiteral("company"), c.Company},  {QStringLiteral("a1"), c.Address1},       {QStringLiteral("a2"), c.Address2},
            {QStringLiteral("city"), c.City},       {QStringLiteral("state"), c.State},      {QStringLiteral("zip"), c.Zip},           {QStringLiteral("country"), c.Country},
            {QStringLiteral("phone"), c.Telephone}, {QStringLiteral("email"), c.Email},      {QStringLiteral("calendar"), c.iCalCalendar},
            {QStringLiteral("ref"), c.ExternalReference}, {QStringLiteral("exclude"), c.Exclude}};
}

// Serves active and archived projects alike; the archive flag is among the fields, so a project
// loaded with the wrong state shows up.
Fields fieldsOf(const ProjectListing& p)
{
    return {{QStringLiteral("id"), p.GetID()},        {QStringLiteral("client"), p.client},     {QStringLiteral("custom"), p.customData}, {QStringLiteral("estimate"), p.Estimate()},
            {QStringLiteral("job"), p.JobNum()},      {QStringLiteral("name"), p.Name()},       {QStringLiteral("po"), p.PONum},          {QStringLiteral("rate"), p.ProjBillRate},
            {QStringLiteral("ref"), p.ExternalReference}, {QStringLiteral("description"), p.Description}, {QStringLiteral("archive"), p.Archive()},
            {QStringLiteral("exclude"), p.Exclude},   {QStringLiteral("launcher"), p.Launcher()}};
}

// The user's billing rates are not in the map; the billing rate case covers them.
Fields fieldsOf(const UserListing& u)
{
    return {{QStringLiteral("id"), u.GetID()},       {QStringLiteral("name"), u.Name()},     {QStringLiteral("first"), u.FirstName}, {QStringLiteral("last"), u.LastName},
            {QStringLiteral("ref"), u.ExternalReference}, {QStringLiteral("role"), u.LEDESRole}, {QStringLiteral("exclude"), u.Exclude}};
}

Fields fieldsOf(const MarkupItem& m)
{
    return {{QStringLiteral("id"), m.GetID()}, {QStringLiteral("name"), m.Name()}, {QStringLiteral("percent"), m.Percent}, {QStringLiteral("exclude"), m.Exclude}};
}

Fields fieldsOf(const GlossaryListing& g)
{
    return {{QStringLiteral("id"), g.GetID()}, {QStringLiteral("name"), g.Abbreviation}, {QStringLiteral("expanded"), g.Expanded()}};
}

// There is no id here, since the rate is found again through its user and not by its own number.
Fields fieldsOf(const BillingRate& r)
{
    return {{QStringLiteral("category"), r.categoryID}, {QStringLiteral("client"), r.clientID}, {QStringLiteral("user"), r.UserID}, {QStringLiteral("rate"), r.rate},
            {QStringLiteral("default"), r.isDefault}};
}

// One function for both kinds of entry, with dailyLog choosing the fields that only one kind is
// compared by. The saved and the loaded entry need the same flag, or their keys differ and the
// test fails for that alone.
Fields fieldsOf(const DataEntry& e, bool dailyLog)
{
    Fields f{{QStringLiteral("id"), e.ID()},
             {QStringLiteral("category"), e.CategoryID()},
             {QStringLiteral("rate"), e.Rate()},
             {QStringLiteral("hours"), e.Hours()},
             {QStringLiteral("charges"), e.NetCharges()},
             {QStringLiteral("date"), e.DateSecs},
             {QStringLiteral("elapsed"), e.ElapsedSecs},
             {QStringLiteral("total"), e.EntryTotal()},
             {QStringLiteral("mark"), e.HasMark},
             {QStringLiteral("retainer"), e.ChargeToRetainer},
             {QStringLiteral("t1"), e.HasT1()},
             {QStringLiteral("t2"), e.HasT2()},
             {QStringLiteral("t3"), e.HasT3()},
             {QStringLiteral("job"), e.JobID},
             {QStringLiteral("client"), e.Client},
             {QStringLiteral("markupName"), e.MarkupName},
             {QStringLiteral("markup"), e.Markup()},
             {QStringLiteral("note"), e.Note},
             {QStringLiteral("tax1"), e.GetTax1()},
             {QStringLiteral("tax2"), e.GetTax2()},
             {QStringLiteral("tax3"), e.GetTax3()},
             {QStringLiteral("start"), e.StartTime()},
             {QStringLiteral("end"), e.EndTime()},
             {QStringLiteral("type"), StoredNumber(e.type())},
             {QStringLiteral("writeoff"), e.WriteoffAmount},
             {QStringLiteral("timekeeper"), e.Timekeeper},
             {QStringLiteral("ical"), e.iCalImport}};
    if (dailyLog) {
        f.insert(QStringLiteral("timing"), e.Timing);
        f.insert(QStringLiteral("timerStart"), e.TimerStart);
        f.insert(QStringLiteral("sortOrder"), e.DLEntryID);
    } else {
        f.insert(QStringLiteral("initialID"), e.InitialID());
        f.insert(QStringLiteral("invoiceNumber"), e.InvoiceNumber);
        f.insert(QStringLiteral("invoiceDate"), e.InvoiceDate);
        f.insert(QStringLiteral("importID"), e.ImportID);
        f.insert(QStringLiteral("extra"), e.ExtraData);
        f.insert(QStringLiteral("exported"), e.Exported);
    }
    return f;
}

// Saved before an entry uses it, so the category id that the entry stores belongs to a row in the
// file.
std::shared_ptr<CategoryListing> savedCategory(OBDataBase* db)
{
    auto category = std::make_shared<CategoryListing>(db, QStringLiteral("Research"), 100);
    EXPECT_TRUE(category->Save());
    return category;
}

// Fills what both kinds of entry share; the two cases add their own fields afterwards. The values
// need not agree with one another, they only have to come back as they were. Fractions such as
// 12.5, 3.25 and 100.25 are exact in binary, so a difference comes from storing or loading and not
// from the number itself, and a column cut to whole numbers would show.
void fillEntry(DataEntry& e, const std::shared_ptr<CategoryListing>& category)
{
    Prefs::DoublePrefs(13) = 8;
    Prefs::DoublePrefs(14) = 5;
    // Comes first, so that nothing the category brings along can replace the values set below.
    e.SetCategory(category, false);
    e.Client = 3;
    e.JobID = 12;
    e.Timekeeper = 4;
    // 40000 days of 86400 seconds are 3,456,000,000, more than a 32-bit int holds; the .0 makes
    // the product a double. It is a whole number of days, with no time of day in it.
    e.DateSecs = 40000.0 * 86400;
    e.HasMark = e.ChargeToRetainer = e.iCalImport = true;
    e.MarkupName = QStringLiteral("Rush");
    e.Markup(12.5);
    // The quote would end an SQL text it was pasted into, and the tab and line break would be lost
    // by anything that tidies white space.
    e.Note = QStringLiteral("O'Brien\ttabs\nand lines");
    // The flags are set before the calculation so that it sees both. The third is left alone,
    // which lets a mix-up with the other two show.
    e.HasT1(true);
    e.HasT2(true);
    e.CalculateTaxes(true);
    e.Hours(1.5);
    e.StartTime(100.25);
    e.EndTime(5500.75);
    e.WriteoffAmount = 3.25;
    // Set last, so it is this type that gets saved and not one taken from the category.
    e.type(EntryType::Expense);
}

// The pair is in the order saved, loaded. A failed save inside run is reported with EXPECT,
// because ASSERT can't leave a function that returns a value.
struct Case {
    const char* record;
    // Saves a filled record and loads it again: the fields before and after.
    std::function<std::pair<Fields, Fields>(OBDataBase*)> run;
};

const Case kRoundTripCases[] = {
    {"activity without a rate",
     [](OBDataBase* db) {
         CategoryListing c(db, QStringLiteral("Pro bono"), 0);
         c.NoRate = true;
         c.ReportAlias = QStringLiteral("Free");
         c.MarkupName = QStringLiteral("M");
         c.MarkupPct = 5;
         // The second tax flag is left out on purpose of contrast: with the first and third set,
         // reading a neighbour's column changes the result.
         c.Taxable1 = c.Taxable3 = c.Exclude = c.RetainerDefault = true;
         c.ExternalRef = QStringLiteral("X1");
         c.LEDESType = QStringLiteral("Fee");
         EXPECT_TRUE(c.Save());
         // The record is read back by the id it has after Save(). The record set is a temporary
         // that lasts until the end of this statement, long enough for the constructor to read it
         // and for fieldsOf to copy the values out.
         return std::pair(fieldsOf(c), fieldsOf(CategoryListing(db, *row(db, "BillCatTable", "bc_ID", c.GetID()))));
     }},
    {"retainer with a rate",
     [](OBDataBase* db) {
         // The counterpart of the case above: a type is given and NoRate is false, so the flag is
         // read back in both states.
         CategoryListing c(db, QStringLiteral("Retainer"), 50, EntryType::Retainer);
         c.NoRate = false;
         EXPECT_TRUE(c.Save());
         return std::pair(fieldsOf(c), fieldsOf(CategoryListing(db, *row(db, "BillCatTable", "bc_ID", c.GetID()))));
     }},
    {"client",
     [](OBDataBase* db) {
         ClientListing c(db, QStringLiteral("Acme"), QStringLiteral("AC"));
         int n = 0;
         // Numbering gives each text a value of its own, from "value 1" in Contact to "value 12"
         // in ExternalReference. Two columns swapped on saving or loading would therefore differ,
         // which equal texts would hide.
         for (QString* text : {&c.Contact, &c.Company, &c.Address1, &c.Address2, &c.City, &c.State, &c.Zip, &c.Country,
                               &c.Telephone, &c.Email, &c.iCalCalendar, &c.ExternalReference})
             *text = QStringLiteral("value %1").arg(++n);
         c.BillRate = 125.5;
         c.Exclude = true;
         EXPECT_TRUE(c.Save());
         return std::pair(fieldsOf(c), fieldsOf(ClientListing(db, *row(db, "ClientTable", "cl_ID", c.GetID()))));
     }},
    {"project and archived project",
     [](OBDataBase* db) {
         Fields before;
         Fields after;
         // One class is stored in two tables, so both ways are run and gathered in one result.
         for (const bool archived : {false, true}) {
             ProjectListing p(db, 0, 3, QStringLiteral("Audit"), QStringLiteral("J-1"), QString(),
                              QStringLiteral("custom"), 1200, 95.5);
             p.PONum = QStringLiteral("PO 7");
             p.Description = QStringLiteral("Yearly audit");
             p.ExternalReference = QStringLiteral("R");
             // Opposite to the archive flag in both rounds: true and false for the active project,
             // false and true for the archived one. Reading one flag from the other's column can't
             // go unnoticed.
             p.Exclude = !archived;
             p.Archive(archived);
             EXPECT_TRUE(p.Save());
             // Each project's map is nested as one value under its key. The two are compared
             // whole, so a failure names only "project" or "archived" and not the field that
             // differs.
             before.insert(archived ? QStringLiteral("archived") : QStringLiteral("project"), fieldsOf(p));
             const auto rs = archived ? row(db, "ArchiveTable", "ar_ID", p.GetID())
                                      : row(db, "ProjectTable", "pr_ID", p.GetID());
             // The loader is told which table the row is from, as the columns of the two have
             // different prefixes.
             after.insert(archived ? QStringLiteral("archived") : QStringLiteral("project"), fieldsOf(ProjectListing(db, *rs, archived)));
         }
         return std::pair(before, after);
     }},
    {"timekeeper",
     [](OBDataBase* db) {
         UserListing u(db, QStringLiteral("Ann"), QStringLiteral("Smith-Jones"), QStringLiteral("E5"));
         u.LEDESRole = QStringLiteral("PT");
         u.Exclude = true;
         EXPECT_TRUE(u.Save());
         return std::pair(fieldsOf(u), fieldsOf(UserListing(db, *row(db, "UserTable", "us_ID", u.GetID()))));
     }},
    {"markup",
     [](OBDataBase* db) {
         // Takes no database, unlike most records here, while the check below looks in db. Save()
         // has to reach that same file on its own.
         MarkupItem m(QStringLiteral("Rush"), 12.5);
         m.Exclude = true;
         EXPECT_TRUE(m.Save());
         return std::pair(fieldsOf(m), fieldsOf(MarkupItem(*row(db, "MarkupTable", "mu_ID", m.GetID()))));
     }},
    {"glossary item",
     [](OBDataBase* db) {
         GlossaryListing g(db, QStringLiteral("tc"), QStringLiteral("telephone call"));
         EXPECT_TRUE(g.Save());
         return std::pair(fieldsOf(g), fieldsOf(GlossaryListing(db, *row(db, "GlossaryTable", "gl_ID", g.GetID()))));
     }},
    {"billing rate",
     [](OBDataBase* db) {
         // Loaded the way a user gets its rates, not from a row. The user is never saved here: the
         // 6 it is given matches the rate's UserID, and that is enough to find it.
         BillingRate r;
         r.categoryID = 4;
         r.clientID = 5;
         r.UserID = 6;
         r.rate = 77.25;
         r.isDefault = true;
         EXPECT_TRUE(r.Save());
         UserListing user(db, QStringLiteral("Rater"), 6);
         user.LoadBillingRates();
         EXPECT_EQ(user.rates.size(), 1U);
         // With no rate loaded, an empty map is returned instead of taking the front of an empty
         // list; the comparison of keys then reports the loss.
         return std::pair(fieldsOf(r), user.rates.empty() ? Fields() : fieldsOf(*user.rates.front()));
     }},
    {"entry",
     [](OBDataBase* db) {
         DataEntry e(db);
         fillEntry(e, savedCategory(db));
         // These fields are compared for stored entries only, so they are set here and not in
         // fillEntry.
         e.InvoiceNumber = 7;
         e.InvoiceDate = 40010;
         e.ImportID = QStringLiteral("imp");
         e.ExtraData = QStringLiteral("extra");
         e.Exported = true;
         EXPECT_TRUE(e.Save());
         const auto loaded = DataEntry::NewDataEntry(e.ID());
         EXPECT_TRUE(loaded);
         // An entry that could not be loaded gives an empty map, so the test fails on the keys
         // without touching a null pointer.
         return std::pair(fieldsOf(e, false), loaded ? fieldsOf(*loaded, false) : Fields());
     }},
    {"daily-log entry",
     [](OBDataBase* db) {
         // The daily log's table has to be there before the entry is saved.
         EXPECT_TRUE(DBOps::VerifyTable(QStringLiteral("DLEntriesTable"), db));
         // The id is chosen here and not given by the save, so the row is looked up below by the
         // same 9. DLEntryID is a separate text value, "4", which keeps the two from being
         // mistaken for each other.
         DLDataEntry e(9);
         fillEntry(e, savedCategory(db));
         e.Timing = true;
         e.TimerStart = 3600.5;
         e.DLEntryID = QStringLiteral("4");
         EXPECT_TRUE(e.Save());
         // Kept in a variable because the loader is handed a bare pointer to it. The prefix passed
         // along tells the loader how this table's columns begin.
         const auto rs = row(db, "DLEntriesTable", "dle_ID", 9);
         const auto loaded = DLDataEntry::NewDataEntry(rs.get(), QStringLiteral("dle_"), false);
         EXPECT_TRUE(loaded);
         return std::pair(fieldsOf(e, true), loaded ? fieldsOf(*loaded, true) : Fields());
     }},
};

} // namespace

TEST(RecordRoundTrip, EveryFieldReadsBackAsSaved)
{
    for (const Case& c : kRoundTripCases) {
        SCOPED_TRACE(c.record);
        // Made anew for each case, so no row or id from an earlier record can be the one found.
        SmallListsTestFile file;
        QMDFiles files;
        const auto [saved, loaded] = c.run(file.db);
        // The loop below goes through the saved fields only. Comparing the keys first also catches
        // a field that exists just on the loaded side, and a load that gave nothing.
        EXPECT_EQ(loaded.keys(), saved.keys());
        for (auto it = saved.constBegin(); it != saved.constEnd(); ++it) {
            // EXPECT lets the loop go on after a difference, so one run shows every field of the
            // record that didn't come back.
            EXPECT_TRUE(loaded.value(it.key()) == it.value())
                << it.key().toStdString() << ": saved " << it.value().toString().toStdString() << ", loaded "
                << loaded.value(it.key()).toString().toStdString();
        }
    }
}
