#pragma once

#include "ui/UndoableEditfield.h"

// The program's text field: a one-line field selects its whole text when it
// gets the focus (a many-line one puts its caret at the end when tabbed into),
// answers Edit > Select All, and can take only a set of characters (its
// filter) and refuse another set. Both sets apply to typed, pasted, dropped
// and set text alike; a refused character sounds the alert sound.
class SelectAllEditField : public UndoableEditfield {
    Q_OBJECT

public:
    explicit SelectAllEditField(QWidget* parent = nullptr, bool multiLine = false);

    // The only characters the field takes; empty takes every character.
    void SetFilter(const QString& chars);
    // Characters the field never takes.
    void SetDontAllow(const QString& chars);

    [[nodiscard]] const QString& Filter() const { return m_keyfilter; }
    [[nodiscard]] const QString& DontAllow() const { return m_dontAllow; }

    // Selects the whole text.
    void SelectAll();

    bool MenuHandler(const QString& itemName) override;
    void EnableMenuItems(AppMenuBar& bar) override;

    // --- Other names ---
    void init(const QString& chars) { SetFilter(chars); }
    void Hilite() { SelectAll(); }

signals:
    // The field got the focus; the owner's handlers run before the field
    // selects its whole text.
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    [[nodiscard]] QString FilterText(const QString& text) const override;
    [[nodiscard]] bool RefusesKey(const QKeyEvent* event) const override;

private:
    [[nodiscard]] bool refuses(QChar c) const;

    QString m_keyfilter;
    QString m_dontAllow;
};
