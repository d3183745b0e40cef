#pragma once

#include <QString>
#include <optional>

// The rules of a payment or adjustment typed into an open invoice, apart
// from the window that asks for it.
namespace InvoiceItemInput {

// What a typed amount reads as: the amount, or the message that refuses it.
struct Reading {
    std::optional<double> amount;
    QString refusal;
};

// Reads an amount typed for a payment or adjustment (label names the kind,
// "Payment") strictly in the user's locale: an optional minus sign, digits
// with or without the locale's group separators, the locale's decimal
// separator and at most two decimals. An empty or blank text, letters, a
// second decimal separator or a third decimal is refused with a message
// that says what to type; nothing is ever read into something else.
[[nodiscard]] Reading ReadAmount(const QString& text, const QString& label);

// The amount a typed one gives the invoice: a payment ("P") lowers the
// balance, an adjustment keeps the sign typed.
[[nodiscard]] double SignedAmount(const QString& code, double typed);

// Whether the line would take the balance below zero, both counted to the
// cent: a balance of 80.004 less a payment of 80.00 is zero.
[[nodiscard]] bool GivesNegativeBalance(double balance, double amount);

} // namespace InvoiceItemInput
