#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class SpellEngine;

// The spell checker behind the spell-checked fields and the "Check Spelling"
// window: finds misspelled words with the installed Hunspell dictionary,
// offers guesses and keeps a list of words to ignore. One dictionary is
// loaded once per run and shared by every checker; each checker has its own
// ignore list. Without dictionary files the checker is unavailable: it finds
// nothing and offers nothing.
class SpellChecker {
public:
    // A misspelled word: its character offset from 0 and its length; a
    // length of 0 means none was found.
    struct Range {
        int Location = 0;
        int Length = 0;
    };

    // A checker over the default dictionary.
    SpellChecker();
    // A checker over the given affix and dictionary files.
    SpellChecker(const QString& affPath, const QString& dicPath);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // False when the dictionary could not be loaded.
    [[nodiscard]] bool IsAvailable() const;

    // The first misspelled word starting at or after start (the search does
    // not wrap); nothing when the checker is unavailable.
    [[nodiscard]] std::optional<Range> CheckSpelling(const QString& text, int start) const;
    // Every misspelled word of text, in order.
    [[nodiscard]] std::vector<Range> Misspellings(const QString& text) const;
    // Whether a single word is spelled right (or ignored).
    [[nodiscard]] bool IsCorrect(const QString& word) const;
    // The dictionary's guesses for word, in its order; none when unavailable.
    [[nodiscard]] QStringList Guesses(const QString& word) const;

    // Adds word to the ignored words (a word already there is not doubled).
    void IgnoreWord(const QString& word);
    [[nodiscard]] const QStringList& IgnoredWords() const { return m_ignored; }
    // Replaces the ignored words.
    void SetIgnoredWords(const QStringList& words) { m_ignored = words; }

    // --- The stored ignore list ---------------------------------------------
    // The application's name followed by " Spelling", in the preferences
    // folder: UTF-8, one word per line.
    [[nodiscard]] static QString IgnoreListPath();
    // The non-empty lines of the file, unchanged; nothing when the file
    // cannot be opened (for instance it does not exist).
    [[nodiscard]] static std::optional<QStringList> ReadIgnoreList();
    // Writes the words, one per line, replacing the file whole; false (the
    // old file untouched) when it could not be written.
    static bool WriteIgnoreList(const QStringList& words);
    // As WriteIgnoreList: empty when the file was written, else what the
    // user is told (the file named, the cause, what was kept).
    [[nodiscard]] static QString IgnoreListSaveFailure(const QStringList& words);

    // The dictionary files a default checker loads; empty texts restore the
    // installed en_US dictionary. Tests point it at missing files.
    static void SetDefaultDictionary(const QString& affPath, const QString& dicPath);

private:
    [[nodiscard]] bool isIgnored(const QString& word) const;

    std::shared_ptr<SpellEngine> m_engine;
    QStringList m_ignored;
};
