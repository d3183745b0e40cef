/*
 * Turns typed text into an amount or a refusal, then gives the amount its sign and tests it
 * against the balance. Sign and balance are separate steps, so the caller must pass the signed
 * amount to GivesNegativeBalance.
 */
#include "reports/window/InvoiceItemInput.h"

#include "core/HoursAndMoney.h"
#include "core/TypedNumber.h"
#include "core/UtilitiesNumbers.h"
#include "invoices/Invoice.h"

#include <QLocale>
#include <cmath>

namespace {

// The digits typed after the locale's decimal separator.
int invoiceItemInputDecimals(const QString& text)
{
    const QString point = QLocale().decimalPoint();
    // With a point as separator, "12.345" counts 3 and "12" counts 0.
    const qsizetype at = point.isEmpty() ? -1 : text.lastIndexOf(point);
    if (at < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = at + point.size(); i < text.size() && text.at(i).isDigit(); ++i)
        ++digits;
    return digits;
}

// Whole cents let the balance test add and compare integers, free of binary fractions.
long long invoiceItemInputCents(double amount)
{
    return std::llround(Utilities::QMRound(amount) * 100.0);
}

} // namespace

namespace InvoiceItemInput {

Reading ReadAmount(const QString& text, const QString& label)
{
    const QString what = label.toLower() + QStringLiteral(" amount");
    const QString example = TypedNumber::ExampleAmount();
    if (text.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("Please type the %1, such as %2.").arg(what, example)};
    const std::optional<double> amount = Globals::ReadTypedAmount(text);
    if (!amount)
        return {std::nullopt, Globals::TypedAmountRefusal(text, what)};
    // Checked after the parse, so 12.345 is refused instead of being rounded to a payment nobody
    // typed.
    if (invoiceItemInputDecimals(text.trimmed()) > 2)
        return {std::nullopt, QStringLiteral("\u201C%1\u201D has more decimals than cents. Please type the %2 to the "
                                             "cent, such as %3.")
                                  .arg(text.trimmed(), what, example)};
    return {amount, {}};
}

double SignedAmount(const QString& code, double typed)
{
    // A payment typed as -20 becomes +20 and raises the balance.
    return code == InvoiceLineCode::kPayment ? -typed : typed;
}

bool GivesNegativeBalance(double balance, double amount)
{
    return invoiceItemInputCents(balance) + invoiceItemInputCents(amount) < 0;
}

} // namespace InvoiceItemInput
