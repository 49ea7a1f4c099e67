// The settings the preference store keeps: a haptics strength the game does
// not know (hand-edited or from a later build) falls back to medium with one
// warning, and a known one survives a store and load.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/DataDirFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "game/save/PlayerPrefDatas.h"
#include "game/save/PlayerPrefKey.h"

namespace {

using SavePlayerPrefDatas = TempDataDir;

TEST_F(SavePlayerPrefDatas, HapticsIntensityOutsideTheStepsFallsBackToMedium)
{
    struct Case {
        int stored;
        int loaded;
        int warnings;
    };
    const Case cases[] = {{0, 0, 0}, {2, 2, 0}, {-1, 1, 1}, {3, 1, 1}, {1000000, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetInt(Nimbo::PlayerPrefKey::HapticsIntensity, c.stored);
        engine::LogCapture log;
        EXPECT_EQ(Nimbo::PlayerPrefDatas::Load().hapticsIntensity, c.loaded);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    }
    engine::PlayerPrefs::SetString(Nimbo::PlayerPrefKey::HapticsIntensity, "strong");
    EXPECT_EQ(Nimbo::PlayerPrefDatas::Load().hapticsIntensity, 1) << "another type reads as absent";

    Nimbo::PlayerPrefDatas prefs;
    prefs.hapticsIntensity = 0;
    prefs.Store();
    EXPECT_EQ(Nimbo::PlayerPrefDatas::Load().hapticsIntensity, 0);
}

} // namespace
