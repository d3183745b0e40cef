#pragma once

#include <QColor>
#include <QString>

class ReportControl;

// The layout options dialog's logic: the header line, the offsets of the
// listings and the column labels of one report, checked and applied on OK.
class ReportLayoutOptions {
public:
    // The offsets' limits in pixels, both inclusive.
    static constexpr int kFirstMin = 4;
    static constexpr int kFirstMax = 30;
    static constexpr int kBetweenMin = 10;
    static constexpr int kBetweenMax = 50;

    // What the dialog shows and the user chooses; the offsets as typed.
    struct Choice {
        bool ShowHeaderLine = false;
        int HeaderLineWidth = 0;
        QColor HeaderLineColor;
        QString FirstOffset;
        QString BetweenOffset;
        bool IncludeColumnLabels = false;
        QColor ColumnLabelTextColor;
        bool MakeDefault = false;
    };

    // The dialog's opening values for the report: its line width at least 1.
    [[nodiscard]] static Choice Read(const ReportControl& report);
    // The number at the start of a text; 0 when it holds none.
    [[nodiscard]] static int Number(const QString& text);
    // An arrow step of an offset within its limits: the text unchanged at a
    // limit.
    [[nodiscard]] static QString Step(const QString& text, bool up, int min, int max);
    // Why the offsets cannot be taken, empty when they can.
    [[nodiscard]] static QString OffsetProblem(const Choice& choice);
    // Stores the choice in the report (options that are off keep their
    // stored colour and width) and, when asked, as the defaults of new
    // reports. True when the page must be rebuilt: a value it draws has
    // changed (the offset between listings only for a report of several).
    static bool Apply(ReportControl& report, const Choice& choice);
};
