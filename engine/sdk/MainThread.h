#pragma once
// MainThread: outside SDKs answer on the main thread some time after they are
// called (a start-up report, a loaded ad). Their answers wait in this queue
// until the frame loop pumps it. An answer never runs in the frame it was
// posted in (nor in the pump that posted it), so "next frame" means just that.

#include <cstddef>
#include <functional>

namespace engine {
class IClock;
}

namespace engine::sdk::MainThread {

// The running engine's clock, named by its context while it runs, so answers
// keep pace with the frames it steps. Null (no engine): the system clock, and
// each pump counts as a frame.
void UseClock(const IClock* clock);

void Post(std::function<void()> callback);
// Runs at the first pump at least `realSeconds` of real time from now.
void PostAfter(double realSeconds, std::function<void()> callback);
// Runs every callback that is due, in posting order among equal due times.
void Pump();
std::size_t PendingCount();

} // namespace engine::sdk::MainThread
