#pragma once

#include <QString>
#include <QStringList>

// A growable list of texts counted from 1. Position 0 holds an empty
// placeholder that is never counted but is part of All(), Sort() and the
// searches. Texts compare case-insensitively; the empty text equals only
// the empty text. A position outside the list is an OutOfBoundsException,
// except for Get(), which tolerates positions above Count().
class StringArray {
public:
    // A list of count empty texts.
    explicit StringArray(int count = 0);
    virtual ~StringArray() = default;

    // The storage itself (not a copy), placeholder included.
    [[nodiscard]] virtual QStringList& All();
    // Adds text at the end; an empty text only when allowEmpty is true.
    virtual void Append(const QString& text, bool allowEmpty);
    // The number of elements; 0 for an empty list.
    [[nodiscard]] virtual int Count() const;
    // The position of the first element equal to text, searching from the
    // placeholder (so the empty text gives 0); -1 when there is none.
    [[nodiscard]] virtual int Find(const QString& text) const;
    // The element at position; the empty text above Count().
    [[nodiscard]] virtual QString Get(int position) const;
    // Inserts text at position; the elements from there move up by one.
    virtual void Insert(const QString& text, int position);
    // Moves text to position 1: its first occurrence is taken out, if any,
    // and the text put in front. The empty text changes nothing.
    virtual void Promote(const QString& text);
    // Resizes the list so that its highest position is upper; new positions
    // hold the empty text. Rebound(0) empties the list.
    virtual void Rebound(int upper);
    // Removes the element at position; the later ones move down by one.
    virtual void Remove(int position);
    // Replaces the element at position.
    virtual void Set(int position, const QString& text);
    // Sorts the elements ascending; the empty placeholder stays in front.
    virtual void Sort();

    // --- Other names ---
    [[nodiscard]] int IndexOf(const QString& text) const { return Find(text); }

protected:
    QStringList m_myArray{QString()};

private:
    void CheckPosition(int position, qsizetype last) const;
};
