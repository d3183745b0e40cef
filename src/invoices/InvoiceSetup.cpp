/*
 * Supplies the rules and steps behind setting up an invoice: it offers clients, projects, numbers
 * and periods, checks what was typed, and passes the choices to an Invoice. NewInvoice starts the
 * report and keeps just its id in rptID; GetInvoice looks it up afresh each time, so later steps
 * must cope with a null result. OptionChanged then gathers layout choices in LayoutUpdates and
 * DirtyLayout, which createInvoice hands over when it fills in the invoice and calls MakeInvoice.
 * When nothing matched, renewInvoice puts a new invoice in place of the spent one so that the
 * setup can go on; a failure ends in Abandon.
 */
#include "invoices/InvoiceSetup.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/ClientListing.h"
#include "data/InvoiceSelections.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "reports/engine/modReport.h"

#include <QRegularExpression>
#include <QtCore/qnamespace.h>
#include <cmath>
#include <limits>

QList<InvoiceSetup::ClientRow> InvoiceSetup::Clients(OBDataBase* dataDB)
{
    return InvoiceSelections::Clients(dataDB);
}

QList<InvoiceSetup::ProjectRow> InvoiceSetup::ProjectsOfClient(OBDataBase* dataDB, int clientID)
{
    return InvoiceSelections::ActiveProjectsOfClient(dataDB, clientID);
}

InvoiceSetup::CarriedInvoice InvoiceSetup::Carried(OBDataBase* dataDB, OBDataBase* invoiceDB, int invoiceNumber)
{
    CarriedInvoice carried;
    // Without both files the result stays empty, with no projects and no client.
    if (!dataDB || !invoiceDB)
        return carried;
    carried.projects = InvoiceSelections::BilledProjects(invoiceDB, invoiceNumber);
    // The first billed project speaks for the whole invoice: its client is taken as the client of
    // the balance.
    if (!carried.projects.isEmpty())
        carried.client = InvoiceSelections::ClientOfActiveProject(dataDB, carried.projects.first());
    // Reached without a client when the invoice billed no projects or the first one gave none; the
    // invoice's own record is asked then. The client can still be empty afterwards, so callers
    // must test it.
    if (!carried.client)
        carried.client = InvoiceSelections::ClientOfInvoice(invoiceDB, invoiceNumber);
    return carried;
}

QString InvoiceSetup::CarriedClientRefusal(int invoiceNumber)
{
    return QStringLiteral("The balance of invoice %1 cannot be carried forward: its client is not in the client "
                          "list (it may have been deleted), and a balance is carried forward only to the client it "
                          "was billed to. Nothing was made.")
        .arg(invoiceNumber);
}

std::optional<int> InvoiceSetup::ParseInvoiceNumber(const QString& text)
{
    // Ten characters are enough for 2147483647 and keep the sum below far from overflowing a
    // qint64. Leading zeros count towards the limit: "0000000012" gives 12, but one more zero is
    // refused.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        // Just the digits 0 to 9 pass, so a sign, a space, a decimal point or a digit of another
        // script is refused. Callers trim the text first.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    // Ten digits can still exceed an int: "2147483648" gets through the loop and is refused here,
    // before the cast could change its value. Zero is refused because unbilled entries carry it.
    if (value < 1 || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// Returns the text to show the user, or an empty string when the number can be used. A blank field
// and an unreadable number get different messages.
QString InvoiceSetup::InvoiceNumberProblem(const QString& text, const std::function<QString(int)>& usedBy)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("A unique invoice number is required.");
    const auto number = ParseInvoiceNumber(text.trimmed());
    if (!number)
        return QStringLiteral("The invoice number must be a whole number from 1 to 2147483647.");
    // The caller's usedBy decides whether the number is taken, and its text is returned unchanged.
    // Without it, uniqueness is not checked.
    return usedBy ? usedBy(*number) : QString();
}

std::optional<QString> InvoiceSetup::ProposedNumber(const QStringList& selectedJobNums, bool useJobNumber,
                                                    const std::function<bool(int)>& isUnique, int nextNumber)
{
    // Job numbers are used just when one project is selected. "0042" is proposed as "42"; a job
    // number such as "A-12", or one already taken, proposes nothing and does not fall back to
    // nextNumber.
    if (useJobNumber && selectedJobNums.size() == 1) {
        const auto number = ParseInvoiceNumber(selectedJobNums.first().trimmed());
        if (number && (!isUnique || isUnique(*number)))
            return QString::number(*number);
        return std::nullopt;
    }
    if (nextNumber < 1)
        return std::nullopt;
    return QString::number(nextNumber);
}

// Moves through the pages with the arrow keys, wrapping at both ends: of 4 pages, Left on page 0
// gives 3 and Right on page 3 gives 0. No value means that the key turns no page.
std::optional<int> InvoiceSetup::PageForKey(int key, int page, int pageCount)
{
    if (pageCount <= 0)
        return std::nullopt;
    if (key == Qt::Key_Left)
        return page <= 0 ? pageCount - 1 : page - 1;
    if (key == Qt::Key_Right)
        return page >= pageCount - 1 ? 0 : page + 1;
    return std::nullopt;
}

std::optional<QDate> InvoiceSetup::ReadDate(const QString& text)
{
    QDate date;
    // Success alone is not enough: the date that validDate filled in must be valid too, so callers
    // never get a null QDate.
    if (!Utilities::validDate(text, date, 0) || !date.isValid())
        return std::nullopt;
    return date;
}

namespace {

QDate invoiceSetupMonthStart(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate invoiceSetupMonthEnd(const QDate& date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// The latest day on or before the date that falls on the weekday
// (Qt's numbering: 1 Monday to 7 Sunday).
QDate invoiceSetupLatestWeekday(const QDate& date, int qtWeekday)
{
    // Adding 7 keeps the remainder from going negative. For a Wednesday (3) and Sunday (7), (3 - 7
    // + 7) % 7 is 3, so the result is three days earlier; a date already on the weekday stays as
    // it is.
    return date.addDays(-((date.dayOfWeek() - qtWeekday + 7) % 7));
}

} // namespace

InvoiceSetup::Period InvoiceSetup::QuickRange(int item, const QDate& today)
{
    // Going to the first of the month before stepping back avoids any clipping of the day, and
    // January leads to December of the year before.
    const QDate lastMonth = invoiceSetupMonthStart(today).addMonths(-1);
    switch (item) {
    case 1:
        return {invoiceSetupMonthStart(today), invoiceSetupMonthEnd(today)};
    case 2:
        return {lastMonth, invoiceSetupMonthEnd(lastMonth)};
    // On 15 March this starts on 15 February. On 31 March 2023 it starts on 3 March, 30 days after
    // 1 February, where addMonths(-1) on today would give 28 February.
    case 3:
        // The month number lowered by one; a day that month lacks carries
        // over into the next month.
        return {lastMonth.addDays(today.day() - 1), today};
    // The first half of the current month, whatever today's day is.
    case 4:
        return {invoiceSetupMonthStart(today), QDate(today.year(), today.month(), 15)};
    // The second half of a month. From the 15th on it is the current month's, even though it
    // starts on the 16th; on 10 January it is 16 to 31 December of the year before, which is why
    // the year is taken from month.
    case 5: {
        const QDate month = today.day() >= 15 ? invoiceSetupMonthStart(today) : lastMonth;
        return {QDate(month.year(), month.month(), 16), invoiceSetupMonthEnd(month)};
    }
    // Weeks here run from Monday to Sunday; the week start that DefaultPeriod takes plays no part.
    case 6: {
        const QDate monday = invoiceSetupLatestWeekday(today, 1);
        return {monday, monday.addDays(6)};
    }
    case 7: {
        const QDate monday = invoiceSetupLatestWeekday(today.addDays(-7), 1);
        return {monday, monday.addDays(6)};
    }
    // The seven days ending yesterday: on the 10th, the 3rd to the 9th.
    case 8:
        return {today.addDays(-7), today.addDays(-1)};
    default:
        return {today, today};
    }
}

InvoiceSetup::Period InvoiceSetup::DefaultPeriod(int choice, const QDate& today, int weekStart,
                                                 std::optional<std::pair<int, int>> projectDates, double lastStart,
                                                 double lastEnd)
{
    // Values 1 to 6 agree with Qt's Monday to Saturday. Zero and anything out of range become 7,
    // Qt's Sunday.
    const int qtWeekday = weekStart <= 0 || weekStart > 6 ? 7 : weekStart;
    switch (choice) {
    // Choices count from 0 while the month items of QuickRange start at 1, so choice 0 is item 1
    // and choice 1 is item 2.
    case 0:
        return QuickRange(1, today);
    case 1:
        return QuickRange(2, today);
    case 2: {
        // With weeks starting on Sunday, Wednesday 15 May 2024 gives 12 to 18 May, and the next
        // case gives 5 to 11 May.
        const QDate start = invoiceSetupLatestWeekday(today, qtWeekday);
        return {start, start.addDays(6)};
    }
    case 3: {
        const QDate start = invoiceSetupLatestWeekday(today, qtWeekday).addDays(-7);
        return {start, start.addDays(6)};
    }
    // The span of the projects' dates, held as day integers. A missing pair or a value of 0 or
    // less counts as no date, and today takes its place.
    case 4: {
        const int first = projectDates ? projectDates->first : 0;
        const int last = projectDates ? projectDates->second : 0;
        QDate start = first > 0 ? Utilities::DateFromInteger(first) : today;
        // A first date in the future is pulled back to today; the end is not limited and may lie
        // after today.
        if (start > today)
            start = today;
        const QDate end = last > 0 ? Utilities::DateFromInteger(last) : today;
        return {start, end};
    }
    // The range used last. Each end falls back to today separately, and the cast drops any
    // fraction of the stored value.
    case 5:
        return {lastStart > 0 ? Utilities::DateFromInteger(static_cast<qint32>(lastStart)) : today,
                lastEnd > 0 ? Utilities::DateFromInteger(static_cast<qint32>(lastEnd)) : today};
    default:
        return {today, today};
    }
}

// Checks the number, the two period dates and the invoice date in that order and stops at the
// first problem. The other members can be relied on only when alert is empty.
InvoiceSetup::ConfirmCheck InvoiceSetup::CheckConfirm(const QString& numberText, const QString& startText,
                                                      const QString& endText, const QString& invoiceDateText,
                                                      const std::function<QString(int)>& usedBy)
{
    ConfirmCheck check;
    check.alert = InvoiceNumberProblem(numberText, usedBy);
    if (!check.alert.isEmpty())
        return check;
    // Can be dereferenced without a test: InvoiceNumberProblem returns an empty text only after
    // this same trimmed text has parsed.
    check.number = *ParseInvoiceNumber(numberText.trimmed());
    const auto start = ReadDate(startText);
    if (!start) {
        check.alert = QStringLiteral("There is a problem interpreting the date in the \"From\" field");
        return check;
    }
    check.start = *start;
    const auto end = ReadDate(endText);
    if (!end) {
        check.alert = QStringLiteral("There is a problem interpreting the date in the \"To\" field");
        return check;
    }
    check.end = *end;
    const auto invoiceDate = ReadDate(invoiceDateText);
    if (!invoiceDate) {
        check.alert = QStringLiteral(
            "Can't interpret the invoice date. Please re-enter it using your system default date style.");
        return check;
    }
    check.invoiceDate = *invoiceDate;
    return check;
}

bool InvoiceSetup::CanConfirm(const QStringList& fieldTexts, const QList<bool>& kinds, int selectedProjects,
                              bool balanceForward)
{
    for (const QString& text : fieldTexts) {
        if (text.isEmpty())
            return false;
    }
    // A balance can be carried forward with no project selected, and then no entry kind is needed.
    // Once projects are selected, the usual rule below applies.
    if (balanceForward && selectedProjects == 0)
        return true;
    bool kind = false;
    // Only the first four boxes count, which createInvoice reads as time, expenses, marked and
    // unmarked. The two retainer boxes alone do not allow confirming.
    for (int i = 0; i < 4 && i < kinds.size(); ++i)
        kind = kind || kinds.at(i);
    return kind && selectedProjects > 0;
}

double InvoiceSetup::Interest(double balance, double ratePercent, int periodDays, int elapsedDays)
{
    if (periodDays <= 0 || elapsedDays <= 0)
        return 0;
    // Integer division counts full periods only, and the interest is not compounded. A balance of
    // 1000 at 1.5 percent per 30 days, 75 days on, has 2 periods and gives 30.00; after 29 days it
    // gives 0.
    const int periods = elapsedDays / periodDays;
    return Utilities::QMRound(ratePercent / 100.0 * periods * balance);
}

QStringList InvoiceSetup::SubSortRows(bool summarize)
{
    if (summarize)
        return {QStringLiteral("Show Expense entries first"), QStringLiteral("Show Time entries first")};
    // The stored setting is a row's position, so reordering these rows changes what saved settings
    // mean. The "-" row takes up position 3 but cannot be chosen.
    return {QStringLiteral("Billing Category"),
            QStringLiteral("Date"),
            QStringLiteral("Timekeeper"),
            QStringLiteral("-"),
            QStringLiteral("Show Expense entries first"),
            QStringLiteral("Show Time entries first")};
}

int InvoiceSetup::SubSortRowToSelect(int stored, bool summarize)
{
    const QStringList rows = SubSortRows(summarize);
    // A stored position may come from the other, longer list. 4 is a valid row in the full list
    // but lies past the end of the two summary rows, so it selects row 0.
    if (stored < 0 || stored >= rows.size() || rows.at(stored) == QLatin1String("-"))
        return 0;
    return stored;
}

bool InvoiceSetup::IsKindChoice(const QString& sortText)
{
    // Compared by text because the positions differ: 4 and 5 in the full list, 0 and 1 in the
    // summary.
    return sortText == QLatin1String("Show Expense entries first") ||
           sortText == QLatin1String("Show Time entries first");
}

QString InvoiceSetup::SubsetCaption(const QString& sortText)
{
    // An empty caption means that there is no subset to choose for this sort.
    if (IsKindChoice(sortText) || sortText == QLatin1String("Date") || sortText.isEmpty())
        return {};
    QString plural = sortText;
    // Turns "Billing Category" into "Billing Categorie", to which the s is added below;
    // "Timekeeper" has no y and just gets the s. The first y found is the one replaced, so a new
    // row name with a y elsewhere needs its own handling.
    const qsizetype y = plural.indexOf(QLatin1Char('y'), 0, Qt::CaseInsensitive);
    if (y >= 0)
        plural.replace(y, 1, QStringLiteral("ie"));
    return QStringLiteral("Choose ") + plural + QLatin1Char('s');
}

QString InvoiceSetup::MakeInvoiceDescription(const QString& clientName, const QStringList& jobNums)
{
    QString text = clientName + QStringLiteral("\u2014");
    for (const QString& job : jobNums)
        text += job + QLatin1Char('/');
    // Removes the last slash, as in "Client—101/102". With no jobs it removes the dash instead and
    // leaves the client name alone.
    text.chop(1);
    return text;
}

QString InvoiceSetup::InvoiceTitle(const QString& typed)
{
    const QString title = typed.trimmed();
    return title.isEmpty() ? Prefs::StringPrefs(Prefs::kInvoiceLabel) : title;
}

QString InvoiceSetup::WithProjectTerm(const QString& text, bool capitalised)
{
    QString result = text;
    // Replaces the first match only, in any case. The 7 is the length of "project", so a plural s
    // after it stays and follows the user's term.
    const qsizetype at = result.indexOf(QStringLiteral("project"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        result.replace(at, 7, Globals::ProjStr(capitalised ? 1 : 0));
    return result;
}

Prefs::BoolPref InvoiceSetup::EntryKindPref(int box)
{
    // Boxes 0 to 3 are criteria 0 to 3; the two retainer boxes 6 and 7.
    return Prefs::ReportCriterion(box < 4 ? box : box + 2);
}

void InvoiceSetup::SetOptionDefaults(const InvoiceOptionChoices& values)
{
    Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation) = values.amountDue;
    Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault) = values.clientNames;
    Prefs::BoolPrefs(Prefs::kInvoiceHeaderFirstPageDefault) = values.headerFirstPage;
    Prefs::BoolPrefs(Prefs::kInvoiceOmitDateDefault) = values.omitDate;
    Prefs::BoolPrefs(Prefs::kInvoiceOmitNumberDefault) = values.omitNumber;
    Prefs::BoolPrefs(Prefs::kInvoiceOmitProjectTotalsDefault) = values.omitProjectTotals;
}

void InvoiceSetup::OptionChanged(const QString& key, const QVariant& value)
{
    // While Ignore is set, a change reaches neither the invoice nor the recorded updates.
    if (Ignore)
        return;
    if (const auto invoice = GetInvoice()) {
        if (key == kAmountDueKey)
            invoice->SetAmountDueLocation(value.toInt());
        else if (key == kHeaderFirstKey)
            invoice->Page.HeaderOnFirstPageOnly = value.toBool();
        else if (key == kOmitNumberKey)
            invoice->InvoiceOptions()->OmitInvoiceNumber = value.toBool();
        else if (key == kOmitDateKey)
            invoice->InvoiceOptions()->OmitInvoiceDate = value.toBool();
        else if (key == kClientNamesKey)
            invoice->DisplayClientInProjectNames = value.toBool();
        else if (key == kOmitProjTotalsKey)
            invoice->InvoiceOptions()->OmitProjectTotals = value.toBool();
        else if (key == kBackgroundFirstKey)
            invoice->Page.BackgroundOnFirstPageOnly = value.toBool();
    }
    // This option becomes the default at once; the other defaults are written by
    // SetOptionDefaults.
    if (key == kClientNamesKey)
        Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault) = value.toBool();
    // Recorded even when no invoice is found or the key is none of those above. A later choice for
    // the same key replaces the earlier one.
    LayoutUpdates.insert(key, value);
    DirtyLayout = true;
}

std::shared_ptr<Invoice> InvoiceSetup::NewInvoice(bool balanceForward)
{
    auto invoice = modReport::NewInvoice();
    rptID = invoice->ReportID;
    BalanceForward = balanceForward;
    invoice->IsBalanceForwardInvoice = balanceForward;
    invoice->IncludeRetainerActivity = Prefs::BoolPrefs(Prefs::kInvoiceRetainerActivity);
    // Layout changes gathered for an earlier invoice must not reach this one.
    LayoutUpdates.clear();
    DirtyLayout = false;
    return invoice;
}

std::shared_ptr<Invoice> InvoiceSetup::GetInvoice() const
{
    if (rptID == 0)
        return nullptr;
    // Also null when the report found is not an invoice or none is registered under the id, so
    // each caller tests the result.
    return std::dynamic_pointer_cast<Invoice>(modReport::Find(rptID));
}

void InvoiceSetup::Cancel()
{
    Abandon();
}

void InvoiceSetup::Abandon()
{
    // The entry is removed only while the id still leads to an invoice; the return to the Invoices
    // window happens either way.
    if (GetInvoice())
        modReport::RemoveReportDictEntry(rptID);
    if (InvoicesWindowReturn)
        InvoicesWindowReturn();
}

void InvoiceSetup::Fail()
{
    Globals::MyAlert(QStringLiteral("There was a problem creating the invoice."), true);
    Abandon();
}

InvoiceSetup::Creation InvoiceSetup::CreateInvoice(const Choices& choices)
{
    return Trail("InvoiceSetupWin.CreateInvoice", [&] { return createInvoice(choices); });
}

InvoiceSetup::Creation InvoiceSetup::createInvoice(const Choices& choices)
{
    const auto invoice = GetInvoice();
    if (!invoice) {
        Fail();
        return Creation::Failed;
    }
    QMDFiles* files = QMDFiles::Instance();
    std::unique_ptr<QMDFiles> ownFiles;
    if (!files) {
        // With no shared instance, a temporary one serves the lookups; ownFiles keeps it alive
        // until this function returns.
        ownFiles = std::make_unique<QMDFiles>();
        files = ownFiles.get();
    }
    // A client or project deleted while the setup was open is told, and the
    // setup comes back for another choice.
    const auto client = std::dynamic_pointer_cast<ClientListing>(files->FindItemByID(ListKind::Clients, Client));
    if (!client) {
        Globals::MyAlert(QStringLiteral("The client \"") + choices.clientName +
                             QStringLiteral("\" is no longer in the client list, so no invoice was made for it. "
                                            "Please choose the client again."),
                         true);
        // Returned before anything is written to the invoice, so the same one is still registered
        // for the next try.
        return Creation::NoEntries;
    }
    for (qsizetype i = 0; i < ProjIDArr.size(); ++i) {
        // Stops at the first project that is gone. ProjNames runs parallel to ProjIDArr, and
        // value() gives an empty name if it is shorter.
        if (files->FindItemByID(ListKind::Projects, ProjIDArr.at(i)))
            continue;
        const QString term = Globals::ProjStr(0);
        Globals::MyAlert(QStringLiteral("The ") + term + QStringLiteral(" \"") + ProjNames.value(i) +
                             QStringLiteral("\" of ") + choices.clientName + QStringLiteral(" is no longer in the ") +
                             term + QStringLiteral(" list, so no invoice was made. Please choose the ") +
                             term + QStringLiteral("s again."),
                         true);
        return Creation::NoEntries;
    }
    const InvoiceShowChoices& show = choices.show;
    const InvoiceOptionChoices& options = choices.options;
    invoice->FirstDate = Utilities::DateInteger(choices.start);
    invoice->LastDate = Utilities::DateInteger(choices.end);
    const QList<bool>& chosenKinds = choices.include.kinds;
    // A list of fewer than six boxes is treated as all unticked, which keeps the reads below
    // within range.
    const QList<bool> kinds = chosenKinds.size() >= 6 ? chosenKinds : QList<bool>(6, false);
    invoice->IncludeTime = kinds.at(0);
    invoice->IncludeExpenses = kinds.at(1);
    invoice->IncludeMarked = kinds.at(2);
    invoice->IncludeUnmarked = kinds.at(3);
    invoice->IncludeRetainers = kinds.at(4);
    invoice->IncludeAppliedToRetainer = kinds.at(5);
    invoice->SubSortCol = show.sortText;
    // A subtotal box counts only while it is offered.
    invoice->SubtotalOnSubsort = show.subtotal.value_or(false);
    invoice->ShowTimeExpenseSubtotals = show.timeExpenseSubtotal.value_or(false);
    invoice->PageBreaksAfterSubtotals = show.pageBreaks;
    invoice->DescriptionsSetting = show.descriptions;
    invoice->JobPODisplaySetting = show.jobPO;
    invoice->POJobPositionSetting = show.jobPOPosition;
    invoice->SetAmountDueLocation(options.amountDue);
    invoice->Page.HeaderOnFirstPageOnly = options.headerFirstPage;
    invoice->InvoiceOptions()->OmitInvoiceNumber = options.omitNumber;
    invoice->InvoiceOptions()->OmitInvoiceDate = options.omitDate;
    invoice->InvoiceOptions()->OmitProjectTotals = options.omitProjectTotals;
    invoice->DisplayClientInProjectNames = options.clientNames;
    invoice->Page.BackgroundOnFirstPageOnly = options.backgroundFirstPage;
    invoice->IncludeRetainerActivity = show.retainerActivity;
    invoice->Title(InvoiceTitle(show.title));
    invoice->LayoutUpdates = LayoutUpdates;
    invoice->IsBalanceForwardInvoice = BalanceForward;
    if (BalanceForward) {
        invoice->BalanceForward = PreviousBalance;
        invoice->BalanceFromInvoiceNum = PrevInvoice;
        // The interest field's own value, whichever page is in front; OK
        // has refused a text that is no amount.
        invoice->InterestCharges = Utilities::QMRound(Globals::ReadTypedAmount(show.interest).value_or(0));
    }
    const QString description = show.description.isEmpty() ? choices.clientName : show.description;
    const int made = invoice->MakeInvoice(ProjIDArr, client, Utilities::DateInteger(choices.invoiceDate),
                                          choices.number, show.summarize, description, DirtyLayout);
    if (made > 0)
        return Creation::Made;
    // Only an ordinary invoice that matched no entries gets another try; a balance forward invoice
    // that was not made counts as a failure.
    if (invoice->MatchedNothing && !BalanceForward) {
        // The setup comes back for other dates; the invoice given up leaves
        // no report behind.
        if (modReport::Find(invoice->ReportID) == invoice)
            modReport::RemoveReportDictEntry(invoice->ReportID);
        // The local pointer keeps the spent invoice alive after its registry entry is gone, so its
        // choices can still be copied.
        renewInvoice(*invoice);
        return Creation::NoEntries;
    }
    // An invoice that was not made and shown leaves no report behind.
    Fail();
    return Creation::Failed;
}

// Unlike NewInvoice, this leaves LayoutUpdates and DirtyLayout alone, so layout choices already
// made also reach the next attempt.
void InvoiceSetup::renewInvoice(const Invoice& spent)
{
    const auto invoice = modReport::NewInvoice();
    rptID = invoice->ReportID;
    invoice->IsBalanceForwardInvoice = BalanceForward;
    // What the window wrote into the invoice itself as the user chose it.
    invoice->TemplateFile = spent.TemplateFile;
    invoice->subSetIDs = spent.subSetIDs;
    invoice->IncludeRetainerActivity = spent.IncludeRetainerActivity;
}
