#pragma once

#include <memory>

// Memory a thread's work has freed, given back to the system. The C
// library keeps what a thread frees in that thread's own pool for its next
// allocations, and frees of small blocks never shrink a pool, so a thread
// that read for a while (its own connection's cache, its rows) leaves the
// process that much larger after it is done, until the pool is used again.
namespace FreedMemory {

// Hands the free pages of every pool back to the system; their addresses
// stay the process's and fill again on use. Costs a walk over each pool's
// free blocks, so call it once a piece of work ends, not in a loop.
void GiveBack();

// Gives the freed memory back as the last of its holders lets it go: each
// of the objects that hold the memory of one piece of work keeps a share.
class HandBack {
public:
    HandBack() = default;
    HandBack(const HandBack&) = delete;
    HandBack& operator=(const HandBack&) = delete;
    ~HandBack() { GiveBack(); }
};

// Gives the freed memory back as it goes, once asked to, and not before every
// other holder of the hand-back (Share) has gone too: a base of an object that
// can hold much, whose own members all go before it does.
class GiveBackOnGo {
public:
    GiveBackOnGo() = default;
    GiveBackOnGo(const GiveBackOnGo&) = delete;
    GiveBackOnGo& operator=(const GiveBackOnGo&) = delete;

    // The memory goes back once this and every holder of a share have gone.
    void AskToGiveBack()
    {
        if (!m_handBack)
            m_handBack = std::make_shared<const HandBack>();
    }
    // A share of the hand-back for another holder of the same memory; none
    // until it was asked for.
    [[nodiscard]] std::shared_ptr<const HandBack> Share() const { return m_handBack; }

protected:
    ~GiveBackOnGo() = default;

private:
    std::shared_ptr<const HandBack> m_handBack;
};

} // namespace FreedMemory
