/*
 * Records each accepted vibration in per-context state and, if a controller can be had, plays it
 * as a two-motor rumble. Haptic does both: it updates the bounded history and the running counts,
 * then asks Gamepad for a device and scales the strengths from RumbleFor. The controller handle is
 * shared by the whole process and is found only when a vibration needs it.
 */
#include "engine/sdk/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/ContextState.h"

namespace engine::sdk {
namespace {
struct State {
    bool active = true;
    float intensity = 1.f;
    std::vector<HapticTypes> history;
    std::vector<float> intensities;
    std::array<std::size_t, 10> counts{};
};
State& S() { return ContextState::State<State>(); }
// The machine's pad, not the game's state: it stays open across engines.
SDL_GameController* g_pad = nullptr;

struct Rumble {
    std::uint16_t low;
    std::uint16_t high;
    std::uint32_t ms;
};

Rumble RumbleFor(HapticTypes type)
{
    switch (type) {
    case HapticTypes::Selection: return {0, 0x3000, 20};
    case HapticTypes::Success: return {0x4000, 0x8000, 120};
    case HapticTypes::Warning: return {0x6000, 0x6000, 150};
    case HapticTypes::Failure: return {0xA000, 0x4000, 200};
    case HapticTypes::LightImpact: return {0x2000, 0x4000, 30};
    case HapticTypes::MediumImpact: return {0x5000, 0x6000, 50};
    case HapticTypes::HeavyImpact: return {0xA000, 0x8000, 80};
    case HapticTypes::RigidImpact: return {0x3000, 0xC000, 40};
    case HapticTypes::SoftImpact: return {0x4000, 0x2000, 60};
    case HapticTypes::None: break;
    }
    return {0, 0, 0};
}

std::uint16_t Scaled(std::uint16_t motor)
{
    // Intensity may reach 2, so the product can leave the 16-bit range: 0xC000 is 49152, doubled
    // 98304, and is capped at 65535 before the cast. At 1.5, 0x4000 goes from 16384 to 24576.
    return static_cast<std::uint16_t>(std::min(65535.f, std::round(static_cast<float>(motor) * S().intensity)));
}

// Only a windowed run has SDL video up; headless runs and tests never touch devices.
SDL_GameController* Gamepad()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    if (g_pad && SDL_GameControllerGetAttached(g_pad)) return g_pad;
    // The pad was unplugged: its handle is released before the search, which may find another one
    // in the same call.
    if (g_pad) {
        SDL_GameControllerClose(g_pad);
        g_pad = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            g_pad = SDL_GameControllerOpen(i);
            break;
        }
    }
    return g_pad;
}
} // namespace

void Haptics::SetHapticsActive(bool active) { S().active = active; }
bool Haptics::IsHapticsActive() { return S().active; }

void Haptics::SetIntensity(float intensity)
{
    // NaN and infinities fall back to 1, since clamp would let NaN through to the motor
    // arithmetic; -0.5 becomes 0 and 3 becomes 2.
    S().intensity = std::isfinite(intensity) ? std::clamp(intensity, 0.f, 2.f) : 1.f;
}

float Haptics::Intensity() { return S().intensity; }

void Haptics::Haptic(HapticTypes type)
{
    State& s = S();
    if (!s.active || type == HapticTypes::None) return;
    // Both lists drop their oldest entry together, which keeps equal indices on the same
    // vibration. The counts are left alone, so after 300 vibrations the history holds 256 and
    // TotalCount gives 300.
    if (s.history.size() == kHistoryLimit) {
        s.history.erase(s.history.begin());
        s.intensities.erase(s.intensities.begin());
    }
    s.history.push_back(type);
    s.intensities.push_back(s.intensity);
    ++s.counts[static_cast<std::size_t>(type)];
    if (SDL_GameController* pad = Gamepad()) {
        Rumble r = RumbleFor(type);
        SDL_GameControllerRumble(pad, Scaled(r.low), Scaled(r.high), r.ms);
    }
}

const std::vector<HapticTypes>& Haptics::History() { return S().history; }
const std::vector<float>& Haptics::IntensityHistory() { return S().intensities; }

std::size_t Haptics::Count(HapticTypes type)
{
    auto i = static_cast<std::size_t>(type);
    // None gives 0 because Haptic refuses it, and a value outside the table gives 0 instead of
    // reading past its end.
    return i < S().counts.size() ? S().counts[i] : 0;
}

std::size_t Haptics::TotalCount()
{
    std::size_t n = 0;
    for (std::size_t c : S().counts) n += c;
    return n;
}

void Haptics::ClearHistory()
{
    State& s = S();
    s.history.clear();
    s.intensities.clear();
    s.counts.fill(0);
}

} // namespace engine::sdk
