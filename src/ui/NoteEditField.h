#pragma once

#include "ui/SpellCheckEditField.h"

#include <QHash>
#include <QString>
#include <optional>

// A spell-checked field that expands abbreviations: with a glossary given,
// a key typed right after an abbreviation (or completing one) replaces the
// abbreviation by its text, and the key itself is not inserted. Without a
// glossary every key goes on to the owner unchanged.
class NoteEditField : public SpellCheckEditField {
    Q_OBJECT

public:
    explicit NoteEditField(QWidget* parent = nullptr, bool multiLine = true);

    // Abbreviation to expansion; nothing (the default) turns expansion off.
    // Abbreviations match without regard to case.
    void GlossInit(std::optional<QHash<QString, QString>> dict);
    [[nodiscard]] bool HasGlossary() const { return m_glossDict.has_value(); }

    // The expansion of an abbreviation; empty when there is none.
    [[nodiscard]] QString GetGlossaryEntry(const QString& abbreviation) const;

protected:
    // Expands the abbreviation at the caret, else hands the key to the owner.
    bool KeyDown(QKeyEvent* event) override;

private:
    bool expand(const QString& key);

    std::optional<QHash<QString, QString>> m_glossDict;
};
