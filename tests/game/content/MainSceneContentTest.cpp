// The assembled main scene beyond its screens: the toon look, the render
// quality from the save, the button click, the theme and the sounds of play.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/Shader.h"
#include "engine/runtime/Harness.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/content/GameContent.h"
#include "game/content/sounds/SoundLibraryContent.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/MergeArea.h"
#include "game/gameplay/MergeTile.h"
#include "game/gameplay/Planet.h"
#include "game/gameplay/SpecialProjectileManager.h"
#include "game/gameplay/Turret.h"
#include "game/render/InstancedRenderer.h"
#include "game/render/ShadingSettingsInfo.h"
#include "game/save/GameDatas.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UISounds.h"

using namespace Nimbo;
namespace names = Nimbo::Content::SoundNames;
using engine::gfx::RenderSettings;

namespace {
// Null until both the game manager and its level exist, so it can be polled from the first step of
// a boot. The pointer is borrowed from the level, so fetch it again rather than keep it across
// steps that may replace the planet.
Planet* CurrentPlanet()
{
    const GameManager* gm = GameManager::Instance();
    return gm && gm->level() ? gm->level()->currentPlanet.get() : nullptr;
}

// Every test boots its own game from the init scene and starts its body once a planet is there.
class ContentMainScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Content::RegisterGameContent();
        harness = std::make_unique<engine::platform::Harness>();
        harness->Boot(Scene::kInitScene);
        // Allows ten seconds for the first planet. A failed assertion here skips the test body, so
        // tests may use gm and manager unchecked.
        ASSERT_TRUE(harness->StepUntil([] { return CurrentPlanet() != nullptr; }, 10.0));
        gm = GameManager::Instance();
        manager = SoundManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // The game is torn down before the hooks are cleared. From here gm and manager, which the
        // fixture doesn't own, must not be used.
        harness.reset();
        Scene::ClearHooks();
    }

    // Voices of the sound manager playing one of the definition's clips now.
    int Playing(const char* name) const
    {
        // An unknown name gives -1, which matches neither an expected 0 nor an expected 1, so a
        // missing definition isn't mistaken for silence.
        const auto sound = manager->FindKey(name);
        if (!sound) return -1;
        std::set<const engine::audio::AudioClip*> clips{sound->clip.get()};
        for (const auto& c : sound->randomClips) clips.insert(c.clip.get());
        // A set, because several records may point at one source: two records on the same playing
        // source count as one voice.
        std::set<engine::audio::AudioSource*> voices;
        for (const auto& record : manager->sounds)
            if (auto* s = record.Source.get(); s && s->isPlaying() && clips.contains(s->clip().get())) voices.insert(s);
        return static_cast<int>(voices.size());
    }
    double Energy(const char* group) const
    {
        // A mean of squares can't cancel out or go negative, so anything above zero means the
        // group carried signal.
        auto& mixer = engine::audio::AudioSystem::mixer();
        return mixer.ReadMeter(mixer.FindGroup(group)).MeanSquare();
    }
    void ClearGrid()
    {
        for (MergeTile* t : gm->mergeArea->SpawnTiles()) t->ResetTile();
    }

    // Declared ahead of the harness, so it captures the log through the boot and outlives the
    // harness if that is destroyed with the fixture.
    engine::LogCapture quiet;
    std::unique_ptr<engine::platform::Harness> harness;
    GameManager* gm = nullptr;
    SoundManager* manager = nullptr;
};
} // namespace

TEST_F(ContentMainScene, ToonLookAndQualitySettingsReachTheRenderer)
{
    const ShadingSettingsInfo look = ShadingSettingsInfo::GameLook();
    EXPECT_FLOAT_EQ(engine::gfx::Shader::GetGlobalFloat("Global_RimIntensity"), look.RimIntensity());
    EXPECT_FLOAT_EQ(engine::gfx::Shader::GetGlobalFloat("Global_SpecularPower"), look.SpecularPower());

    // Quality 0 turns shadows and outlines off together; 1 and 2 both turn them on.
    struct Case {
        int quality;
        bool shadows, outlines;
    };
    GameDatas& datas = Session::datas();
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, true}}) {
        datas.inGameQuality(c.quality);
        // The quality is only written to the save data above; the render settings are expected to
        // follow within this one step.
        harness->Step();
        EXPECT_EQ(RenderSettings::Get().shadows, c.shadows) << c.quality;
        EXPECT_EQ(RenderSettings::Get().outlines, c.outlines) << c.quality;
    }

    // Turrets carry their outline in their own property block.
    gm->mergeArea->TrySpawnNewObjectWithForcedLevel(3);
    harness->Step();
    const Turret* turret = harness->FindObject<Turret>();
    ASSERT_NE(turret, nullptr);
    const auto* renderer = turret->m_cannonMesh;
    ASSERT_NE(renderer, nullptr);
    engine::gfx::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_GT(block.GetFloat("_OutlineWidth"), 0.f);
}

TEST_F(ContentMainScene, ClickAndThemeAreHeardOnTheirTracks)
{
    ASSERT_NE(UI::UISounds::singleton(), nullptr);
    // Clips are synthesised beside the boot; a click on one not made yet is silent.
    const auto click = manager->FindKey(names::ButtonClick)->clip;
    ASSERT_TRUE(click);
    (void)click->samples();
    UI::UISounds::PlayClickSound();
    EXPECT_EQ(UI::UISounds::singleton()->m_clicSound->clip(), click);
    // Starts the meters over, so sound from the boot can't satisfy the energy check below.
    engine::audio::AudioSystem::mixer().ResetMeters();
    harness->Step(6);
    EXPECT_GT(Energy("UI"), 0.0);

    engine::audio::AudioSource* theme = gm->gameThemeSource;
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_TRUE(theme->loop());
    // Exactly one voice: a theme started twice on separate sources would give 2.
    EXPECT_EQ(Playing(names::MusicTheme), 1);
    // The theme may still be being synthesised; it is heard once it is made.
    ASSERT_GT(theme->clip()->samples(), 0);
    harness->Step(2);
    EXPECT_GT(Energy("Music"), 0.0);
}

TEST_F(ContentMainScene, ShotsAndImpactsPlayThrottled)
{
    // Raises the shot event directly, with no step in between: twenty shots at one instant must
    // leave a single voice.
    for (int i = 0; i < 20; ++i) Turret::onShotFired.Invoke();
    EXPECT_EQ(Playing(names::TurretShot), 1);
    harness->StepSeconds(0.1);
    // An upper bound only, since the first voice may have ended by now.
    EXPECT_LE(Playing(names::TurretShot), 2);

    // In play the turrets' own shots and hits are heard.
    gm->StartGame();
    for (int i = 0; i < 6; ++i) gm->mergeArea->TrySpawnNewObjectWithForcedLevel(4);
    bool shot = false, hit = false;
    // Shot and hit needn't sound in the same frame, so each flag stays set once seen. The loop
    // ends when both are, or after 600 frames.
    for (int frame = 0; frame < 600 && !(shot && hit); ++frame) {
        harness->Step();
        shot = shot || Playing(names::TurretShot) > 0;
        hit = hit || Playing(names::Impact) > 0;
    }
    EXPECT_TRUE(shot);
    EXPECT_TRUE(hit);
}

TEST_F(ContentMainScene, BurstPowersAndUnlocksAreHeard)
{
    gm->StartGame();
    SpecialProjectileManager::Instance()->LaunchNuke();
    // Read without a step, so the launch call itself has to start the voice.
    EXPECT_EQ(Playing(names::NukeLaunch), 1);
    SpecialProjectileManager::Instance()->LaunchMeteoriteRain();
    EXPECT_EQ(Playing(names::MeteoriteRainLaunch), 1);

    // A merge above every turret seen so far is an unlock; one below it is not.
    ClearGrid();
    gm->mergeArea->TrySpawnNewObjectWithForcedLevel(1);
    gm->mergeArea->TrySpawnNewObjectWithForcedLevel(1);
    harness->Step();
    // Walks the tiles afresh on each call, since spawns and merges change which ones hold an
    // object.
    auto occupied = [this] {
        std::vector<MergeTile*> out;
        for (MergeTile* t : gm->mergeArea->SpawnTiles())
            if (t->currentObject) out.push_back(t);
        return out;
    };
    auto pair = occupied();
    ASSERT_EQ(pair.size(), 2u);
    ASSERT_TRUE(pair[1]->Merge(pair[0]));
    EXPECT_EQ(Playing(names::UnlockFanfare), 1);
    // The first fanfare has to finish, or its voice would still be counted when the second merge
    // is expected to be silent.
    ASSERT_TRUE(harness->StepUntil([this] { return Playing(names::UnlockFanfare) == 0; }, 5.0));
    gm->mergeArea->TrySpawnNewObjectWithForcedLevel(1);
    gm->mergeArea->TrySpawnNewObjectWithForcedLevel(1);
    harness->Step();
    // The result of the first merge is still on the grid, so the occupied tiles are filtered down
    // to the two new level 1 objects.
    std::vector<MergeTile*> ones;
    for (MergeTile* t : occupied())
        if (t->currentMergeLevel == 1) ones.push_back(t);
    ASSERT_EQ(ones.size(), 2u);
    ASSERT_TRUE(ones[1]->Merge(ones[0]));
    EXPECT_EQ(Playing(names::UnlockFanfare), 0);

    Planet* planet = CurrentPlanet();
    // Runs the destruction sequence directly, without shooting the planet apart.
    planet->StartCoroutine(planet->PlayPlanetDestroyedCR());
    // The checks fall 1.8 and then 1.8 + 2.2 = 4.0 seconds into the sequence, and each clip must
    // be playing at its moment. Changing the delays of the sequence or the clip lengths can move a
    // sound out of its check.
    harness->StepSeconds(1.8);
    EXPECT_EQ(Playing(names::PlanetBurst), 1);
    harness->StepSeconds(2.2);
    EXPECT_EQ(Playing(names::RevealedObject), 1);
}
