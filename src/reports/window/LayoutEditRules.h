#pragma once

#include "reports/engine/FieldId.h"
#include "reports/window/items/SceneItemKind.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ReportLayout;

// The decisions of the layout editor on labels, the field menu, double
// clicks and resize hints, as plain functions of their inputs.
class LayoutEditRules {
public:
    // --- Label texts --------------------------------------------------------------
    // The text trimmed at both ends, without its trailing colons.
    [[nodiscard]] static QString Decolonized(const QString& text);
    // The text a label takes from a typed answer: the answer trimmed,
    // without its trailing colons. Nothing when the trimmed answer is empty,
    // equals the current text (letter case ignored, the answer's colons kept
    // for the comparison), or is nothing but colons.
    [[nodiscard]] static std::optional<QString> NewLabelText(const QString& current, const QString& answer);
    // Where a label's text was recorded.
    enum class Stored { Nowhere, Field, Column };
    // Records a label's text by its id: in the field row of that id, else
    // in the grid column of that id (a column label looks among the columns
    // first); nowhere for id 0 or an id in neither.
    static Stored StoreLabelText(ReportLayout& layout, FieldId id, const QString& text, bool columnLabel = false);

    // --- The field's contextual menu -------------------------------------------------
    static inline const QString kShowToolPalette = QStringLiteral("Show Tool Palette");
    static inline const QString kHideLabel = QStringLiteral("Hide Label");
    static inline const QString kShowLabel = QStringLiteral("Show Label");
    static inline const QString kAlignTops = QStringLiteral("Align label top to field top");
    static inline const QString kAlignBottoms = QStringLiteral("Align label top to field bottom");
    static inline const QString kAlignTexts = QStringLiteral("Align label text to field text");
    // The menu's entries for a text item ("-" a separator).
    [[nodiscard]] static QStringList FieldMenu(bool hasLabel, bool showsLabel, bool labelVisible);
    // The label alignment an entry chooses (0, 1, 2); -1 for any other.
    [[nodiscard]] static int AlignmentOf(const QString& entry);

    // --- Double clicks and hints ------------------------------------------------------
    // What a double click on a text item's overlay edits.
    enum class DoubleClickEdit { Nothing, Title, Label, Field };
    [[nodiscard]] static DoubleClickEdit DoubleClickAction(bool textItem, bool allowDoubleClick, bool isLabel,
                                                           FieldId id, bool invoice);
    // The hint over a selected item; empty for none.
    [[nodiscard]] static QString ResizeHint(bool selected, bool resizable, SceneItemKind kind, bool snapToGrid);
};
