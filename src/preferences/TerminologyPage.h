#pragma once

#include "core/PrefsIndex.h"
#include "preferences/PrefsPage.h"

class QLabel;
class QLineEdit;
class QListWidget;

// Page 9, "Terminology": the words the program uses for its things. The
// user picks a term in the list, edits it in the field below (every
// keystroke is stored) and sees its default wording beside the list.
class TerminologyPage : public PrefsPage {
    Q_OBJECT
public:
    explicit TerminologyPage(QWidget* parent = nullptr);

    // Refills the list from the preferences, with no term chosen.
    void Fill() override;

    [[nodiscard]] QListWidget* TermList() const { return m_list; }
    [[nodiscard]] QLineEdit* TermFld() const { return m_field; }
    [[nodiscard]] QLabel* DefaultCaption() const { return m_defaultCaption; }
    [[nodiscard]] QLabel* DefaultTerm() const { return m_defaultTerm; }

private:
    void initTermsList();
    void termChosen();
    void termEdited(const QString& text);
    void fieldLeft();
    void termStored(int index);
    [[nodiscard]] bool hasChoice() const;

    QListWidget* m_list;
    QLabel* m_defaultCaption;
    QLabel* m_defaultTerm;
    QLineEdit* m_field;
    // The term being edited; none until a row is chosen.
    Prefs::StringPref m_term{-1};
};
