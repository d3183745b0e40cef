#pragma once

#include "data/ListKind.h"

#include <QList>
#include <QString>
#include <optional>

// One row a chooser offers: the list the item is read from (none for an
// invoice line), its id there, and the text shown. An active and an
// archived project may share an id; the kind tells them apart.
struct ListChoice {
    std::optional<ListKind> kind;
    int id = 0;
    QString text;

    friend bool operator==(const ListChoice&, const ListChoice&) = default;
};

// One payment or adjustment line of an invoice as the single-choice chooser
// lists it: the "date" value of the line's first data row, as the line's
// data group holds it (none when it holds none), and the line's amount as
// the invoice counts it, sign and all (none when unknown).
struct InvoiceLineValues {
    std::optional<QString> date;
    std::optional<double> amount;
};

// What the choosers list, read from the open main data file.
namespace ListChoices {

// The chooser's rows for invoice lines (no list kind): one for each
// line holding both values, its id the line's index in lines, its text the
// date, " \u2014 " and the amount as money with the currency symbol and
// its own sign, so a credit is never offered as a charge.
[[nodiscard]] QList<ListChoice> InvoiceLineChoices(const QList<InvoiceLineValues>& lines);

// The rows a chooser offers of the list, sorted by text without regard to
// letter case (ties by id): every client; the active projects of the
// client named filter (of every client for "" or "All"), shown as
// "Client:Project"; the archived projects, shown alike; every billing
// category, or those whose type code is filter when it is not empty; every
// timekeeper. Hidden items are offered. Rows that cannot be chosen are
// left out: empty names, and the standard hourly-rate category (id 0)
// while the standard rate is not in use. Nullopt without a data file, for
// a list no chooser offers (markups, the glossary), or when the query
// failed (logged).
[[nodiscard]] std::optional<QList<ListChoice>> Choices(ListKind kind, const QString& filter);

} // namespace ListChoices
