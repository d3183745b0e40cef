#pragma once

#include "ui/SelectAllEditField.h"
#include "ui/SpellChecker.h"

#include <QStringList>
#include <memory>
#include <vector>

class QTimer;

// A text field that marks its misspelled words in red as the user types.
// Only a styled field is checked: from its opening on, four times a second,
// the whole text is checked again and every misspelled word is marked except
// the one the caret stands in. Words of the stored ignore list are never
// marked. Marking changes only how the text is drawn: it records no undo
// step, does not modify the document and raises no change signal.
class SpellCheckEditField : public SelectAllEditField {
    Q_OBJECT

public:
    // Milliseconds between two checks.
    static constexpr int kCheckIntervalMs = 250;

    explicit SpellCheckEditField(QWidget* parent = nullptr, bool multiLine = true);
    ~SpellCheckEditField() override;

    // Whether the text is styled (only styled text is spell-checked); set
    // before the field opens, or call initSpelling afterwards.
    void SetStyled(bool styled) { m_styled = styled; }
    [[nodiscard]] bool Styled() const { return m_styled; }

    // Starts checking when the text is styled: one check at once, then one
    // every kCheckIntervalMs. Does nothing for plain text.
    void initSpelling();
    // One check: re-reads the ignore list, checks and marks.
    void Update();
    // Stops checking (the field is closing); no further check runs.
    void StopSpelling();

    [[nodiscard]] bool IsChecking() const { return m_timer != nullptr; }
    // The misspelled words marked now, in order.
    [[nodiscard]] std::vector<SpellChecker::Range> MarkedWords() const;
    // The ignore list as last read.
    [[nodiscard]] const QStringList& IgnoredWords() const { return m_ignoredWords; }

signals:
    // The field opened (first shown); spell checking starts right after.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DoCheck();
    void LoadIgnoredWords();

    bool m_styled = false;
    bool m_opened = false;
    int m_start = 0;
    QStringList m_ignoredWords;
    std::unique_ptr<SpellChecker> m_speller;
    QTimer* m_timer = nullptr;
    // The last text checked, with the ignore list it was checked against and
    // the words found, so an unchanged text is not checked again each tick.
    QString m_checkedText;
    QStringList m_checkedIgnored;
    bool m_haveChecked = false;
    std::vector<SpellChecker::Range> m_found;
};
