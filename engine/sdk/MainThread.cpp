/*
 * Holds posted callbacks in one list, each with its due time and the frame it was posted in, until
 * Pump runs them. An entry is taken once its time has come and a later frame has begun. Pump moves
 * the due entries out before calling them, so a callback may post again without disturbing the
 * scan.
 */
#include "engine/sdk/MainThread.h"

#include "engine/core/Clock.h"
#include "engine/core/ContextState.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::sdk {
namespace {
struct Pending {
    double due;
    int frame;
    std::uint64_t order;
    std::function<void()> callback;
};
struct State {
    std::vector<Pending> pending;
    std::uint64_t nextOrder = 0;
    int pumps = 0;
};
State& S() { return ContextState::State<State>(); }
// The live engine's clock, handed over by its context.
const IClock* g_clock = nullptr;

double Now() { return g_clock ? g_clock->RealSeconds() : Clock::Current().RealSeconds(); }

// The engine's frame, or the pump count without one: an answer never arrives
// in the frame it was posted in.
int CurrentFrame() { return g_clock ? Time::frameCount() : S().pumps; }
} // namespace

void MainThread::UseClock(const IClock* clock) { g_clock = clock; }

void MainThread::Post(std::function<void()> callback) { PostAfter(0.0, std::move(callback)); }

void MainThread::PostAfter(double realSeconds, std::function<void()> callback)
{
    if (!callback) return;
    S().pending.push_back({Now() + realSeconds, CurrentFrame(), S().nextOrder++, std::move(callback)});
}

void MainThread::Pump()
{
    // Counted before CurrentFrame is read: without a clock, a callback posted at count 3 can run
    // in the pump that makes it 4.
    ++S().pumps;
    const double now = Now();
    const int frame = CurrentFrame();
    std::vector<Pending> due;
    for (auto it = S().pending.begin(); it != S().pending.end();) {
        if (it->due <= now && it->frame < frame) {
            due.push_back(std::move(*it));
            it = S().pending.erase(it);
        } else {
            ++it;
        }
    }
    // The scan keeps posting order, so a stable sort by due time preserves it among equal times.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (auto& p : due) p.callback();
}

std::size_t MainThread::PendingCount() { return S().pending.size(); }

} // namespace engine::sdk
