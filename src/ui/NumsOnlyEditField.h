#pragma once

#include "ui/SelectAllEditField.h"

// A number field: it takes the digits, the minus sign and, when allowed,
// the locale's decimal symbol and time separator, whether typed, pasted or
// dropped. Other printable keys sound the alert and go nowhere. A pasted or
// dropped text is taken whole or not at all: an amount in the user's form
// ("$1,234.50") comes in without its symbol, blanks and group separators,
// and a text holding anything else ("12x5.5") sounds the alert and leaves
// the field as it was, never becoming another number.
class NumsOnlyEditField : public SelectAllEditField {
    Q_OBJECT

public:
    explicit NumsOnlyEditField(QWidget* parent = nullptr, bool multiLine = false);

    // Whether the locale's decimal symbol is taken (true for a new field).
    // Setting it rebuilds the number filter at once.
    [[nodiscard]] bool AllowDecimal() const { return m_allowDecimal; }
    void AllowDecimal(bool allow);
    // Whether the locale's time separator is taken (false for a new field).
    [[nodiscard]] bool AllowColons() const { return m_allowColons; }
    void AllowColons(bool allow);

    using SelectAllEditField::SetFilter;
    // Builds the number filter: "1234567890-", then the decimal symbol and
    // the time separator when they are allowed.
    void SetFilter();
    [[nodiscard]] const QString& NumberFilter() const { return m_filter; }

protected:
    void insertFromMimeData(const QMimeData* source) override;
    // The owner's KeyDown first, then the number filter.
    bool KeyDown(QKeyEvent* event) override;
    [[nodiscard]] QString FilterText(const QString& text) const override;

private:
    QString m_filter;
    bool m_allowDecimal = true;
    bool m_allowColons = false;
};
