/*
 * Runs the engine without a window on a fake clock, so that a test decides when time passes.
 * Construction points the global clock and data directory at the harness, Boot creates an engine
 * with its finger and loads a scene, and stepping moves clock and engine together. Gestures are
 * queued on the finger and then stepped until they have been seen. Background writes are flushed
 * after each frame and when an engine ends, so files can be read straight away.
 */
#include "engine/runtime/Harness.h"

#include <system_error>

#include "engine/core/AsyncFileWriter.h"
#include "engine/core/Paths.h"
#include "engine/runtime/Systems.h"

namespace engine::platform {
namespace {
// create_directories returns true only when it made the directory, so a name already taken leads
// to another draw.
std::filesystem::path MakeTempDir()
{
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path dir = base / ("shardfall-harness-" + std::to_string(Random::NextUInt()) +
                                               std::to_string(Clock::Current().RealSeconds()));
        std::error_code ec;
        if (std::filesystem::create_directories(dir, ec)) return dir;
    }
}
} // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options)
    : m_options(std::move(options)), m_clock(FakeClock::UtcFromUnixSeconds(m_options.utcStart))
{
    if (m_options.dataDir.empty()) {
        m_dataDir = MakeTempDir();
        m_ownsDataDir = true;
    } else {
        m_dataDir = m_options.dataDir;
        std::filesystem::create_directories(m_dataDir);
    }
    Paths::SetDataDir(m_dataDir);
    Clock::Set(&m_clock);
}

// The engine goes first, while the fake clock and data directory still stand for whatever it saves
// on quitting. Only a directory made here is deleted.
Harness::~Harness()
{
    Shutdown();
    Clock::Set(nullptr);
    Paths::ResetDataDir();
    if (m_ownsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

// The old engine must end first, as only one may exist at a time. Seeding on every boot, before
// onBoot and the scene, starts each launch from the same random state.
void Harness::Boot(const std::string& scene)
{
    Shutdown();
    m_engine = std::make_unique<Engine>(&m_clock);
    InstallHeadlessSystems(*m_engine);
    m_input = std::make_unique<InputDriver>(*m_engine);
    Random::InitState(m_options.seed);
    if (m_options.onBoot) m_options.onBoot();
    m_engine->LoadSceneImmediate(scene);
}

// The finger goes before the engine because its destructor still removes a hook there. Without an
// engine this does nothing, so repeated calls are harmless.
void Harness::Shutdown()
{
    if (!m_engine) return;
    m_input.reset();
    m_engine->Quit();
    m_engine.reset();
    // A relaunch reads the files this run wrote.
    AsyncFileWriter::Shared().Flush();
}

// Skips Quit, but writes already queued are still flushed to disk.
void Harness::Kill()
{
    m_input.reset();
    m_engine.reset();
    AsyncFileWriter::Shared().Flush();
}

void Harness::Step(int frames)
{
    const float dt = step();
    for (int i = 0; i < frames && m_engine; ++i) {
        // The clock moves first, so the frame already sees its own time.
        m_clock.Advance(dt);
        m_engine->Step(dt);
        // Deterministic: what a frame saved is on disk when the frame returns.
        AsyncFileWriter::Shared().Flush();
    }
}

// Rounds to the nearest frame: at 60 fps, 0.01 s is 0.6 frames and steps one, while 0.005 s steps
// none.
void Harness::StepSeconds(double seconds) { Step(static_cast<int>(seconds * m_options.fps + 0.5)); }

// The predicate is tested before each step and once after the last, so one that already holds
// costs no frame.
bool Harness::StepUntil(const std::function<bool()>& done, double maxSeconds)
{
    const int maxFrames = static_cast<int>(maxSeconds * m_options.fps + 0.5);
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void Harness::AdvanceUtc(int64_t seconds) { m_clock.SetUtc(m_clock.UtcNow() + std::chrono::seconds(seconds)); }

void Harness::Restart(const std::string& scene) { Boot(scene); }

bool Harness::Tap(std::string_view name) { return m_engine && Tap(InputDriver::FindActive(*m_engine, name)); }

bool Harness::Tap(Node* node)
{
    if (!m_input || !m_input->Tap(node)) return false;
    StepUntilInputDone();
    return true;
}

void Harness::TapScreen(glm::vec2 screen)
{
    if (!m_input) return;
    m_input->TapScreen(screen);
    StepUntilInputDone();
}

bool Harness::DragWorld(glm::vec3 from, glm::vec3 to, int moveFrames)
{
    if (!m_input || !m_input->DragWorld(from, to, moveFrames)) return false;
    StepUntilInputDone();
    return true;
}

// A tap on an idle finger takes three frames: press and release are fed at the end of the first
// two, and the third sees the release.
void Harness::StepUntilInputDone()
{
    // The last event is fed after a frame and seen by the next one.
    while (m_input && m_input->busy()) Step();
    Step();
}

bool Harness::IsTappable(std::string_view name) const
{
    return m_engine && InputDriver::TapPoint(InputDriver::FindActive(*m_engine, name)).has_value();
}

// Unlike FindActive, a live root matches here even when it is inactive.
Node* Harness::Find(std::string_view name) const
{
    if (!m_engine) return nullptr;
    for (Node* r : m_engine->roots()) {
        if (!r->IsAlive()) continue;
        if (r->name() == name) return r;
        if (Node* n = r->FindInDescendants(name)) return n;
    }
    return nullptr;
}

} // namespace engine::platform
