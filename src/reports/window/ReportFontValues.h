#pragma once

#include <QString>

class ReportControl;

// The seven font settings of a report: the body columns' font, size and
// line spacing, the text fields' font and size, the title's font and size.
// Read exactly as the report holds them (an empty font or a 0 means "take
// the column's"), or as the font dialog shows them (Shown).
struct ReportFontValues {
    QString ColumnFont;
    int ColumnSize = 0;
    int Spacing = 0;
    QString FieldFont;
    int FieldSize = 0;
    QString TitleFont;
    int TitleSize = 0;

    // The report's own values, empty and 0 included.
    [[nodiscard]] static ReportFontValues Of(const ReportControl& report);
    // The values a dialog shows for them: the fields and the title take
    // the column font, the fields the column size, the title 24, and the
    // spacing the column size times 1.2, rounded, where the report has
    // none of its own.
    [[nodiscard]] ReportFontValues Shown() const;
    // Stores every value in the report, exactly as given.
    void WriteTo(ReportControl& report) const;

    bool operator==(const ReportFontValues&) const = default;
};

// What the font dialog answers on OK: the values chosen, the values it
// showed when it opened, and its two boxes.
struct ReportFontAnswer {
    ReportFontValues Values;
    ReportFontValues Opened;
    bool ForceUpdate = false;
    bool MakeDefault = false;
};
