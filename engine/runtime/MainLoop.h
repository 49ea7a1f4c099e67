#pragma once
// MainLoop: drives an Engine frame by frame until it asks to quit or a limit
// is reached. Headless runs use fixed steps on a FakeClock, as fast as they
// can; SIGINT, SIGTERM and SIGHUP end either loop through the normal quit path.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine::platform {

struct LoopLimits {
    std::optional<long> frames;
    std::optional<double> seconds; // of game-loop (unscaled) time
    // Headless: at most this many game-loop seconds per second of wall time
    // (a kill test paces the game nearer a player's). None: as fast as it can.
    std::optional<double> speed = std::nullopt;
};

// Installs SIGINT / SIGTERM / SIGHUP handlers that request a normal quit, and
// ignores SIGXFSZ so that a write past the file-size limit fails as an error.
void InstallQuitSignals();
bool QuitSignalled();

// Runs fixed 1/fps steps. onFrame runs after every frame (harness, bots).
// Returns the number of frames run.
long RunHeadless(Engine& engine, FakeClock& clock, const LoopLimits& limits, float fps = 60.f,
    const std::function<void()>& onFrame = {});

struct WindowedOptions {
    int width = 540; // the window's size asked for, in screen pixels
    int height = 960;
    std::string screenshotDirectory = ".";
    // Runs once the window and its GL context exist (boot the first scene here).
    std::function<void()> onWindowReady;
    // Runs after every frame put on screen (after the buffer swap).
    std::function<void()> onFramePresented;
    // Runs after the last frame while the window and context still exist.
    std::function<void()> beforeClose;
};

// Opens the window and runs fixed 1/60 s steps in real time, presenting at
// the rate FramePacing picks (capped by FrameRate, and vsync when on); it
// sleeps on the window's events between frames, so input wakes it at once.
// Minimising or losing focus pauses, restoring resumes, closing quits.
// Returns false with a one-line reason when no window can be opened.
bool RunWindowed(Engine& engine, const LoopLimits& limits, const WindowedOptions& options, std::string* error);

} // namespace engine::platform
