#include "engine/runtime/EngineSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ContextState.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Time.h"
#include "engine/gfx/Graphics.h"
#include "engine/input/Input.h"
#include "engine/physics/World.h"
#include "engine/core/AsyncFileWriter.h"
#include "engine/sdk/MainThread.h"
#include "engine/tween/TweenManager.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

// The scene runtime below cannot name its context, so its constructor lives
// here, where the context is known.
Engine::Engine(IClock* clock) : m_clock(clock ? clock : &Clock::Current())
{
    ENGINE_ASSERT(s_instance == nullptr, "only one Engine at a time");
    s_instance = this;
    Time::s = {};
    m_startReal = m_clock->RealSeconds();
    auto systems = std::make_unique<platform::EngineSystems>(*this);
    platform::EngineSystems* context = systems.get();
    m_systems = std::move(systems);
    m_context = context;
}

} // namespace engine

namespace engine::platform {

EngineSystems::EngineSystems(Engine& engine)
    : m_state(std::make_unique<ContextState>()), m_engine(engine), m_physics(std::make_unique<physics::detail::World>()),
      m_ui(std::make_unique<ui::UiSystem>())
{
    physics::detail::World::SetCurrent(m_physics.get());
    ui::UiSystem::SetCurrent(m_ui.get());
    sdk::MainThread::UseClock(&engine.clock());
}

// The modules' state ends first, while the physics world and the UI still
// stand for what its teardown calls (a killed tween's callback).
EngineSystems::~EngineSystems()
{
    m_state.reset();
    physics::detail::World::SetCurrent(nullptr);
    ui::UiSystem::SetCurrent(nullptr);
    sdk::MainThread::UseClock(nullptr);
}

void EngineSystems::Frame(float unscaledDt)
{
    m_engine.AdvanceTime(unscaledDt);
    // Input folds its touches first, so pointer events (and any Update asking
    // whether a touch is over the UI) see this frame's.
    input::Input::BeginFrame();
    m_ui->events().Process();
    m_engine.RunHooks(Phase::AfterInput);
    m_physics->Step();
    m_engine.RunStarts();
    // Finished writes and the outside SDKs' answers arrive before the frame's
    // Updates, as they would on the main thread's queue.
    AsyncFileWriter::Shared().Poll();
    sdk::MainThread::Pump();
    m_engine.RunUpdates();
    m_engine.routines().Tick();
    tween::TweenManager::Get().UpdateGameTime(Time::deltaTime());
    m_engine.RunLateUpdates();
    tween::TweenManager::Get().UpdateRealTime(Time::unscaledDeltaTime());
    m_engine.EndFrame();
    audio::AudioSystem::Step(Time::unscaledDeltaTime());
    m_engine.RunHooks(Phase::EndOfFrame);
    m_engine.DeliverPendingPause();
    // Nothing is drawn in the background.
    if (m_engine.applicationPaused()) return;
    m_ui->Frame();
    if (m_rendering && m_presentable) gfx::Graphics::RenderFrame();
}

void EngineSystems::Freed(const void* object) { tween::TweenManager::Get().Kill(object); }

} // namespace engine::platform
