#pragma once

#include <functional>

// The report window's "one of its own prompts is up" flag. It reads and is
// set as a plain bool (saved with std::exchange and put back, as every
// prompt of the window does), and tells its owner when it turns on or off,
// so that what must not stand over a prompt (the tool palette) steps aside
// for every prompt, sheet and dialog alike.
class PromptFlag {
public:
    PromptFlag() = default;
    // A copy carries the value only: the owner hears of its own flag.
    PromptFlag(const PromptFlag& other) : m_on(other.m_on) {}
    PromptFlag(PromptFlag&& other) noexcept : m_on(other.m_on) {}
    PromptFlag& operator=(const PromptFlag& other) { return *this = other.m_on; }
    PromptFlag& operator=(PromptFlag&& other) noexcept { return *this = other.m_on; }

    PromptFlag& operator=(bool on);
    operator bool() const { return m_on; }

    // Called with the new value each time the flag turns on or off.
    void OnChange(std::function<void(bool on)> changed) { m_changed = std::move(changed); }

private:
    bool m_on = false;
    std::function<void(bool)> m_changed;
};
