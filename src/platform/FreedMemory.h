#pragma once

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

// Gives the freed memory back as it goes, once asked to: a base of an
// object that can hold much, whose own members all go before it does.
class GiveBackOnGo {
public:
    GiveBackOnGo() = default;
    GiveBackOnGo(const GiveBackOnGo&) = delete;
    GiveBackOnGo& operator=(const GiveBackOnGo&) = delete;

    // The memory goes back when this goes.
    void AskToGiveBack() { m_asked = true; }

protected:
    ~GiveBackOnGo()
    {
        if (m_asked)
            GiveBack();
    }

private:
    bool m_asked = false;
};

} // namespace FreedMemory
