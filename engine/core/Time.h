#pragma once
// Time: the frame's clocks. Game time is scaled by timeScale (0 pauses it);
// unscaled and real time always run. The engine advances it once per frame.

namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
};
} // namespace detail

class Time {
public:
    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void timeScale(float scale) { s.timeScale = scale < 0.f ? 0.f : scale; }
    static float time() { return static_cast<float>(s.time); }
    static double timeAsDouble() { return s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static double realtimeSinceStartupAsDouble() { return s.realtime; }
    static int frameCount() { return s.frameCount; }

private:
    friend class Engine;
    static inline detail::TimeState s{};
};

} // namespace engine
