#pragma once
// EngineSystems: the engine's context. Its Engine creates it with itself, and
// it holds every system a frame runs. Frame() states the order of one frame
// in one place, so a reader sees when each system runs:
//   time -> input and UI pointer events -> after-input hooks (the game's
//   touch split) -> physics steps -> Start -> finished file writes and the
//   outside SDKs' answers -> Update -> routines -> game-time tweens -> LateUpdate -> real-time tweens ->
//   deferred destroys and scene load -> audio -> end-of-frame hooks (tools
//   outside the systems: a bot, a run report) -> pause delivery -> UI layout
//   and batch -> render (when the windowed loop asks for it and the game has
//   a screen to show).
// The physics world and the UI system belong to the context and go with it.
// Every other module keeps its state in a slot of the context's ContextState
// (tests without an engine make their own), so ending the context ends that
// state too and the next engine starts clean. Accessors return what exists;
// nothing is created on first use.

#include <memory>

#include "engine/core/EngineContext.h"

namespace engine {
class ContextState;
class Engine;
}
namespace engine::physics::detail {
class World;
}
namespace engine::ui {
class UiSystem;
}

namespace engine::platform {

class EngineSystems final : public EngineContext {
public:
    explicit EngineSystems(Engine& engine);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    // One frame that lasted unscaledDt seconds of real time.
    void Frame(float unscaledDt) override;
    // A node or component is about to be freed: its tweens go first.
    void Freed(const void* object) override;

    physics::detail::World& physics() { return *m_physics; }
    ui::UiSystem& ui() { return *m_ui; }
    // The windowed loop draws every frame once it has a window; headless runs
    // draw only when they ask (screenshots).
    void SetRendering(bool rendering) { m_rendering = rendering; }
    // Whether the game has a screen to show. While it holds presentation the
    // frames still run but draw nothing, and a windowed run keeps its window
    // hidden: the player's first sight is the game's first screen, never the
    // frames of its boot.
    void SetPresentable(bool presentable) { m_presentable = presentable; }
    bool presentable() const { return m_presentable; }
    bool rendering() const { return m_rendering; }

private:
    // Made first, so the systems are built on this context's state.
    std::unique_ptr<ContextState> m_state;
    Engine& m_engine;
    std::unique_ptr<physics::detail::World> m_physics;
    std::unique_ptr<ui::UiSystem> m_ui;
    bool m_rendering = false;
    bool m_presentable = true;
};

} // namespace engine::platform
