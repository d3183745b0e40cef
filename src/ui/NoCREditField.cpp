#include "ui/NoCREditField.h"

#include "core/Trail.h"

NoCREditField::NoCREditField(QWidget* parent, bool multiLine) : SelectAllEditField(parent, multiLine) {}

QString NoCREditField::Cleaned(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    t.replace(QLatin1Char('\t'), QStringLiteral("  "));
    return t;
}

void NoCREditField::TextDropped(const QString& wholeText)
{
    Trail("NoCREditField.PasteText", [&] { emit PasteText(Cleaned(wholeText)); });
}
