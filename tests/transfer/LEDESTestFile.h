#pragma once

// A data file with a client, a project, a timekeeper and billing categories
// that carry every LEDES code, a scripted LEDES information window, and a
// reader that checks a written LEDES file the way an e-billing system does.

#include "TransferTestFile.h"

#include "core/UtilitiesDates.h"
#include "transfer/DataExporter.h"

#include <QRegularExpression>
#include <deque>
#include <map>

// The answers of the LEDES information window, in order; an unscripted
// page is cancelled. Each call is noted with what the exporter showed.
struct ScriptedInfoWindow {
    struct Call {
        int page = -1;
        int startNum = 0;
        QDate firstDate;
        QDate lastDate;
        int rows = 0;
    };
    std::vector<Call> calls;
    std::deque<std::function<std::optional<InvoiceInfo>(RecordSet*)>> answers;

    std::optional<InvoiceInfo> Open(int page, DataExporter& exporter, RecordSet* missing)
    {
        calls.push_back({page, exporter.StartNum, exporter.FirstDate, exporter.LastDate,
                         missing ? missing->RecordCount() : 0});
        if (answers.empty())
            return std::nullopt;
        auto next = std::move(answers.front());
        answers.pop_front();
        return next(missing);
    }
};

class LEDESTestFile : public TransferTestFile {
protected:
    LEDESTestFile()
    {
        DataExporter::SetInfoOpener([this](int page, DataExporter& exporter, RecordSet* missing) {
            return window.Open(page, exporter, missing);
        });
        Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = 1001;
        Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM-42");
        client = AddClient(QStringLiteral("Acme"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'ACME01' WHERE cl_ID = ?"), {client});
        AddProject(1, client, QStringLiteral("M-100"), QStringLiteral("Merger"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_FirstName, us_LastName, us_ExtrnRef, "
                            "us_LEDESRole) VALUES (1, 'Ann Smith', 'Ann', 'Smith', 'AS', 'PARTNR')"));
        research = AddCategoryRow(QStringLiteral("Research"), 200);
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'A102' WHERE bc_ID = ?"), {research});
        copies = AddCategoryRow(QStringLiteral("Copies"), 0.25);
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = 'E101', bc_Type = 1 WHERE bc_ID = ?"), {copies});
    }
    ~LEDESTestFile() override { DataExporter::SetInfoOpener({}); }

    struct Row {
        int type = 0;
        double hours = 0;
        double rate = 0;
        double charges = 0;
        double markup = 0;
        double writeoff = 0;
        QDate date = QDate(2011, 3, 5);
        QString note = {};
        int category = 0; // 0: Research for time, Copies for expenses
        int timekeeper = 1;
        int project = 1;
        int client = 0; // 0: the fixture's client, whatever the project
        double tax = 0;
        bool chargedToRetainer = false;
        double tax2 = 0;
        double tax3 = 0;
        double entryTotal = 0;
    };

    // An unexported entry's id.
    int AddRow(const Row& r) const
    {
        const int category = r.category ? r.category : (r.type == 1 ? copies : research);
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_Timekeeper, de_Type, "
                            "de_Hours, de_BillingRate, de_Charges, de_MarkupAmt, de_WriteoffAmount, de_Tax1, "
                            "de_Tax2, de_Tax3, de_EntryDate, de_Note, de_Exported, de_EntryTotal, de_ApplyToRetainer) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
             {r.project, r.client ? r.client : client, category, r.timekeeper, r.type, r.hours, r.rate, r.charges,
              r.markup, r.writeoff, r.tax, r.tax2, r.tax3, Utilities::DateInteger(r.date), r.note, r.entryTotal,
              r.chargedToRetainer ? 1 : 0});
        return static_cast<int>(db->LastInsertRowID());
    }

    // The invoice page confirmed with these values.
    static std::function<std::optional<InvoiceInfo>(RecordSet*)> Confirm(const QDate& start, const QDate& end,
                                                                          int firstNumber = 1, int number = 1042)
    {
        return [=](RecordSet*) {
            InvoiceInfo info;
            info.Description = QStringLiteral("March services");
            info.StartDate = start;
            info.EndDate = end;
            info.FirstNumber = firstNumber;
            info.InvoiceDate = QDate(2011, 4, 1);
            info.InvoiceNum = number;
            return std::optional<InvoiceInfo>(info);
        };
    }

    // A second and a third client with a matter each, projects 2 and 3.
    void AddClients()
    {
        baker = AddClient(QStringLiteral("Baker"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'BAK01' WHERE cl_ID = ?"), {baker});
        AddProject(2, baker, QStringLiteral("M-200"), QStringLiteral("Lease"));
        carter = AddClient(QStringLiteral("carter"));
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'CAR01' WHERE cl_ID = ?"), {carter});
        AddProject(3, carter, QStringLiteral("M-300"), QStringLiteral("Estate"));
    }

    // A code page confirmed after the function stored the codes.
    static std::function<std::optional<InvoiceInfo>(RecordSet*)> SaveCodes(std::function<void()> store)
    {
        return [=](RecordSet*) {
            store();
            return std::optional<InvoiceInfo>(InvoiceInfo{});
        };
    }

    QVariant StoredSerial() const
    {
        const auto rows = db->DBSelect(QStringLiteral("SELECT le_LastSerialNum FROM LEDESInfoTable"));
        return rows && !rows->AtEnd() ? rows->IdxField(0) : QVariant();
    }

    ScriptedInfoWindow window;
    int client = 0;
    int baker = 0;
    int carter = 0;
    int research = 0;
    int copies = 0;
};

// The timekeeper classifications a receiver takes: the LEDES committee's
// revised list.
inline const QStringList& RevisedClassifications()
{
    static const QStringList codes = QStringLiteral(
        "ADJSTR ADJSMT ANALST ARBITR ASSOC TRANEE AUDITR CLKSEC CONSLT TEMPAT TEMPOS CSTCNS CTRPTR DSCATT DSCPMG "
        "DSCANJ DSCANS DOCCDR DOCRAT DOCRNA EVDEVL EXPERT FLTFEE FORANL HLNLPF INVSTG IPSVPV IPAGNT LGLAST LGLINT "
        "LGPRMG LIBRRN MEDITR MDRCRV OFCOUN NBOTHR PARALG PARTNR RSRCHR RSPROF SECNDE SPAGNT SOLDSG STFATT STFCNS "
        "TPADMN TRAINR TRNDEV TRNFAG TRANSL VIDOGR").split(QLatin1Char(' '));
    return codes;
}

// The original LEDES 1998B classifications, which a few receivers still ask for.
inline const QStringList& OriginalClassifications()
{
    static const QStringList codes{QStringLiteral("PT"), QStringLiteral("AS"), QStringLiteral("OC"),
                                   QStringLiteral("LA"), QStringLiteral("OT")};
    return codes;
}

// Reads a LEDES 1998B file as a receiving e-billing system checks it: the
// two opening lines (the marker and the 24 field names), 24 fields on every
// line item, every amount with two decimals and a digit before the point,
// dates as YYYYMMDD, a classification from the list the receiver takes
// (the revised one unless told), each
// invoice's total on every one of its lines equal to the sum of its line
// totals, a description on every line, and each line's total equal to its
// units times its unit cost plus its adjustment, to the cent, on every line
// (an adjustment line, IF or IE, has no units, so it totals its adjustment
// amount), and no line with negative units. Gives the line items' fields; adds a test failure for each rule
// broken.
inline std::vector<QStringList> ReadLEDES(const QByteArray& bytes,
                                          const QStringList& classifications = RevisedClassifications())
{
    std::vector<QStringList> items;
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "byte-order mark";
    EXPECT_FALSE(bytes.contains('\r'));
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 2) {
        ADD_FAILURE() << "no opening lines";
        return items;
    }
    EXPECT_EQ(lines.at(0), QStringLiteral("LEDES1998B[]"));
    EXPECT_EQ(lines.at(1),
              QStringLiteral("INVOICE_DATE|INVOICE_NUMBER|CLIENT_ID|LAW_FIRM_MATTER_ID|INVOICE_TOTAL|"
                             "BILLING_START_DATE|BILLING_END_DATE|INVOICE_DESCRIPTION|LINE_ITEM_NUMBER|"
                             "EXP/FEE/INV_ADJ_TYPE|LINE_ITEM_NUMBER_OF_UNITS|LINE_ITEM_ADJUSTMENT_AMOUNT|"
                             "LINE_ITEM_TOTAL|LINE_ITEM_DATE|LINE_ITEM_TASK_CODE|LINE_ITEM_EXPENSE_CODE|"
                             "LINE_ITEM_ACTIVITY_CODE|TIMEKEEPER_ID|LINE_ITEM_DESCRIPTION|LAW_FIRM_ID|"
                             "LINE_ITEM_UNIT_COST|TIMEKEEPER_NAME|TIMEKEEPER_CLASSIFICATION|CLIENT_MATTER_ID[]"));
    static const QRegularExpression money(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    static const QRegularExpression units(QStringLiteral("^-?\\d+\\.\\d{1,4}$"));
    static const QRegularExpression date(QStringLiteral("^\\d{8}$"));
    // Cents of a money field, ten-thousandths of a units field.
    const auto scaled = [](const QString& field, int decimals) -> qint64 {
        if (field.isEmpty())
            return 0;
        const bool negative = field.startsWith(QLatin1Char('-'));
        const QStringList parts = field.mid(negative ? 1 : 0).split(QLatin1Char('.'));
        const qint64 value = parts.at(0).toLongLong() * static_cast<qint64>(std::pow(10, decimals)) +
                             parts.value(1).leftJustified(decimals, QLatin1Char('0')).toLongLong();
        return negative ? -value : value;
    };
    // By invoice number: the total its lines carry, the sum of its lines
    // and the client it bills.
    struct Invoice {
        QString total;
        qint64 sum = 0;
        QString client;
    };
    std::map<QString, Invoice> invoices;
    for (int i = 2; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.endsWith(QStringLiteral("[]")));
        const QStringList fields = line.chopped(2).split(QLatin1Char('|'));
        EXPECT_EQ(fields.size(), 24);
        if (fields.size() != 24)
            continue;
        for (int f : {4, 12, 20}) {
            EXPECT_TRUE(money.match(fields.at(f)).hasMatch()) << f + 1 << ": " << fields.at(f).toStdString();
        }
        for (int f : {0, 5, 6, 13}) {
            EXPECT_TRUE(date.match(fields.at(f)).hasMatch() &&
                        QDate::fromString(fields.at(f), QStringLiteral("yyyyMMdd")).isValid())
                << f + 1 << ": " << fields.at(f).toStdString();
        }
        EXPECT_TRUE(classifications.contains(fields.at(22))) << fields.at(22).toStdString();
        EXPECT_LE(fields.at(21).size(), 30) << fields.at(21).toStdString();
        // Validating receivers refuse a line that describes nothing.
        EXPECT_FALSE(fields.at(18).trimmed().isEmpty()) << "empty LINE_ITEM_DESCRIPTION";
        if (!fields.at(11).isEmpty()) {
            EXPECT_TRUE(money.match(fields.at(11)).hasMatch()) << fields.at(11).toStdString();
        }
        if (!fields.at(10).isEmpty()) {
            EXPECT_TRUE(units.match(fields.at(10)).hasMatch()) << fields.at(10).toStdString();
        }
        EXPECT_FALSE(fields.at(10).startsWith(QLatin1Char('-'))) << "negative units";
        const qint64 total = scaled(fields.at(12), 2);
        static const QStringList types{QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("IF"),
                                       QStringLiteral("IE")};
        EXPECT_TRUE(types.contains(fields.at(9))) << fields.at(9).toStdString();
        // An adjustment line, IF or IE, carries its amount.
        if (fields.at(9).startsWith(QLatin1Char('I'))) {
            EXPECT_FALSE(fields.at(11).isEmpty()) << "adjustment without its amount";
        }
        // The rule a receiver recomputes on every line, whatever its type:
        // units (empty is none) times unit cost, plus the adjustment, is
        // the line's total, to the cent.
        const qint64 product = scaled(fields.at(10), 4) * scaled(fields.at(20), 2);
        const qint64 productCents = (product + (product >= 0 ? 5000 : -5000)) / 10000;
        EXPECT_EQ(productCents + scaled(fields.at(11), 2), total) << "units x cost + adjustment";
        Invoice& invoice = invoices[fields.at(1)];
        if (invoice.total.isEmpty()) {
            invoice.total = fields.at(4);
            invoice.client = fields.at(2);
        }
        EXPECT_EQ(fields.at(4), invoice.total);
        EXPECT_EQ(fields.at(2), invoice.client) << "one client per invoice";
        invoice.sum += total;
        items.push_back(fields);
    }
    for (const auto& [number, invoice] : invoices) {
        EXPECT_EQ(scaled(invoice.total, 2), invoice.sum) << "invoice total of " << number.toStdString();
    }
    return items;
}
