#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

// The report window's "one of its own prompts is up" flag. It reads as a
// plain bool and tells its owner when it turns on or off, so that what must
// not stand over a prompt (the tool palette) steps aside for every prompt,
// sheet and dialog alike. A prompt raises it through Raised (or RaisedWhile),
// which puts the earlier value back however the prompt ends, a throw
// included.
class PromptFlag {
public:
    // Raises the flag for its own lifetime and then puts back what the flag
    // held before (nested prompts leave it up for the outer one). A guard
    // given the flag's holder puts nothing back once the holder is gone.
    class Raised {
    public:
        explicit Raised(PromptFlag& flag, const QObject* holder = nullptr)
            : m_flag(flag), m_holder(holder), m_watchHolder(holder != nullptr), m_was(flag.m_on)
        {
            m_flag = true;
        }
        ~Raised()
        {
            if (!m_watchHolder || m_holder)
                m_flag = m_was;
        }
        Raised(const Raised&) = delete;
        Raised& operator=(const Raised&) = delete;

    private:
        PromptFlag& m_flag;
        QPointer<const QObject> m_holder;
        bool m_watchHolder;
        bool m_was;
    };

    PromptFlag() = default;
    // A copy carries the value only: the owner hears of its own flag.
    PromptFlag(const PromptFlag& other) : m_on(other.m_on) {}
    PromptFlag(PromptFlag&& other) noexcept : m_on(other.m_on) {}
    PromptFlag& operator=(const PromptFlag& other) { return *this = other.m_on; }
    PromptFlag& operator=(PromptFlag&& other) noexcept { return *this = other.m_on; }

    PromptFlag& operator=(bool on);
    operator bool() const { return m_on; }

    // Runs the prompt with the flag raised and answers what it answers.
    template <typename F>
    decltype(auto) RaisedWhile(F&& prompt)
    {
        const Raised raised(*this);
        return std::forward<F>(prompt)();
    }

    // Called with the new value each time the flag turns on or off.
    void OnChange(std::function<void(bool on)> changed) { m_changed = std::move(changed); }

private:
    bool m_on = false;
    std::function<void(bool)> m_changed;
};
