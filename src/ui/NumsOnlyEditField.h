#pragma once

#include "ui/SelectAllEditField.h"

// A number field. It keeps what the user types, pastes or drops, exactly:
// a key or text outside the number's form (the digits, the minus sign and,
// when allowed, the locale's decimal and group separators, the currency
// symbol or the time separator) sounds the alert and shows a tip by the
// field saying what it takes (NumberFieldHint), but is never dropped, so
// the text never silently becomes another number ("5,000.00x" stays as
// typed, "1:30" never turns into 130). The owner reads the whole text
// (TypedNumber) when the field is left and at OK, and refuses what cannot
// be read; ShowRefusal puts the owner's message by the field.
class NumsOnlyEditField : public SelectAllEditField {
    Q_OBJECT

public:
    explicit NumsOnlyEditField(QWidget* parent = nullptr, bool multiLine = false);

    // Whether the number has decimals (true for a new field). Setting it
    // rebuilds the number's form at once.
    [[nodiscard]] bool AllowDecimal() const { return m_allowDecimal; }
    void AllowDecimal(bool allow);
    // Whether the number may be hours and minutes (false for a new field).
    [[nodiscard]] bool AllowColons() const { return m_allowColons; }
    void AllowColons(bool allow);

    using SelectAllEditField::SetFilter;
    // Builds the number's form: "1234567890-", then the decimal symbol and
    // the time separator when they are allowed (see the class comment).
    void SetFilter();
    [[nodiscard]] const QString& NumberFilter() const { return m_filter; }

    // What the field takes, as its tip says it.
    [[nodiscard]] QString Takes() const;
    // Shows the owner's message of a text it cannot read by the field; an
    // empty message hides it. The message goes when the text changes.
    void ShowRefusal(const QString& message);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    // The owner's KeyDown first, then the number's form.
    bool KeyDown(QKeyEvent* event) override;

private:
    QString m_filter;
    bool m_allowDecimal = true;
    bool m_allowColons = false;
};
