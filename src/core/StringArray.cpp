/*
 * Keeps the texts in one QStringList whose index 0 is the placeholder, so a position is also the
 * index. Append and Promote work through the virtual Insert, Remove and Count, so an override of
 * those changes them too. Positions are tested before the list is touched, and a failed test
 * throws with the list unchanged.
 */
#include "core/StringArray.h"

#include "core/RuntimeException.h"
#include "core/Trail.h"

#include <algorithm>

StringArray::StringArray(int count)
{
    // During construction this reaches the Rebound of this class, not an override. A negative
    // count throws.
    Rebound(count);
}

// The caller passes the highest position it accepts. With two elements the list size is 3: Insert
// accepts 3, which adds at the end, while Set and Remove stop at 2.
void StringArray::CheckPosition(int position, qsizetype last) const
{
    if (position < 0 || position > last)
        throw OutOfBoundsException(QStringLiteral("List position %1 outside 0 to %2").arg(position).arg(last));
}

QStringList& StringArray::All()
{
    return m_myArray;
}

void StringArray::Append(const QString& text, bool allowEmpty)
{
    Trail("StringArray.Append", [&] {
        if (text.isEmpty() && !allowEmpty)
            return;
        Insert(text, Count() + 1);
    });
}

int StringArray::Count() const
{
    return int(m_myArray.size()) - 1;
}

int StringArray::Find(const QString& text) const
{
    for (qsizetype i = 0; i < m_myArray.size(); ++i)
        if (QString::compare(m_myArray[i], text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString StringArray::Get(int position) const
{
    return Trail("StringArray.Get", [&] {
        // Tested before the range check, so that only a negative position can throw.
        if (Count() < position)
            return QString();
        CheckPosition(position, m_myArray.size() - 1);
        return m_myArray[position];
    });
}

void StringArray::Insert(const QString& text, int position)
{
    CheckPosition(position, m_myArray.size());
    m_myArray.insert(position, text);
}

void StringArray::Promote(const QString& text)
{
    Trail("StringArray.Promote", [&] {
        if (text.isEmpty())
            return;
        for (int i = 0; i <= Count(); ++i) {
            if (QString::compare(m_myArray[i], text, Qt::CaseInsensitive) == 0) {
                Remove(i);
                break;
            }
        }
        // The new spelling wins: promoting "abc" over a stored "ABC" leaves "abc" in front.
        Insert(text, 1);
    });
}

void StringArray::Rebound(int upper)
{
    Trail("StringArray.Rebound", [&] {
        // The placeholder always stays: a negative upper bound would drop it.
        if (upper < 0)
            throw OutOfBoundsException(QStringLiteral("List upper bound %1").arg(upper));
        // Widened before adding 1, so the largest int does not overflow. Rebound(3) gives size 4,
        // positions 0 to 3.
        m_myArray.resize(qsizetype(upper) + 1);
    });
}

void StringArray::Remove(int position)
{
    Trail("StringArray.Remove", [&] {
        CheckPosition(position, m_myArray.size() - 1);
        m_myArray.removeAt(position);
    });
}

void StringArray::Set(int position, const QString& text)
{
    Trail("StringArray.Set", [&] {
        CheckPosition(position, m_myArray.size() - 1);
        m_myArray[position] = text;
    });
}

void StringArray::Sort()
{
    // Stable, so texts that differ only in letter case keep their order.
    std::stable_sort(m_myArray.begin(), m_myArray.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}
