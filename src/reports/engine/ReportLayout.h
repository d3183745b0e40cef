#pragma once

#include "reports/engine/FieldId.h"
#include "reports/window/items/LayoutSection.h"
#include "reports/window/items/ReportPoints.h"

#include <QList>
#include <QString>
#include <optional>

// A number of a report layout as its template stores it. The text is kept
// exactly as read or set (a template read and written again is unchanged,
// an empty value stays empty and a fraction keeps its digits); the layout
// reads it as a number where it needs one.
class LayoutNumber {
public:
    LayoutNumber() = default;
    // The number's text ("12", "-3").
    LayoutNumber(int number) : m_text(QString::number(number)) {}
    // A field id's stored number.
    LayoutNumber(FieldId field) : LayoutNumber(Id(field)) {}
    // The text as a template holds it, whatever it is.
    [[nodiscard]] static LayoutNumber FromText(const QString& text)
    {
        LayoutNumber value;
        value.m_text = text;
        return value;
    }

    [[nodiscard]] const QString& Text() const { return m_text; }
    [[nodiscard]] bool IsEmpty() const { return m_text.isEmpty(); }
    // The plain number the text begins with (minus sign, digits, period);
    // 0 when it begins with none.
    [[nodiscard]] double Number() const;
    // True when the text is the number's text: "7" is 7, "07" and "7.0" are
    // not (ids are found by their text).
    [[nodiscard]] bool Is(int number) const { return m_text == QString::number(number); }
    [[nodiscard]] bool Is(FieldId field) const { return Is(Id(field)); }

    bool operator==(const LayoutNumber&) const = default;

private:
    QString m_text;
};

// How a column lines its texts up, as its align value numbers it.
enum class ColumnAlign { Left = 0, Center = 1, Right = 2 };

// How a field shows its label, as its showlabel value numbers it.
enum class LabelShow {
    Hidden = 0,
    // The label before the field's value.
    BeforeValue = 1,
    // The label alone, as the whole text (a message without a value).
    Whole = 3
};

// One column of the report grid.
struct GridColumnSpec {
    // The report field the column shows.
    LayoutNumber id;
    // The column heading.
    QString name;
    LayoutNumber width;
    // A ColumnAlign number.
    LayoutNumber align;
    // "1" when long texts wrap in the column.
    LayoutNumber wrap;
    // Non-zero when subtotal lines sum the column.
    LayoutNumber subtotal;

    [[nodiscard]] ColumnAlign Alignment() const;
    // The field id the column shows (its plain number, fraction dropped).
    [[nodiscard]] FieldId Field() const { return FieldIdOf(ReportPoints::Whole(id.Number())); }

    bool operator==(const GridColumnSpec&) const = default;
};

// One header, footer or body field of the page.
struct FieldSpec {
    // The report field (negative ids are texts of their own).
    LayoutNumber id;
    QString label;
    LayoutNumber left;
    LayoutNumber top;
    LayoutNumber width;
    LayoutNumber height;
    QString font;
    LayoutNumber size;
    LayoutNumber bold;
    LayoutNumber italic;
    LayoutNumber underline;
    // A LayoutSection letter.
    QString part;
    // A LabelShow number.
    LayoutNumber showLabel;
    // The value text the field shows, filled when the page is built.
    QString fieldText;
    LayoutNumber vAlign;
    LayoutNumber textColor;
    LayoutNumber fillColor;
    LayoutNumber filled;
    LayoutNumber textAlign;
    LayoutNumber lineWidth;
    LayoutNumber lineColor;
    LayoutNumber horzTextOffset;
    LayoutNumber vertTextOffset;
    LayoutNumber lineSpacing;
    LayoutNumber labelAlign;
    // Absent in layouts kept from before fields had a plain label.
    std::optional<LayoutNumber> plainLabel = LayoutNumber();

    // The field id (its plain number, fraction dropped).
    [[nodiscard]] FieldId Field() const { return FieldIdOf(ReportPoints::Whole(id.Number())); }
    [[nodiscard]] LayoutSection Section() const { return SectionOf(part); }
    void SetSection(LayoutSection section) { part = SectionLetter(section); }
    void SetLabelShow(LabelShow show) { showLabel = static_cast<int>(show); }

    bool operator==(const FieldSpec&) const = default;
};

// One line or rectangle drawn on the page.
struct DrawItemSpec {
    LayoutNumber id;
    LayoutNumber left;
    LayoutNumber top;
    LayoutNumber width;
    LayoutNumber height;
    // A LayoutSection letter.
    QString section;
    LayoutNumber fillColor;
    LayoutNumber filled;
    LayoutNumber lineWidth;
    LayoutNumber lineColor;
    // What is drawn, by its stored name ("HLineItem", "VLineItem", "FillRectItem").
    QString typeName;

    [[nodiscard]] LayoutSection Section() const { return SectionOf(section); }

    bool operator==(const DrawItemSpec&) const = default;
};

// A report's layout of grid columns, fields and drawn items: one value that
// the report, its settings snapshot, the grid and the renderer share. A
// snapshot is a copy.
struct ReportLayout {
    // The grid's left margin; empty until a layout sets it.
    LayoutNumber gridLeft;
    QList<GridColumnSpec> columns;
    QList<FieldSpec> fields;
    // Where the first header field of a default layout goes (top, left,
    // part, showlabel); no field of its own.
    FieldSpec firstFieldPlace;
    QList<DrawItemSpec> drawItems;

    // The index of the first column or field whose id is the field id
    // (compared as text); -1 when there is none.
    [[nodiscard]] qsizetype ColumnIndex(FieldId id) const;
    [[nodiscard]] qsizetype FieldIndex(FieldId id) const;
    // The first field of the id; null when there is none.
    [[nodiscard]] FieldSpec* Field(FieldId id);
    [[nodiscard]] const FieldSpec* Field(FieldId id) const;
    // Removes the first column of the id; false when there is none.
    bool RemoveColumn(FieldId id);
    // Removes the first field of the id; false when there is none.
    bool RemoveField(FieldId id);
    // Appends a field of the id, every other value empty, and returns it.
    FieldSpec& AddField(FieldId id);

    bool operator==(const ReportLayout&) const = default;
};
