#include "preferences/LegalModeSwitch.h"

#include "core/AppConstants.h"

namespace LegalModeSwitch {

QString NewWord(bool legal) { return legal ? QStringLiteral("Matter") : QStringLiteral("Project"); }

QString OldWord(bool legal) { return NewWord(!legal); }

QString Message(bool legal)
{
    const QString name = AppConstants::kApplicationName();
    const QString q = QStringLiteral("\"");
    QString message = QStringLiteral("You have just changed the term that ") + name +
                      QStringLiteral(" uses throughout its interface from ") + q + OldWord(legal) + q;
    if (legal)
        return message + QStringLiteral(" to ") + q + NewWord(legal) + q + QStringLiteral(".");
    return message + QStringLiteral(" back to ") + q + NewWord(legal) + q +
           QStringLiteral(". You can further customize it in the ") + q + QStringLiteral("Terminology") + q +
           QStringLiteral(" panel of ") + name + QStringLiteral(" Preferences if desired.");
}

QString RowText(const QString& text, bool legal)
{
    QString row = text;
    return row.replace(OldWord(legal), NewWord(legal));
}

} // namespace LegalModeSwitch
