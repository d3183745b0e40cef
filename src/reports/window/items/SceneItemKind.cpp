/*
 * Turns scene item kinds into fixed names and, for three of them, names back into kinds; both
 * directions rest on the one switch, so a changed name still reads back.
 */
#include "reports/window/items/SceneItemKind.h"

std::optional<SceneItemKind> DrawnKindNamed(const QString& name)
{
    // Other kinds' names are not matched: "hlineitem" gives HorizontalLine, but "DrawRect" and
    // "TextRect" give nullopt, as an empty name does.
    for (const SceneItemKind kind :
         {SceneItemKind::Rectangle, SceneItemKind::HorizontalLine, SceneItemKind::VerticalLine}) {
        if (name.compare(SceneItemKindName(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

QString SceneItemKindName(SceneItemKind kind)
{
    switch (kind) {
    case SceneItemKind::Plain:
        return QStringLiteral("DrawRect");
    case SceneItemKind::HorizontalLine:
        return QStringLiteral("HLineItem");
    case SceneItemKind::VerticalLine:
        return QStringLiteral("VLineItem");
    case SceneItemKind::Rectangle:
        return QStringLiteral("FillRectItem");
    case SceneItemKind::Text:
        return QStringLiteral("TextRect");
    case SceneItemKind::Label:
        return QStringLiteral("LabelText");
    case SceneItemKind::GridColumn:
        return QStringLiteral("TextColumn");
    case SceneItemKind::Logo:
        return QStringLiteral("LogoCanvas");
    case SceneItemKind::TabStop:
        return QStringLiteral("tabMover");
    }
    // Reached only by a value outside the cases above, which gets a null QString.
    return {};
}
