#include "ui/NoteEditField.h"

#include "core/Trail.h"

#include <QKeyEvent>
#include <QTextCursor>

NoteEditField::NoteEditField(QWidget* parent, bool multiLine) : SpellCheckEditField(parent, multiLine) {}

void NoteEditField::GlossInit(std::optional<QHash<QString, QString>> dict)
{
    Trail("NoteEditField.GlossInit", [&] {
        if (!dict) {
            m_glossDict.reset();
            return;
        }
        // Kept under folded keys so a lookup ignores case.
        QHash<QString, QString> folded;
        for (auto it = dict->cbegin(); it != dict->cend(); ++it)
            folded.insert(it.key().toCaseFolded(), it.value());
        m_glossDict = std::move(folded);
    });
}

QString NoteEditField::GetGlossaryEntry(const QString& abbreviation) const
{
    return Trail("NoteEditField.GetGlossaryEntry", [&] {
        if (!m_glossDict || abbreviation.isEmpty())
            return QString();
        return m_glossDict->value(abbreviation.toCaseFolded());
    });
}

bool NoteEditField::KeyDown(QKeyEvent* event)
{
    bool consumed = false;
    bool failed = true;
    TrailHandler("NoteEditField.KeyDown", [&] {
        // Keys that type nothing (arrows, a modifier on its own) never
        // complete an abbreviation.
        consumed = !event->text().isEmpty() && expand(event->text());
        failed = false;
    });
    if (failed)
        return false;
    return consumed || SpellCheckEditField::KeyDown(event);
}

bool NoteEditField::expand(const QString& key)
{
    if (!m_glossDict)
        return false;
    const QString text = Text();
    const int caret = textCursor().position();
    const int size = static_cast<int>(text.size());
    const QChar space(QLatin1Char(' '));
    // Only the space delimits: tabs and line ends are part of words.
    int wordStart = 0;
    for (int i = caret - 1; i >= 0; --i) {
        if (text.at(i) == space) {
            wordStart = i + 1;
            break;
        }
    }
    int wordEnd = size;
    if (caret > 0 && caret <= size && text.at(caret - 1) == space) {
        wordEnd = wordStart = caret;
    } else {
        for (int i = std::max(caret - 1, 0); i < size; ++i) {
            if (text.at(i) == space) {
                wordEnd = i;
                break;
            }
        }
    }
    const QString abbreviation = (text.mid(wordStart, wordEnd - wordStart) + key).trimmed();
    const QString expansion = GetGlossaryEntry(abbreviation);
    if (expansion.isEmpty())
        return false;
    FieldModified(QStringLiteral("Typing"));
    QTextCursor cursor = textCursor();
    cursor.setPosition(wordStart);
    cursor.setPosition(wordEnd, QTextCursor::KeepAnchor);
    cursor.insertText(expansion);
    setTextCursor(cursor);
    return true;
}
