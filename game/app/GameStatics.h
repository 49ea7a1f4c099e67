#pragma once
// The game's process-wide state (single instances, readiness flags); the
// engine's own, SDK answers in flight among it, ends with its engine. A
// relaunch inside one process, as the test harness does, starts from here as
// a real launch would.

namespace Nimbo {

void ResetGameStatics();

} // namespace Nimbo
