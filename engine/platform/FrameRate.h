#pragma once
// FrameRate: the settings' cap on the frames per second the windowed loop
// presents; below it FramePacing picks the rate by what moves. A value <= 0
// means no cap (vertical sync still applies when on).

#include "engine/core/ContextState.h"

namespace engine::platform {

class FrameRate {
public:
    static int target() { return S().target; }
    static void target(int framesPerSecond) { S().target = framesPerSecond; }

private:
    struct State {
        int target = 60;
    };
    static State& S() { return ContextState::State<State>(); }
};

} // namespace engine::platform
