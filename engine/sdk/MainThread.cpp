#include "engine/sdk/MainThread.h"

#include "engine/core/Clock.h"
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
std::vector<Pending> g_pending;
std::uint64_t g_nextOrder = 0;
int g_pumps = 0;
const IClock* g_clock = nullptr;

double Now() { return g_clock ? g_clock->RealSeconds() : Clock::Current().RealSeconds(); }

// The engine's frame, or the pump count without one: an answer never arrives
// in the frame it was posted in.
int CurrentFrame() { return g_clock ? Time::frameCount() : g_pumps; }
} // namespace

void MainThread::UseClock(const IClock* clock) { g_clock = clock; }

void MainThread::Post(std::function<void()> callback) { PostAfter(0.0, std::move(callback)); }

void MainThread::PostAfter(double realSeconds, std::function<void()> callback)
{
    if (!callback) return;
    g_pending.push_back({Now() + realSeconds, CurrentFrame(), g_nextOrder++, std::move(callback)});
}

void MainThread::Pump()
{
    ++g_pumps;
    const double now = Now();
    const int frame = CurrentFrame();
    std::vector<Pending> due;
    for (auto it = g_pending.begin(); it != g_pending.end();) {
        if (it->due <= now && it->frame < frame) {
            due.push_back(std::move(*it));
            it = g_pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (auto& p : due) p.callback();
}

std::size_t MainThread::PendingCount() { return g_pending.size(); }
void MainThread::Clear() { g_pending.clear(); }

} // namespace engine::sdk
