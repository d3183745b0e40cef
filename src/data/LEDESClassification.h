#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The LEDES timekeeper classifications, one list for every window that
// offers them (the LEDES information window, the timekeeper editor) and for
// the LEDES file: the revised codes the LEDES committee made the rule for all
// its formats, and the five original LEDES 1998B codes, which older data
// holds and a few receivers still ask for.
//
// A file is written in one of two forms. In the revised form (the rule) a
// stored original code goes out as its revised counterpart; "OT" has two
// (clerk or secretary, or another non-billing user), so it is asked for. In
// the original form a revised code goes out as its original counterpart
// where it has one. A stored code the form cannot carry is asked for before
// the file is written.
class LEDESClassification {
public:
    enum class Form { Revised, Original };

    struct Item {
        QString code;
        QString name;
        // For a revised code, the original code it goes out as in the
        // original form; empty where there is none and for the original
        // codes, whose revised counterparts are the revised codes naming them.
        QString original;
    };

    // The revised classifications, in the order offered (by name).
    [[nodiscard]] static const QList<Item>& Revised();
    // The original LEDES 1998B classifications, in their order.
    [[nodiscard]] static const QList<Item>& Original();
    // Every classification: the revised ones, then the original ones.
    [[nodiscard]] static const QList<Item>& All();
    // Their codes, in the same order.
    [[nodiscard]] static QStringList Codes();
    // The codes a user picks from for a file of the form, in the order offered.
    [[nodiscard]] static QStringList Offered(Form form);

    // The listed code that is the text (blanks around it and letter case
    // ignored); empty for anything else.
    [[nodiscard]] static QString Code(const QString& text);
    // What a file of the form writes for a stored classification (blanks
    // and letter case ignored): the code itself when the form holds it, else
    // its one counterpart; empty when the file cannot carry it and the user
    // has to choose.
    [[nodiscard]] static QString FileCode(const QString& stored, Form form);
    // Every stored text FileCode takes, each in capitals.
    [[nodiscard]] static QStringList Writable(Form form);

    // How a code is shown: "PARTNR – Partner", "PT – Partner (revised code
    // PARTNR)", "OT – Other (revised code CLKSEC or NBOTHR)"; a code not
    // listed as it is, empty for the empty text.
    [[nodiscard]] static QString Shown(const QString& code);
    // Shown for every code offered for the form, in the order offered.
    [[nodiscard]] static QStringList ShownOffered(Form form);
    // The code of a text made by Shown; empty when none is.
    [[nodiscard]] static QString CodeOfShown(const QString& shown);
};
