// Random sequences of the steps a billing clerk takes with invoices (make,
// carry a balance forward, pay, adjust, delete, restore, reprint) under the
// C, German and French locales, each checked against a model kept here and
// against both files read back with SQLite itself after every step: the
// open balances add up to the work billed and not yet paid, every saved
// invoice prints the figures it holds, and no entry is billed on two live
// invoices. QM_INVOICE_STEPS_SEED runs another sequence than the suite's.
#include "InvoiceWinTestFixture.h"

#include "app/InvoiceNumbers.h"
#include "core/UtilitiesDates.h"
#include "invoices/InvoiceList.h"
#include "invoices/InvoiceStore.h"
#include "invoices/InvoiceViewer.h"
#include "reports/window/InvoiceItemInput.h"
#include "support/FileRows.h"
#include "support/ScriptedPrompter.h"
#include "support/ShownAmounts.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace {


// A money figure as printed in the locale ("1.234,56 €", "-1 234,56",
// "$1,234.56") in cents.
long long printedCents(const QString& text, const QLocale& locale)
{
    return CentsOf(text, locale.decimalPoint().at(0));
}

long long toCents(double amount)
{
    return std::llround(amount * 100);
}

// What the model knows of one live invoice.
struct Modelled {
    int client = 0;
    int project = 0;
    long long work = 0;     // its own entries' totals
    long long interest = 0;
    long long paid = 0;     // payments, as a positive sum
    long long adjusted = 0; // adjustments, signed
    // The invoice whose balance it carried forward, and the amount.
    int carriedFrom = 0;
    long long carriedIn = 0;
    // The balances later invoices carried away from it: by their number.
    std::map<int, long long> carriedOut;
    std::set<int> entries;

    [[nodiscard]] long long Balance() const
    {
        long long out = 0;
        for (const auto& [later, amount] : carriedOut)
            out += amount;
        return work + interest + adjusted - paid + carriedIn - out;
    }
};

class InvoiceStepsModelTest : public InvoiceWinTest {
protected:
    InvoiceStepsModelTest()
    {
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        // The fixture's two entries are Acme's; the model knows them.
        for (const QString& row : DataValues(QStringLiteral("SELECT de_ID || ':' || ROUND(de_EntryTotal * 100) FROM DataEntryTable")))
            m_entryCents[row.section(u':', 0, 0).toInt()] = std::llround(row.section(u':', 1, 1).toDouble());
        for (const auto& [id, cents] : m_entryCents)
            m_unbilled[acme].insert(id);
    }

    [[nodiscard]] QString InvoiceFilePath() const { return folders.DataFile(QStringLiteral("Invoices.qmmi")); }
    [[nodiscard]] QStringList InvoiceValues(const QString& sql, const QVariantList& values = {}) const
    {
        return FileRows(InvoiceFilePath(), sql, values);
    }
    [[nodiscard]] static QStringList DataValues(const QString& sql, const QVariantList& values = {})
    {
        return FileRows(DBOps::gDataFile(), sql, values);
    }

    void UseLocale(const char* name)
    {
        m_locale = QString::fromLatin1(name);
        QLocale::setDefault(QLocale(m_locale));
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
    }

    // An amount as the clerk types it in the locale: its own decimal
    // sign, now and then its group separator too.
    [[nodiscard]] QString Typed(long long cents, bool grouped) const
    {
        QLocale locale;
        locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
        return locale.toString(static_cast<double>(cents) / 100.0, 'f', 2);
    }

    // A new entry of the client's project, with odd cents and now and
    // then a tax.
    void AddEntry(int client, std::optional<long long> netCents = std::nullopt)
    {
        const double net = static_cast<double>(netCents ? *netCents : m_random.bounded(100, 400000)) / 100.0;
        const double tax = !netCents && m_random.bounded(3) == 0 ? Utilities::QMRound(net * 0.0825) : 0.0;
        const int id = Add({.project = client == acme ? int(Alpha) : int(Beta),
                            .day = kDay + static_cast<int>(m_random.bounded(10)),
                            .hours = 1,
                            .net = net,
                            .tax1 = tax});
        m_entryCents[id] = toCents(net) + toCents(tax);
        m_unbilled[client].insert(id);
        m_log << QStringLiteral("entry %1 of %2: %3").arg(id).arg(client).arg(m_entryCents[id]);
    }

    // The invoice made and saved as its window saves it; its window closed.
    bool MakeAndSave(int client, int number, int carriedFrom, long long carried, long long interest, bool withWork)
    {
        auto invoice = modReport::NewInvoice();
        invoice->IncludeTime = invoice->IncludeExpenses = true;
        invoice->IncludeMarked = invoice->IncludeUnmarked = true;
        invoice->FirstDate = kDay - 100;
        invoice->LastDate = kDay + 100;
        invoice->Page.PageSetupString = LetterPageSetup();
        if (carriedFrom > 0) {
            invoice->IsBalanceForwardInvoice = true;
            invoice->BalanceFromInvoiceNum = carriedFrom;
            invoice->BalanceForward = static_cast<double>(carried) / 100.0;
            invoice->InterestCharges = static_cast<double>(interest) / 100.0;
        }
        const int project = client == acme ? int(Alpha) : int(Beta);
        const auto listing = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, client));
        const QList<int> projects = withWork ? QList<int>{project} : QList<int>{};
        ReportWin* window = ReportWindows::RptWin(
            invoice->MakeInvoice(projects, listing, kDay + 20, number, false, QStringLiteral("Steps"), false));
        if (!window) {
            ADD_FAILURE() << "invoice " << number << " not made: " << prompter->Messages().join(u'|').toStdString();
            return false;
        }
        const bool saved = window->Controller().InvoiceCommands().SaveInvoice();
        EXPECT_TRUE(saved) << prompter->Messages().join(u'|').toStdString();
        window->close();
        QApplication::processEvents();
        return saved;
    }


    // --- The steps -----------------------------------------------------------

    // The live invoices, in number order, that the choice may fall on.
    template <class Pick>
    [[nodiscard]] std::vector<int> LiveWhere(Pick pick) const
    {
        std::vector<int> numbers;
        for (const auto& [number, invoice] : m_live) {
            if (pick(invoice))
                numbers.push_back(number);
        }
        return numbers;
    }
    int AnyOf(const std::vector<int>& numbers)
    {
        return numbers.empty() ? 0 : numbers.at(m_random.bounded(static_cast<quint32>(numbers.size())));
    }
    [[nodiscard]] long long StoredBalance(int number) const
    {
        const QStringList values = InvoiceValues(QStringLiteral("SELECT ROUND(in_Balance * 100) FROM InvoiceTable "
                                                                "WHERE in_Number = ?"),
                                                 {number});
        return values.size() == 1 ? std::llround(values.first().toDouble()) : -1;
    }

    // A new invoice of the client's unbilled work (a new entry or two
    // first, now and then).
    void Make()
    {
        const int client = m_random.bounded(2) ? acme : baker;
        for (int n = static_cast<int>(m_random.bounded(3)); n > 0 || m_unbilled[client].empty(); --n)
            AddEntry(client);
        MakeFor(client);
    }
    void MakeFor(int client)
    {
        const int number = InvoiceNumbers::GetNextInvoiceNum();
        m_log << QStringLiteral("make %1 for %2").arg(number).arg(client);
        if (!MakeAndSave(client, number, 0, 0, 0, true))
            return;
        Modelled& made = m_live[number];
        made.client = client;
        made.entries = m_unbilled[client];
        for (const int entry : made.entries)
            made.work += m_entryCents.at(entry);
        m_unbilled[client].clear();
    }

    // A balance forward of an invoice with a balance, with the client's
    // new work or with none (an invoice that carries the balance alone),
    // and now and then interest.
    void CarryForward()
    {
        const int from = AnyOf(LiveWhere([](const Modelled& invoice) { return invoice.Balance() != 0; }));
        if (!from)
            return Make();
        const bool withWork = m_random.bounded(2) == 0;
        if (withWork && m_random.bounded(2))
            AddEntry(m_live.at(from).client);
        CarryForwardFrom(from, withWork, m_random.bounded(3) == 0 ? m_random.bounded(1, 5000) : 0);
    }
    void CarryForwardFrom(int from, bool withWork, long long interest)
    {
        const Modelled earlier = m_live.at(from);
        // The balance as the Invoices window's row holds it.
        const long long carried = StoredBalance(from);
        const int number = InvoiceNumbers::GetNextInvoiceNum();
        m_log << QStringLiteral("carry %1 (%2) into %3%4, interest %5")
                     .arg(from)
                     .arg(carried)
                     .arg(number)
                     .arg(withWork ? QStringLiteral(" with work") : QString())
                     .arg(interest);
        if (!MakeAndSave(earlier.client, number, from, carried, interest, withWork))
            return;
        Modelled& made = m_live[number];
        made.client = earlier.client;
        made.carriedFrom = from;
        made.carriedIn = carried;
        made.interest = interest;
        if (withWork) {
            made.entries = m_unbilled[earlier.client];
            for (const int entry : made.entries)
                made.work += m_entryCents.at(entry);
            m_unbilled[earlier.client].clear();
        }
        m_live.at(from).carriedOut[number] = carried;
    }

    // A payment or an adjustment typed into the invoice's own window, in
    // the locale's form.
    void AddLine(bool payment)
    {
        const int number = AnyOf(LiveWhere([](const Modelled&) { return true; }));
        if (!number)
            return Make();
        const long long balance = m_live.at(number).Balance();
        long long cents = payment ? (balance > 0 && m_random.bounded(2) ? balance : m_random.bounded(1, 250000))
                                  : m_random.bounded(1, 90000);
        if (!payment && m_random.bounded(2))
            cents = -cents;
        AddLineTo(number, payment, cents, m_random.bounded(2) == 0);
    }
    void AddLineTo(int number, bool payment, long long cents, bool grouped)
    {
        const QString typed = Typed(cents, grouped);
        m_log << QStringLiteral("%1 \"%2\" on %3 (%4)")
                     .arg(payment ? QStringLiteral("pay") : QStringLiteral("adjust"), typed)
                     .arg(number)
                     .arg(m_locale);
        ReportWin* shown = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(number));
        ASSERT_NE(shown, nullptr) << prompter->Messages().join(u'|').toStdString();
        shown->Controller().InvoiceCommands().InvoiceDateAsker = [](const QString&, const QPoint&) {
            return kPaidOn;
        };
        const auto invoice = std::dynamic_pointer_cast<Invoice>(shown->Controller().Report());
        ASSERT_TRUE(invoice);
        const double signedAmount = static_cast<double>(payment ? -cents : cents) / 100.0;
        prompter->AnswerText(typed);
        if (InvoiceItemInput::GivesNegativeBalance(invoice->Balance(), signedAmount))
            prompter->AnswerBool(true); // a negative balance, on purpose
        prompter->AnswerText(QStringLiteral("by the clerk"));
        const int added = shown->Controller().InvoiceCommands().AddInvoiceItem(payment ? InvoiceLineCode::kPayment
                                                                                        : InvoiceLineCode::kAdjustment);
        EXPECT_EQ(added, 1) << prompter->Messages().join(u'|').toStdString();
        shown->close();
        QApplication::processEvents();
        if (added != 1)
            return;
        if (payment)
            m_live.at(number).paid += cents;
        else
            m_live.at(number).adjusted += cents;
    }

    // The model of a delete or a restore that went through.
    void Remove(int number, bool returnEntries)
    {
        const Modelled gone = m_live.at(number);
        m_live.erase(number);
        if (gone.carriedFrom && m_live.count(gone.carriedFrom))
            m_live.at(gone.carriedFrom).carriedOut.erase(number);
        if (returnEntries)
            m_unbilled[gone.client].insert(gone.entries.begin(), gone.entries.end());
        else
            m_deadBilled.insert(gone.entries.begin(), gone.entries.end());
    }

    // A delete from the Invoices window's list: refused, and told, while a
    // later invoice carries its balance.
    void Delete()
    {
        const int number = AnyOf(LiveWhere([](const Modelled&) { return true; }));
        if (!number)
            return Make();
        DeleteInvoice(number, m_random.bounded(3) != 0);
    }
    void DeleteInvoice(int number, bool returnEntries)
    {
        const bool carried = !m_live.at(number).carriedOut.empty();
        m_log << QStringLiteral("delete %1%2%3")
                     .arg(number)
                     .arg(returnEntries ? QStringLiteral(", entries back") : QString())
                     .arg(carried ? QStringLiteral(" (carried: refused)") : QString());
        const QString refusal = InvoiceList::RemovalRefusal(number);
        EXPECT_EQ(refusal.isEmpty(), !carried) << refusal.toStdString();
        if (!refusal.isEmpty()) {
            // Even asked past the refusal, the store keeps it.
            EXPECT_FALSE(InvoiceList::DeleteInvoice(DBOps::InvoiceDB(), number, returnEntries));
            return;
        }
        ASSERT_TRUE(InvoiceList::DeleteInvoice(DBOps::InvoiceDB(), number, returnEntries));
        Remove(number, returnEntries);
    }

    // Restore Invoiced Entries in the invoice's own window.
    void Restore()
    {
        const int number = AnyOf(LiveWhere([](const Modelled&) { return true; }));
        if (!number)
            return Make();
        RestoreInvoice(number);
    }
    void RestoreInvoice(int number)
    {
        const bool carried = !m_live.at(number).carriedOut.empty();
        m_log << QStringLiteral("restore %1%2").arg(number).arg(carried ? QStringLiteral(" (carried: refused)")
                                                                         : QString());
        ReportWin* shown = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(number));
        ASSERT_NE(shown, nullptr) << prompter->Messages().join(u'|').toStdString();
        if (!carried)
            prompter->AnswerBool(true);
        const std::size_t asked = prompter->Log().size();
        shown->Controller().InvoiceCommands().HandleRestoreInvoicedEntries();
        QApplication::processEvents();
        if (carried) {
            ASSERT_GT(prompter->Log().size(), asked);
            EXPECT_EQ(prompter->Log().at(asked).kind, QStringLiteral("Alert"));
            EXPECT_EQ(prompter->Log().at(asked).message, InvoiceList::RemovalRefusal(number));
            shown->close();
            QApplication::processEvents();
            return;
        }
        EXPECT_EQ(ReportWindows::RptWin(InvoiceViewer::ViewInvoice(number)), nullptr) << "restored, still shown";
        Remove(number, true);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<ReportWin*>(window))
                report->close();
        }
        QApplication::processEvents();
    }

    void Step()
    {
        if (m_random.bounded(5) == 0) {
            static const char* const locales[] = {"C", "de_DE", "fr_FR"};
            UseLocale(locales[m_random.bounded(3)]);
            m_log << QStringLiteral("locale ") + m_locale;
        }
        switch (m_random.bounded(10)) {
        case 0:
        case 1:
            return Make();
        case 2:
        case 3:
            return CarryForward();
        case 4:
        case 5:
            return AddLine(true);
        case 6:
            return AddLine(false);
        case 7:
        case 8:
            return Delete();
        default:
            return Restore();
        }
    }

    // --- The promises, read from both files ------------------------------------

    void CheckFiles()
    {
        std::vector<int> live;
        for (const auto& [number, invoice] : m_live)
            live.push_back(number);
        std::vector<int> stored;
        for (const QString& number : InvoiceValues(QStringLiteral("SELECT in_Number FROM InvoiceTable ORDER BY in_Number")))
            stored.push_back(number.toInt());
        EXPECT_EQ(stored, live);

        long long balances = 0;
        long long owed = 0;
        for (const auto& [number, invoice] : m_live) {
            SCOPED_TRACE(number);
            const long long balance = StoredBalance(number);
            EXPECT_EQ(balance, invoice.Balance());
            balances += balance;
            // The work the data file says the invoice bills, and what the
            // clerk added to it.
            const QStringList work = DataValues(QStringLiteral("SELECT ROUND(IFNULL(SUM(ROUND(de_EntryTotal * 100)), 0)) "
                                                               "FROM DataEntryTable WHERE de_InvoiceNumber = ? AND "
                                                               "de_Type <> 3"),
                                                {number});
            owed += std::llround(work.value(0).toDouble()) + invoice.interest + invoice.adjusted - invoice.paid;
            std::set<int> billed;
            for (const QString& id : DataValues(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE "
                                                               "de_InvoiceNumber = ? AND de_Type <> 3"),
                                                {number}))
                billed.insert(id.toInt());
            EXPECT_EQ(billed, invoice.entries);
        }
        // No money counted twice or lost.
        EXPECT_EQ(balances, owed);

        std::set<int> unbilled;
        for (const QString& id : DataValues(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_InvoiceNumber = 0 "
                                                           "AND de_Type <> 3")))
            unbilled.insert(id.toInt());
        std::set<int> modelled;
        for (const auto& [client, entries] : m_unbilled)
            modelled.insert(entries.begin(), entries.end());
        EXPECT_EQ(unbilled, modelled);

        // Every entry a live invoice lists is listed by that one alone, and
        // billed on it.
        for (const QString& row : InvoiceValues(QStringLiteral(
                 "SELECT ind_EntryID || ':' || COUNT(DISTINCT ind_InvoiceNum) || ':' || MIN(ind_InvoiceNum) FROM "
                 "InvoiceDataTable WHERE ind_EntryID > 0 GROUP BY ind_EntryID"))) {
            const int entry = row.section(u':', 0, 0).toInt();
            EXPECT_EQ(row.section(u':', 1, 1), QStringLiteral("1")) << "entry " << entry << " on two invoices";
            const int on = row.section(u':', 2, 2).toInt();
            EXPECT_TRUE(m_live.count(on) && m_live.at(on).entries.count(entry))
                << "entry " << entry << " listed on " << on;
        }
    }

    // Every live invoice reprinted in the locale now in force: its amount
    // due, its Totals and the sum of its lines are the balance it holds,
    // every figure and date in the one form of that locale.
    void CheckReprints()
    {
        const QLocale locale;
        const QRegularExpression columns(QStringLiteral("\\s{2,}"));
        const std::set<QString> days = [&] {
            std::set<QString> texts;
            for (int day = kDay - 5; day <= kDay + 25; ++day)
                texts.insert(Utilities::FullYearDateText(Utilities::DateFromInteger(day)));
            texts.insert(Utilities::FullYearDateText(kPaidOn));
            return texts;
        }();
        for (const auto& [number, invoice] : m_live) {
            SCOPED_TRACE(QStringLiteral("invoice %1 reprinted under %2").arg(number).arg(m_locale).toStdString());
            ReportWin* shown = ReportWindows::RptWin(InvoiceViewer::ViewInvoice(number));
            ASSERT_NE(shown, nullptr) << prompter->Messages().join(u'|').toStdString();
            const QString text = PdfCheck::Text(shown->Controller().Output().PDFPreviewFile());
            shown->close();
            QApplication::processEvents();
            std::optional<long long> due;
            std::optional<long long> totals;
            long long lines = 0;
            for (const QString& line : text.split(u'\n')) {
                const QString trimmed = line.trimmed();
                if (trimmed.startsWith(QLatin1String("Amount due:"))) {
                    due = printedCents(trimmed.mid(11), locale);
                    continue;
                }
                const QStringList fields = trimmed.split(columns, Qt::SkipEmptyParts);
                if (fields.size() < 2)
                    continue;
                if (fields.first() == QLatin1String("Totals")) {
                    totals = printedCents(fields.last(), locale);
                } else if (fields.first().contains(QRegularExpression(QStringLiteral("^\\d")))) {
                    EXPECT_TRUE(days.count(fields.first())) << "a date in another form: " << line.toStdString();
                    lines += printedCents(fields.last(), locale);
                }
            }
            EXPECT_EQ(due, invoice.Balance()) << text.toStdString();
            EXPECT_EQ(totals, invoice.Balance()) << text.toStdString();
            EXPECT_EQ(lines, invoice.Balance()) << text.toStdString();
        }
    }

    // Every promise, after a step.
    void CheckAll()
    {
        SCOPED_TRACE(QStringLiteral("steps:\n  %1").arg(m_log.join(QStringLiteral("\n  "))).toStdString());
        CheckFiles();
        CheckReprints();
    }

    // Runs a sequence of the seed, checking after every step; the steps so
    // far are shown with the first failure.
    void RunSequence(quint32 seed, int steps)
    {
        m_random.seed(seed);
        UseLocale("C");
        SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            Step();
            CheckAll();
        }
    }

    static inline const QDate kPaidOn{2008, 2, 12};
    std::set<int> m_deadBilled;

    QRandomGenerator m_random;
    QString m_locale = QStringLiteral("C");
    std::map<int, long long> m_entryCents;
    std::map<int, std::set<int>> m_unbilled; // by client
    std::map<int, Modelled> m_live;          // by number
    QStringList m_log;
};

// The suite's sequences, from fixed seeds; QM_INVOICE_STEPS_SEED (and
// QM_INVOICE_STEPS, the number of steps) runs any other.
TEST_F(InvoiceStepsModelTest, RandomSequencesKeepEveryPromiseAfterEveryStep)
{
    bool custom = false;
    const quint32 seed = qEnvironmentVariable("QM_INVOICE_STEPS_SEED").toUInt(&custom);
    const int steps = qEnvironmentVariableIntValue("QM_INVOICE_STEPS");
    RunSequence(custom ? seed : 20270101u, steps > 0 ? steps : 40);
}

// Sequences the random runs found failing, kept as they were found.

// A chain carried under C and taken apart under French: the balance the
// restored invoice carried comes back to the invoice before it whole, and
// each reprint shows one form of figures and dates.
TEST_F(InvoiceStepsModelTest, AChainCarriedUnderOneLocaleComesApartWholeUnderAnother)
{
    UseLocale("C");
    AddEntry(baker, 236145);
    MakeFor(baker);
    AddEntry(baker, 176773);
    CarryForwardFrom(1001, true, 0);
    CarryForwardFrom(1002, true, 0);
    CheckAll();
    UseLocale("fr_FR");
    RestoreInvoice(1003);
    CheckAll();
    UseLocale("de_DE");
    DeleteInvoice(1002, true);
    CheckAll();
}

// A payment typed with the German group and decimal signs on an invoice
// saved under C, reprinted under each locale.
TEST_F(InvoiceStepsModelTest, APaymentTypedInGermanOnAnInvoiceSavedUnderCReprintsRightEverywhere)
{
    UseLocale("C");
    AddEntry(acme, 123456);
    MakeFor(acme);
    UseLocale("de_DE");
    AddLineTo(1001, true, 123456, true);
    CheckAll();
    for (const char* locale : {"C", "fr_FR", "de_DE"}) {
        UseLocale(locale);
        m_log << QStringLiteral("locale ") + m_locale;
        CheckAll();
    }
    CarryForwardFrom(1001, false, 0);
    UseLocale("C");
    CheckAll();
}

} // namespace
