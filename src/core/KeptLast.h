#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// The last few things worked out, kept so that one asked for again while it
// is among the last N kept is handed back rather than worked out anew; the
// oldest goes when another comes. Not locked: kept per thread
// (thread_local), or behind its user's own lock.
template <typename T, std::size_t N>
class KeptLast {
public:
    // The first kept one that matches says yes to; nullptr when none does.
    template <typename Matches>
    [[nodiscard]] const T* Find(Matches&& matches) const
    {
        for (const std::optional<T>& kept : m_kept) {
            if (kept && matches(*kept))
                return &*kept;
        }
        return nullptr;
    }

    void Keep(T made)
    {
        m_kept.at(m_next) = std::move(made);
        m_next = (m_next + 1) % N;
    }

private:
    std::array<std::optional<T>, N> m_kept;
    std::size_t m_next = 0;
};
