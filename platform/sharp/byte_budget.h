#pragma once
// Bytes held against a limit, by the game's thread and the threads that make the sharp
// pictures alike: what is to be allocated is taken from the budget first, and given back when
// it is freed, so that what is held never passes the limit.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

struct ByteBudget {
    std::mutex Lock;
    std::condition_variable Returned;
    std::size_t Limit = 0;
    std::size_t Held = 0;
    // The most held at once since the limit was last set.
    std::size_t Most = 0;
};

// Starts the budget again with `limit` and nothing held.
void ResetByteBudget(ByteBudget& budget, std::size_t limit);

// Takes `bytes` when they fit beside what is held; false, and nothing taken, when not.
bool TakeBytes(ByteBudget& budget, std::size_t bytes);

// Takes `bytes`, waiting for others to give theirs back while they do not fit yet. False at
// once when they could never fit (more than the limit), or when `stop` is set meanwhile.
bool WaitForBytes(ByteBudget& budget, std::size_t bytes, const std::atomic<bool>& stop);

void GiveBackBytes(ByteBudget& budget, std::size_t bytes);

// Wakes whoever waits, to look at their `stop` again.
void WakeByteWaiters(ByteBudget& budget);

struct ByteBudgetFigures {
    std::size_t Limit = 0;
    std::size_t Held = 0;
    std::size_t Most = 0;
};
ByteBudgetFigures FiguresOf(ByteBudget& budget);
