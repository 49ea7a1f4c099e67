#pragma once
// StartupTimeline: named moments of a start-up in milliseconds since the
// process entered main, for the run's report. A mark costs one clock read and
// a short lock (workers mark too); only the first mark of a name is kept.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform::StartupTimeline {

struct Moment {
    std::string name;
    double ms = 0.0;
};

// Sets the origin (the start of main) and forgets earlier marks.
void Begin(std::chrono::steady_clock::time_point origin);
void Mark(std::string_view name);
// In the order they happened.
std::vector<Moment> Moments();
// The time of a mark, or a negative value when it was not marked.
double At(std::string_view name);

} // namespace engine::platform::StartupTimeline
