#pragma once

#include "transfer/DataExporter.h"
#include "transfer/ExportOutcome.h"
#include "transfer/QBListFile.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;

// The QuickBooks for Windows timer-import (IIF) export: the entries not
// exported yet become time activities, preceded by the customers and jobs,
// employees, classes and service items QuickBooks needs to accept them,
// copied from the user's QuickBooks list file so that names, reference
// numbers and time stamps are the ones QuickBooks holds. QuickBooks refuses
// an activity whose customer, job or item it does not know, so such an
// entry is left out, left unexported and reported; an employee the list
// lacks gets a made-up listing and is reported. Only time entries are timer
// activities; other entries stay unexported for another export. The file is
// Windows-1252 throughout, with CR LF line ends and no byte-order mark; a
// text that code page cannot hold stops the export before anything is
// written.
class QBExporter final : public DataExporter {
public:
    // One entry as the export reads it.
    struct Entry {
        qint64 id = 0;
        QDate date;
        double hours = 0;
        QString note;
        QString client;
        QString project;
        QString timekeeper;
        QString timekeeperCode;
        QString category;
        // The entry's type: only 0, time, is a timer activity.
        int type = 0;
    };

    // The entries left out as not time, by kind: QuickBooks would take
    // their quantities or amounts for hours, so they stay for another
    // export.
    struct NotTime {
        int expenses = 0;
        int retainers = 0; // retainer deposits
        int invoices = 0;  // the entries of saved invoices
        int others = 0;    // any other kind
        [[nodiscard]] int Total() const { return expenses + retainers + invoices + others; }
        // Counts an entry of the type.
        void Add(int type);
        friend bool operator==(const NotTime&, const NotTime&) = default;
    };

    // The file's text and what went into it.
    struct Output {
        QString text;
        // The ids of the entries that got an activity line, in their order.
        QList<qint64> written;
        QStringList nonListedEmployees;
        // "Customer: ...", "Job: ...", "Item: ..." for each name the list
        // file lacks; the entries that need them are not in the file.
        QStringList nonListedNames;
        // The entries that are not time.
        NotTime notTime;
        // Why nothing may be written, told to the user: a written text holds
        // a character the file's code page lacks. Empty when all is well.
        QString refused;
    };

    // The whole export into the device: the list file, the entries, the
    // file and the marks. Written with the number of entries written and
    // marked; Stopped when the user cancelled the choice of a list file;
    // Failed after a failure that has been told (nothing is then written or
    // marked), a name or note that Windows Latin 1 cannot hold among them.
    // The marks are made in the caller's open transaction, if any, and are
    // undone with it.
    ExportOutcome ExportToIIF(QIODevice& out);

    // The entries of the last run left unexported because they are not time.
    [[nodiscard]] const NotTime& FoundNonTimeEntries() const { return m_nonTimeEntries; }
    // The sentence that tells the summary about them, each kind with its
    // own count; empty when none.
    [[nodiscard]] static QString NonTimeNote(const NotTime& left);

    // The timekeepers of the written entries that the list file does not
    // list; they were given made-up employee listings.
    [[nodiscard]] const QStringList& FoundNonListedEmployees() const { return m_nonListedEmployees; }

    // --- The format ------------------------------------------------------
    // A value as the format can carry it: tabs and line ends become spaces.
    [[nodiscard]] static QString CleanField(const QString& value);
    // MM/DD/YYYY; empty for a null date.
    [[nodiscard]] static QString DateText(const QDate& date);
    // Hours and minutes, to the nearest minute: "1:30", "0:06", "-0:15".
    [[nodiscard]] static QString DurationText(double hours);
    // The first letter of each word, in capitals: "jane doe" gives "JD".
    [[nodiscard]] static QString Initials(const QString& name);
    // The timer data line with IMPORTEDBEFORE "N" and FROMTIMER "Y"; a line
    // shorter than the header is filled out with empty fields first.
    [[nodiscard]] static QString TimerDataLine(QStringList fields);
    // An employee listing for a timekeeper the list file lacks, following
    // the list file's employee header.
    [[nodiscard]] static QString MadeUpEmployeeLine(const QStringList& header, const QString& name,
                                                    const QString& code, const QString& timeStamp);
    // The activity line of an entry (without its line end).
    [[nodiscard]] static QString TimeActivityLine(const Entry& entry);
    // The file for these entries and this list file, which must hold its
    // timer data line. dataNames are the names the data file's listings
    // hold (clients, and "client:project" for projects, as CleanField gives
    // them): a list file's customer or job spelled otherwise than an
    // entry's, letter case aside, that is one of them is that other
    // listing's, and the entry is left out as not listed.
    [[nodiscard]] static Output BuildIIF(const QBListFile& list, const QList<Entry>& entries,
                                         const QSet<QString>& dataNames = {});

private:
    // The list file to use: the stored one when it passes its check, else
    // one the user picks for this export alone; empty when there is none.
    // The file is read once, into list, and checked as read.
    QString GetQBListFile(QBListFile& list);

    // Set when the user cancelled the choice of a list file.
    bool m_choiceCancelled = false;
    QString m_qbListFilePath;
    QStringList m_nonListedEmployees;
    NotTime m_nonTimeEntries;
};
