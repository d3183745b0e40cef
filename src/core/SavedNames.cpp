/*
 * Makes a file name out of what the user typed and asks before a name that differs is used. A
 * caller gets the name from the first function, then hands both forms to the second. The two share
 * the character tests, so replacing and explaining follow one rule.
 */
#include "core/SavedNames.h"

#include "core/Globals.h"

#include <QStringList>

namespace {

bool becomesDash(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
}

bool isDropped(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

namespace SavedNames {

QString FileName(const QString& typed)
{
    QString name;
    name.reserve(typed.size());
    for (const QChar c : typed) {
        if (becomesDash(c))
            name.append(QLatin1Char('-'));
        else if (!isDropped(c))
            name.append(c);
    }
    // Looks at the finished name, so a tab ahead of ".a" cannot leave a leading dot: the result is
    // "-a".
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('-');
    return name;
}

bool AgreeToFileName(const QString& typed, const QString& fileName, const QString& what)
{
    if (typed == fileName)
        return true;
    QStringList changed;
    bool control = false;
    for (const QChar c : typed) {
        if (isDropped(c))
            control = true;
        else if (becomesDash(c) && !changed.contains(QString(c)))
            changed << QString(c);
    }
    QStringList parts;
    for (const QString& c : std::as_const(changed))
        parts << QLatin1Char('"') + c + QLatin1Char('"');
    if (control)
        parts << QStringLiteral("tabs or line breaks");
    if (typed.startsWith(QLatin1Char('.')))
        parts << QStringLiteral("a \".\" at the start");
    // One arg call fills all three places, so a "%2" inside the typed name stays as typed.
    return Globals::MyConfirm(
        QStringLiteral("Save the %1 \"%2\" as \"%3\"?").arg(what, typed, fileName),
        QStringLiteral("A file name cannot hold %1, so the %2 will be saved as \"%3\". Click No to change the "
                       "name.")
            .arg(parts.join(QStringLiteral(", ")), what, fileName));
}

} // namespace SavedNames
