#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The LEDES timekeeper classifications, one list for every window that
// offers them (the LEDES information window, the timekeeper editor): the
// revised codes the LEDES committee made the rule for all its formats,
// then the five original LEDES 1998B codes, kept for a receiver that still
// asks for them. A code is stored as chosen; an original one is shown with
// the revised code it corresponds to.
class LEDESClassification {
public:
    struct Item {
        QString code;
        QString name;
        QString revised; // for an original code, its revised code; empty for a revised one
    };

    // Every classification, the revised ones first, in the order offered.
    [[nodiscard]] static const QList<Item>& All();
    // Their codes, in the same order.
    [[nodiscard]] static QStringList Codes();
    // The listed code that is the text (blanks around it and letter case
    // ignored); empty for anything else.
    [[nodiscard]] static QString Code(const QString& text);
    // How a code is shown: "PARTNR – Partner", "PT – Partner (revised code
    // PARTNR)"; a code not listed as it is, empty for the empty text.
    [[nodiscard]] static QString Shown(const QString& code);
    // Shown for every code, in the order offered.
    [[nodiscard]] static QStringList ShownAll();
    // The code of a text made by Shown; empty when none is.
    [[nodiscard]] static QString CodeOfShown(const QString& shown);
};
