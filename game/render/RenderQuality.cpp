/*
 * Settles which quality level the save holds, then copies it with the shadow and outline switches
 * to the engine. A requested start level comes first, then a level already picked, then the one
 * derived from the device report. Without a session nothing is changed.
 */
#include "game/render/RenderQuality.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/platform/DeviceQuality.h"
#include "engine/platform/QualitySettings.h"
#include "game/save/GameDatas.h"
#include "game/save/PlayerPrefKey.h"
#include "game/session/Session.h"

namespace Nimbo {

namespace {
// High was everyone's level before the device chose: a save holding another one holds a pick.
constexpr int kFormerDefault = 2;
constexpr const char* kNames[] = {"low", "medium", "high"};
} // namespace

void RenderQuality::Apply()
{
    if (!Session::isInitialized()) return;
    const GameDatas& datas = Session::datas();
    engine::platform::QualitySettings::SetQualityLevel(datas.inGameQuality());
    engine::gfx::RenderSettings::Get().shadows = datas.enableShadow();
    engine::gfx::RenderSettings::Get().outlines = datas.enableOutline();
}

void RenderQuality::PlayerChose()
{
    // A picked level equal to kFormerDefault looks like an untouched save, so only this flag can
    // tell them apart.
    engine::PlayerPrefs::SetInt(PlayerPrefKey::QualityChosen, 1);
}

void RenderQuality::ChooseForDevice()
{
    if (!Session::isInitialized()) return;
    GameDatas& datas = Session::datas();
    if (startLevel) {
        if (datas.inGameQuality() != *startLevel) datas.inGameQuality(*startLevel);
        PlayerChose();
        // Cleared so that a later call does not override what the player picks during the run.
        startLevel.reset();
    } else {
        const auto& device = engine::platform::DeviceQuality::reported();
        const bool picked = engine::PlayerPrefs::GetInt(PlayerPrefKey::QualityChosen, 0) != 0 ||
            datas.inGameQuality() != kFormerDefault;
        // With no device report or an existing pick, the saved level stands and is only applied.
        if (!device || picked) return Apply();
        const int level = engine::platform::DefaultQualityLevel(*device);
        engine::Log::Info(std::string("Graphics quality ") + kNames[level] + " for this device (" + device->renderer + ", " +
                          std::to_string(device->memoryMiB) + " MiB)");
        if (datas.inGameQuality() != level) datas.inGameQuality(level);
    }
    Apply();
}

} // namespace Nimbo
