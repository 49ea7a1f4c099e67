#pragma once
// Harness: boots real scenes headless in a data directory of its own, on a
// fake clock, steps frames and reads state. End-to-end tests and the
// autoplay bot drive the game through it; Restart() is a relaunch on the
// same data directory. Its finger (input()) taps UI elements by name through
// the event system and drags in the world through the main camera.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Core.h"
#include "engine/runtime/InputDriver.h"

namespace engine::platform {

class Harness {
public:
    struct Options {
        std::filesystem::path dataDir; // empty: a fresh temporary directory, removed afterwards
        int64_t utcStart = 1767225600;  // 2026-01-01 00:00:00 UTC
        uint64_t seed = 1;
        float fps = 60.f;
        // Runs at each boot once the engine exists, before its scene: the
        // device's conditions (a forced network) that every launch shares.
        std::function<void()> onBoot;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *m_engine; }
    FakeClock& clock() { return m_clock; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    float step() const { return 1.f / m_options.fps; }

    void Boot(const std::string& scene);
    // Each frame returns with the background file writes it started landed.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until the predicate holds; false when maxSeconds pass first.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    // Moves the UTC clock alone, as between two sessions.
    void AdvanceUtc(int64_t seconds);
    // Quits as a player would (OnApplicationQuit, saving), then boots the scene again.
    void Restart(const std::string& scene);
    // Quits the running engine; the harness can Boot again afterwards.
    void Shutdown();
    // Ends the running engine as a kill would: no quit, nothing more saved
    // than the files already written.
    void Kill();

    // The finger; valid while an engine runs.
    InputDriver& input() { return *m_input; }
    // Gestures played to the end: each returns once its last event has been
    // through a frame. Tap and DragWorld are false (nothing done) when the
    // element cannot be tapped or the press would land on the UI.
    bool Tap(std::string_view name);
    bool Tap(Node* node);
    void TapScreen(glm::vec2 screen);
    bool DragWorld(glm::vec3 from, glm::vec3 to, int moveFrames = 8);
    // Steps until the finger has played every queued gesture.
    void StepUntilInputDone();
    // Live, active in the hierarchy, and tappable (topmost at its centre).
    bool IsTappable(std::string_view name) const;

    // First live node with this name, depth-first over every root.
    Node* Find(std::string_view name) const;
    template <class T> T* FindObject(bool includeInactive = false) const
    {
        return m_engine ? m_engine->FindObjectOfType<T>(includeInactive) : nullptr;
    }

private:
    Options m_options;
    FakeClock m_clock;
    std::filesystem::path m_dataDir;
    bool m_ownsDataDir = false;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<InputDriver> m_input;
};

} // namespace engine::platform
