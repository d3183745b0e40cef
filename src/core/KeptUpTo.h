#pragma once

#include <QHash>
#include <utility>

// What was worked out for keys, kept so that a key asked for again is
// handed back rather than worked out anew; once N are kept, the next one
// worked out lets all the others go first. Not locked: kept per thread
// (thread_local), or behind its user's own lock.
template <typename Key, typename Value, qsizetype N>
class KeptUpTo {
public:
    // The value kept for key, or make()'s, kept: valid until the next one
    // is kept.
    template <typename Make>
    const Value& Of(Key key, Make&& make)
    {
        if (const auto known = m_kept.constFind(key); known != m_kept.cend())
            return *known;
        Value value = std::forward<Make>(make)();
        if (m_kept.size() >= N)
            m_kept.clear();
        return *m_kept.insert(std::move(key), std::move(value));
    }

private:
    QHash<Key, Value> m_kept;
};
