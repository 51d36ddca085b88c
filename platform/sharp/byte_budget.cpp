/*
 * Counts bytes against a limit under one mutex; checking and adding happen in the same locked
 * section, so two threads cannot both claim the last room.
 */
#include "platform/sharp/byte_budget.h"

#include <algorithm>

namespace {

bool Fits(const ByteBudget& budget, std::size_t bytes) {
    // Subtracts instead of adding, so a huge request cannot overflow; the first test keeps the
    // subtraction from wrapping. With Limit 100 and Held 70, 30 fits and 31 does not.
    return bytes <= budget.Limit && budget.Held <= budget.Limit - bytes;
}

void Take(ByteBudget& budget, std::size_t bytes) {
    budget.Held += bytes;
    budget.Most = std::max(budget.Most, budget.Held);
}

} // namespace

void ResetByteBudget(ByteBudget& budget, std::size_t limit) {
    const std::lock_guard<std::mutex> hold(budget.Lock);
    budget.Limit = limit;
    budget.Held = 0;
    budget.Most = 0;
}

bool TakeBytes(ByteBudget& budget, std::size_t bytes) {
    const std::lock_guard<std::mutex> hold(budget.Lock);
    if (!Fits(budget, bytes)) return false;
    Take(budget, bytes);
    return true;
}

bool WaitForBytes(ByteBudget& budget, std::size_t bytes, const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> hold(budget.Lock);
    if (bytes > budget.Limit) return false;
    budget.Returned.wait(hold, [&] { return stop.load() || Fits(budget, bytes); });
    // A set `stop` wins even when the bytes would fit by now.
    if (stop.load()) return false;
    Take(budget, bytes);
    return true;
}

void GiveBackBytes(ByteBudget& budget, std::size_t bytes) {
    {
        const std::lock_guard<std::mutex> hold(budget.Lock);
        // Clamped, as the unsigned count would wrap below zero.
        budget.Held -= std::min(bytes, budget.Held);
    }
    // Wakes all, since waiters want different amounts and one alone might still not fit.
    budget.Returned.notify_all();
}

void WakeByteWaiters(ByteBudget& budget) {
    // Taken and let go first, so that a waiter between its look at `stop` and its sleep is not
    // missed.
    { const std::lock_guard<std::mutex> hold(budget.Lock); }
    budget.Returned.notify_all();
}

ByteBudgetFigures FiguresOf(ByteBudget& budget) {
    const std::lock_guard<std::mutex> hold(budget.Lock);
    return {budget.Limit, budget.Held, budget.Most};
}
