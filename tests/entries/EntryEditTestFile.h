#pragma once

// A data file with two clients and their projects (one archived), the four
// kinds of billing category, two timekeepers, a markup and retainer money
// on the first project, for the entry editor's tests. Entries are stored
// with exactly the values given, as an older rate or an import leaves them.

#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/DataEntry.h"
#include "data/EntryType.h"
#include "data/MarkupItem.h"
#include "data/QueriesTestFile.h"

class EntryEditTestFile : public QueriesTestFile {
protected:
    EntryEditTestFile()
    {
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        acme = AddClient(QStringLiteral("Acme"));
        beta = AddClient(QStringLiteral("Beta"));
        AddProject(1, acme, QStringLiteral("J1"), QStringLiteral("Audit"));
        AddProject(2, beta, QStringLiteral("J2"), QStringLiteral("Plan"));
        AddProject(3, acme, QStringLiteral("J3"), QStringLiteral("Old"), true);
        research = AddCategory(QStringLiteral("Research"), EntryType::Activity, 50);
        mileage = AddCategory(QStringLiteral("Mileage"), EntryType::Expense, 0.5);
        fees = AddCategory(QStringLiteral("Filing fees"), EntryType::Expense, 0, true);
        retainer = AddCategory(QStringLiteral("Retainer fee"), EntryType::Retainer, 0);
        pat = AddUser(QStringLiteral("Pat Jones"));
        sam = AddUser(QStringLiteral("Sam Lee"));
        MarkupItem rush(QStringLiteral("Rush"), 10);
        EXPECT_TRUE(rush.Save());
        rushID = rush.GetID();
        // Retainer money on the first project.
        Store({.category = retainer, .type = EntryType::Retainer, .charges = 500, .total = 500});
    }

    struct Stored {
        int project = 1;
        int category = 0;
        int timekeeper = 0; // 0: Pat
        EntryType type = EntryType::Activity;
        double hours = 0;
        double rate = 0;
        double charges = 0;
        double total = 0;
        double writeoff = 0;
        QString markupName = {};
        double markupPct = 0;
        bool tax1 = false;
        bool applyToRetainer = false;
        QString note = QStringLiteral("Drafted the memo");
        // Where the money went: an invoice's number and day number, the
        // exported mark.
        int invoice = 0;
        int invoiceDate = 0;
        bool exported = false;
    };

    // The new entry's id.
    int Store(const Stored& e) const
    {
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, de_Type, "
                            "de_Hours, de_BillingRate, de_Charges, de_EntryTotal, de_WriteoffAmount, de_MarkupName, "
                            "de_MarkupAmt, de_HasTax1, de_ApplyToRetainer, de_Note, de_EntryDate, de_ImportID, "
                            "de_InvoiceNumber, de_InvoiceDate, de_Exported, de_InitialID, de_HasMark, de_ExtraData) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 45000, 'IMP-7', ?, ?, ?, 9, 1, 'x')"),
             {e.project, e.project == 2 ? beta : acme, e.category, e.timekeeper ? e.timekeeper : pat, StoredNumber(e.type),
              e.hours, e.rate, e.charges, e.total, e.writeoff, e.markupName, e.markupPct, e.tax1 ? 1 : 0,
              e.applyToRetainer ? 1 : 0, e.note, e.invoice, e.invoiceDate, e.exported ? 1 : 0});
        return static_cast<int>(db->LastInsertRowID());
    }

    [[nodiscard]] static std::unique_ptr<DataEntry> Load(int id)
    {
        auto entry = DataEntry::NewDataEntry(id);
        EXPECT_NE(entry, nullptr) << id;
        return entry;
    }

    // The stored row's values by column name.
    [[nodiscard]] QVariant Column(int id, const char* column) const
    {
        auto rs = db->DBSelect(QStringLiteral("SELECT * FROM DataEntryTable WHERE de_ID = ?"), {id});
        return rs && !rs->AtEnd() ? rs->Field(QString::fromLatin1(column)) : QVariant();
    }

    int AddUser(const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {name});
        return static_cast<int>(db->LastInsertRowID());
    }
    int AddCategory(const QString& name, EntryType type, double rate, bool noRate = false) const
    {
        CategoryListing category(db, name, rate, type, noRate);
        EXPECT_TRUE(category.Save());
        return category.GetID();
    }

    PinnedLocale locale{"en_US"};
    int acme = 0, beta = 0;
    int research = 0, mileage = 0, fees = 0, retainer = 0;
    int pat = 0, sam = 0;
    int rushID = 0;
};
