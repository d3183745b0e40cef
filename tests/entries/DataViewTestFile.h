#pragma once

// A data file with two clients, three projects, three categories (time,
// expense, retainer), two timekeepers and six entries spread over month
// ends, for the data viewer's tests.
//
//   id  project      category    keeper day         hours  total  flags
//   1   Acme:Alpha   Consulting  Ann    31 Jan 2024  1.5    150    note with a tab
//   2   Acme:Alpha   Copies      Bob     1 Feb 2024  10       5    exported, applied
//   3   Acme:Beta    Consulting  Bob    29 Feb 2024  2      200    marked
//   4   Baker:Gamma  Consulting  Ann     1 Mar 2024  0.5     50    applied to the retainer
//   5   Baker:Gamma  Retainer    Ann    15 Jan 2024  3      500    the retainer money
//   6   Baker:Gamma  Consulting  Bob    30 Jan 2024  1      100    exported
//
// Client Baker has id 2 and project Beta has id 2 too, so that a client's
// retainer test cannot pass by asking for a project of the same number.

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "data/QueriesTestFile.h"
#include "entries/DataViewSettings.h"

#include <QDate>

class DataViewTestFile : public QueriesTestFile {
protected:
    enum { Alpha = 1, Beta = 2, Gamma = 3 };

    DataViewTestFile()
    {
        Prefs::InitStringPrefs();
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 6;
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        acme = AddClient(QStringLiteral("Acme"));
        baker = AddClient(QStringLiteral("Baker"));
        AddProject(Alpha, acme, QStringLiteral("A-1"), QStringLiteral("Alpha"));
        AddProject(Beta, acme, QStringLiteral("A-2"), QStringLiteral("Beta"));
        AddProject(Gamma, baker, QStringLiteral("B-1"), QStringLiteral("Gamma"));
        consulting = AddCategory(QStringLiteral("Consulting"), 0, 100);
        copies = AddCategory(QStringLiteral("Copies"), 1, 0.5);
        retainer = AddCategory(QStringLiteral("Retainer"), -4, 0);
        ann = AddKeeper(QStringLiteral("Ann"));
        bob = AddKeeper(QStringLiteral("Bob"));
        AddViewEntry({1, Alpha, consulting, ann, QDate(2024, 1, 31), 1.5, 150, 0, QStringLiteral("Draft\tsecret")});
        AddViewEntry({2, Alpha, copies, bob, QDate(2024, 2, 1), 10, 5, 1, {}, true, false, true, 0.5});
        AddViewEntry({3, Beta, consulting, bob, QDate(2024, 2, 29), 2, 200, 0, {}, false, true});
        AddViewEntry({4, Gamma, consulting, ann, QDate(2024, 3, 1), 0.5, 50, 0, {}, false, false, true});
        AddViewEntry({5, Gamma, retainer, ann, QDate(2024, 1, 15), 3, 500, -4});
        AddViewEntry({6, Gamma, consulting, bob, QDate(2024, 1, 30), 1, 100, 0, {}, true});
    }

    // Settings of the viewer, the unnamed ones left as they start.
    static DataViewSettings View(int include, int group, DataViewSettings::SubSort sort = {}, const QDate& first = {},
                                 const QDate& last = {}, const QList<int>& subset = {})
    {
        DataViewSettings settings;
        settings.include = include;
        settings.group = group;
        settings.sort = sort;
        settings.first = first;
        settings.last = last;
        settings.subset = subset;
        return settings;
    }

    struct ViewEntry {
        int id;
        int project;
        int category;
        int keeper;
        QDate day;
        double hours;
        double total;
        int type;
        QString note = {};
        bool exported = false;
        bool marked = false;
        bool applied = false;
        double billingRate = 100;
    };

    void AddViewEntry(const ViewEntry& e) const
    {
        const int client = e.project == Gamma ? baker : acme;
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_ID, de_JobID, de_Client, de_Category, de_Timekeeper, "
                            "de_EntryDate, de_Hours, de_Charges, de_EntryTotal, de_BillingRate, de_Type, de_Note, "
                            "de_Exported, de_HasMark, de_ApplyToRetainer, de_MarkupAmt, de_Tax1, de_Tax2, de_Tax3, "
                            "de_WriteoffAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
             {e.id, e.project, client, e.category, e.keeper, Utilities::DateInteger(e.day), e.hours, e.total, e.total,
              e.billingRate, e.type, e.note, e.exported ? 1 : 0, e.marked ? 1 : 0, e.applied ? 1 : 0});
    }

    int AddCategory(const QString& name, int type, double rate) const
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate) "
                            "VALUES (?, ?, ?, ?, 0)"),
             {name, name, rate, type});
        return static_cast<int>(db->LastInsertRowID());
    }

    int AddKeeper(const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name) VALUES (?)"), {name});
        return static_cast<int>(db->LastInsertRowID());
    }

    [[nodiscard]] bool Marked(int entryID) const
    {
        return Count(QStringLiteral("SELECT de_HasMark FROM DataEntryTable WHERE de_ID = ?"), {entryID}) != 0;
    }

    int acme = 0;
    int baker = 0;
    int consulting = 0;
    int copies = 0;
    int retainer = 0;
    int ann = 0;
    int bob = 0;
};
