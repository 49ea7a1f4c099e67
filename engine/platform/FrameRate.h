#pragma once
// FrameRate: the settings' cap on the frames per second the windowed loop
// presents; below it FramePacing picks the rate by what moves. A value <= 0
// means no cap (vertical sync still applies when on).

namespace engine::platform {

class FrameRate {
public:
    static int target() { return s_target; }
    static void target(int framesPerSecond) { s_target = framesPerSecond; }

private:
    static inline int s_target = 60;
};

} // namespace engine::platform
