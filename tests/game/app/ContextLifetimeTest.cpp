// Everything a launch leaves behind ends with its engine: a second engine in
// the same process starts as a fresh process would.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ContextState.h"
#include "engine/core/Core.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Shader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/FramePacing.h"
#include "engine/platform/FrameRate.h"
#include "engine/core/Paths.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Localization.h"
#include "engine/sdk/MainThread.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/Social.h"
#include "engine/tween/Tween.h"
#include "game/app/GameManager.h"
#include "game/config/GameConfig.h"
#include "game/render/MotionComfort.h"
#include "game/services/HapticPlayer.h"

namespace {

using namespace engine;

// The first value the generator gives without a seed.
uint32_t UnseededFirst()
{
    // The draw is made while this state object is alive, and the object is gone again on return.
    // The value is the baseline that the random generator entry compares with under each engine.
    const ContextState fresh;
    return Random::NextUInt();
}

// The path is built by the member initialiser, which runs before the constructor body, so the
// directory can be created there. It exists on disk for as long as the object lives.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("shardfall-context-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir()
    {
        // The error_code overload reports failure through ec instead of throwing. A destructor is
        // noexcept by default, so an exception leaving it would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One piece of process-wide state. change moves it off its starting value, and changed tells
// whether it is off that value now. The same predicate must hold under the first engine and fail
// under the second, so it may not depend on anything the first engine owned.
struct Piece {
    const char* name;
    std::function<void()> change;
    std::function<bool()> changed;
};

// Changes each listed piece of state under one engine, proves that the change took effect, then
// destroys that engine and asks the same questions under a second one.
TEST(AppContextLifetime, EveryPieceOfStateStartsCleanInTheNextEngine)
{
    audio::Mixer& mixer = audio::AudioSystem::mixer();
    // The group and its exposed parameter are made once, before either engine. The lookup keeps a
    // repeated run in the same process from creating them again.
    if (!mixer.FindGroup("ContextLifetime").valid()) {
        ASSERT_TRUE(mixer.ExposeParameter("ContextLifetimeVolume", mixer.CreateGroup("ContextLifetime")));
    }
    // The tween entry captures this variable by reference, so it has to outlive the first engine,
    // which steps the tween.
    float box = 0.f;
    // Taken before the table is built because the random generator entry captures the value by
    // copy.
    const uint32_t unseeded = UnseededFirst();
    // The long durations keep an entry visible until it is checked: the tween runs 60 s and the
    // posted call waits 3600 s, while the first engine steps only two frames of 1/60 s. The random
    // generator predicate draws a number each time it is called, so it is asked just once per
    // engine.
    const std::vector<Piece> pieces = {
        {"haptics history", [] { sdk::Haptics::Haptic(sdk::HapticTypes::LightImpact); },
            [] { return sdk::Haptics::TotalCount() > 0; }},
        {"haptics switch", [] { sdk::Haptics::SetHapticsActive(false); }, [] { return !sdk::Haptics::IsHapticsActive(); }},
        {"haptics strength", [] { sdk::Haptics::SetIntensity(0.5f); }, [] { return sdk::Haptics::Intensity() != 1.f; }},
        {"forced network", [] { sdk::Reachability::Force(sdk::NetworkReachability::ReachableViaCarrierDataNetwork); },
            [] { return sdk::Reachability::Current() == sdk::NetworkReachability::ReachableViaCarrierDataNetwork; }},
        {"gravity", [] { physics::Physics::gravity({0.f, 3.f, 0.f}); },
            [] { return physics::Physics::gravity().y > 0.f; }},
        {"vertical sync", [] { platform::QualitySettings::vSyncCount(0); },
            [] { return platform::QualitySettings::vSyncCount() == 0; }},
        {"quality level", [] { platform::QualitySettings::SetQualityLevel(0); },
            [] { return platform::QualitySettings::GetQualityLevel() == 0; }},
        {"frame-rate target", [] { platform::FrameRate::target(17); }, [] { return platform::FrameRate::target() == 17; }},
        {"frame pacing", [] { platform::FramePacing::Count({30, platform::PaceReason::Idle}, 1, 1.0, 0.5); },
            [] { return platform::FramePacing::stats().sinceInput > 0; }},
        {"render settings", [] { gfx::RenderSettings::Get().outlines = false; },
            [] { return !gfx::RenderSettings::Get().outlines; }},
        {"shader globals", [] { gfx::Shader::SetGlobalFloat("_ContextLifetime", 1.f); },
            [] { return gfx::Shader::HasGlobal("_ContextLifetime"); }},
        {"tweens", [&box] { tween::To([&box] { return box; }, [&box](float v) { box = v; }, 1.f, 60.f); },
            [] { return tween::TweenManager::Get().ActiveCount() > 0; }},
        {"input", [] { input::Input::PointerDown(input::Input::kMousePointer, {10.f, 10.f}); },
            [] { return input::Input::active(); }},
        {"group volumes", [&mixer] { mixer.SetFloat("ContextLifetimeVolume", -12.f); },
            [&mixer] {
                float dB = 0.f;
                // A failed lookup counts as unchanged. After the change to -12 dB, a non-zero
                // reading is what shows it.
                return mixer.GetFloat("ContextLifetimeVolume", dB) && dB != 0.f;
            }},
        {"random generator", [] { Random::InitState(12345); }, [unseeded] { return Random::NextUInt() != unseeded; }},
        {"prefs", [] { PlayerPrefs::SetInt("contextLifetime", 5); }, [] { return PlayerPrefs::HasKey("contextLifetime"); }},
        {"outside-SDK answers", [] { sdk::MainThread::PostAfter(3600.0, [] {}); },
            [] { return sdk::MainThread::PendingCount() > 0; }},
        {"social start", [] { sdk::Social::Initialize({}); }, [] { return sdk::Social::IsInitialized(); }},
        {"ad simulation", [] { sdk::AdMediation::InitializeSdk(); }, [] { return sdk::AdMediation::IsInitialized(); }},
        {"language", [] { sdk::Localization::SetLanguage("French"); },
            [] { return sdk::Localization::CurrentLanguage() == "French"; }},
        {"time scale", [] { Time::timeScale(0.5f); }, [] { return Time::timeScale() != 1.f; }},
        {"game configuration", [] { Nimbo::GameConfig().Initialize(); }, [] { return Nimbo::GameConfig::isInitialized(); }},
        {"global haptic interval", [] { Nimbo::HapticPlayer::SetGlobalMinInterval(4.f); },
            [] { return Nimbo::HapticPlayer::globalMinInterval() != 0.f; }},
        {"calm motion", [] { Nimbo::MotionComfort::SetCalm(true); }, [] { return Nimbo::MotionComfort::Calm(); }},
        {"level loaded", [] { Nimbo::GameManager::levelLoaded = true; }, [] { return Nimbo::GameManager::levelLoaded; }},
    };

    // Plain engines on one clock and data directory: nothing between the
    // two launches seeds or sets anything on their behalf.
    LogCapture quiet;
    FakeClock clock;
    // The fake clock is installed globally as well as passed to both engines, so code that reads
    // Clock directly sees the same time.
    Clock::Set(&clock);
    const TempDir dir;
    Paths::SetDataDir(dir.path);
    {
        // The inner scope destroys the first engine before the second is constructed; the two
        // never overlap.
        Engine first(&clock);
        // Everything is changed before the first frame, so each change also has to survive two
        // steps.
        for (const Piece& p : pieces) p.change();
        for (int frame = 0; frame < 2; ++frame) {
            clock.Advance(1.f / 60.f);
            first.Step(1.f / 60.f);
        }
        // A change that did not take would let the check under the second engine pass without
        // proving anything, so this one stops the test.
        for (const Piece& p : pieces) ASSERT_TRUE(p.changed()) << p.name << " did not change under the first engine";
    }
    {
        // Nothing is stepped here: the state is read straight after construction. EXPECT rather
        // than ASSERT lets one run name every piece that carried over.
        const Engine second(&clock);
        for (const Piece& p : pieces) EXPECT_FALSE(p.changed()) << p.name << " carried over into the next engine";
    }
    // Both globals refer to things local to this test, so they are put back before the clock and
    // the directory go out of scope.
    Paths::ResetDataDir();
    Clock::Set(nullptr);
}

} // namespace
