/*
 * Marks misspelled words in a styled field from a repeating timer. The first show emits Open and
 * starts checking; each tick reads the caret and the ignore list, then searches the text only if
 * the text or the list differs from the last search. The marks are rebuilt from the stored result
 * at each check, because the caret may have moved in between.
 */
#include "ui/SpellCheckEditField.h"

#include "core/Trail.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

SpellCheckEditField::SpellCheckEditField(QWidget* parent, bool multiLine) : SelectAllEditField(parent, multiLine) {}

SpellCheckEditField::~SpellCheckEditField()
{
    StopSpelling();
}

void SpellCheckEditField::showEvent(QShowEvent* event)
{
    SelectAllEditField::showEvent(event);
    // Qt sends a show event at every showing; the flag lets only the first one open the field.
    if (m_opened)
        return;
    m_opened = true;
    TrailHandler("SpellCheckEditField.Open", [&] {
        // The owner's Open handling sees the field before checking starts.
        emit Open();
        // Runs after the signal, so a SetStyled made in a directly connected Open slot still
        // counts.
        initSpelling();
    });
}

void SpellCheckEditField::initSpelling()
{
    Trail("SpellCheckEditField.initSpelling", [&] {
        if (!m_styled)
            return;
        m_start = textCursor().selectionStart();
        LoadIgnoredWords();
        // A repeated call keeps the running timer and only checks again at once.
        if (!m_timer) {
            // A child of the field: it goes with the field, so no tick can
            // reach a field that is gone.
            m_timer = new QTimer(this);
            m_timer->setInterval(kCheckIntervalMs);
            connect(m_timer, &QTimer::timeout, this,
                    [this] { TrailHandler("SpellCheckFieldTimer.Action", [&] { Update(); }); });
            m_timer->start();
        }
        DoCheck();
    });
}

void SpellCheckEditField::Update()
{
    Trail("SpellCheckEditField.Update", [&] {
        m_start = textCursor().selectionStart();
        LoadIgnoredWords();
        DoCheck();
    });
}

void SpellCheckEditField::StopSpelling()
{
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
        // IsChecking reads this pointer, and a null one lets initSpelling create a new timer.
        m_timer = nullptr;
    }
}

void SpellCheckEditField::LoadIgnoredWords()
{
    Trail("SpellCheckEditField.LoadIgnoredWords", [&] {
        // An empty field keeps the list it last read: nothing to check.
        if (Text().isEmpty())
            return;
        // No value counts as an empty list, so words ignored until now are marked again.
        m_ignoredWords = SpellChecker::ReadIgnoreList().value_or(QStringList());
        if (m_speller)
            m_speller->SetIgnoredWords(m_ignoredWords);
    });
}

void SpellCheckEditField::DoCheck()
{
    Trail("SpellCheckEditField.DoCheck", [&] {
        const QString text = Text();
        if (text.isEmpty() || !m_styled) {
            if (!extraSelections().isEmpty())
                setExtraSelections({});
            m_found.clear();
            return;
        }
        if (!m_speller)
            m_speller = std::make_unique<SpellChecker>();
        m_speller->SetIgnoredWords(m_ignoredWords);
        if (!m_haveChecked || text != m_checkedText || m_ignoredWords != m_checkedIgnored) {
            m_found = m_speller->Misspellings(text);
            m_checkedText = text;
            m_checkedIgnored = m_ignoredWords;
            m_haveChecked = true;
        }

        // The marks are drawn over the text, never written into it.
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        QList<QTextEdit::ExtraSelection> marks;
        // With Location 4 and Length 3, a start of 4, 5 or 6 leaves the word unmarked; 7, just
        // past its end, marks it.
        for (const SpellChecker::Range& range : m_found) {
            // The word being typed (the caret inside it) is left alone.
            if (range.Location <= m_start && m_start < range.Location + range.Length)
                continue;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document());
            mark.cursor.setPosition(range.Location);
            // KeepAnchor leaves the anchor at the word's start, so the cursor selects the word.
            mark.cursor.setPosition(range.Location + range.Length, QTextCursor::KeepAnchor);
            mark.format = red;
            marks.append(mark);
        }
        setExtraSelections(marks);
    });
}

// Reads the drawn selections rather than m_found, so the word skipped for the caret is absent.
std::vector<SpellChecker::Range> SpellCheckEditField::MarkedWords() const
{
    std::vector<SpellChecker::Range> marked;
    for (const QTextEdit::ExtraSelection& mark : extraSelections()) {
        const int a = mark.cursor.selectionStart();
        marked.push_back(SpellChecker::Range{a, mark.cursor.selectionEnd() - a});
    }
    return marked;
}
