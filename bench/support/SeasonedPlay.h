#pragma once
// The real game booted for a player past the first-time steps (twelve turrets
// bought, every tutorial step done) on a given planet, and START pressed:
// where the whole-frame benchmarks begin.

#include <functional>
#include <string>

#include "engine/runtime/Harness.h"
#include "game/session/Session.h"
#include "game/app/GameManager.h"
#include "game/app/Scenes.h"
#include "game/save/GameDatas.h"

namespace benchsupport {

// Empty when play runs, else what went wrong. `booted` runs right after the boot.
inline std::string BootIntoPlay(engine::platform::Harness& harness, int planetIndex, const std::function<void()>& booted = {})
{
    using namespace Nimbo;
    auto authored = GameDatas::onLoadComplete.Subscribe([planetIndex] {
        GameDatas& d = Session::datas();
        d.nbrOfMergeObjectSpawned(12);
        for (const char* step : {"BUY STEP FTUE", "MERGE STEP FTUE", "TAP STEP FTUE", "POWER STEP FTUE"})
            d.savedDatas().taskSavesDictionary.Add(step, 1);
        d.CurrentPlanetIndex(planetIndex);
    });
    harness.Boot(Scene::kInitScene);
    if (booted) booted();
    if (!harness.StepUntil([&] { return harness.IsTappable("StartBtn"); }, 30.0) || !harness.Tap("StartBtn") ||
        !harness.StepUntil([] { return GameManager::Instance()->gameState() == GameManager::GameState::InGame; }, 5.0))
        return "the main panel's start button never started play";
    return {};
}

} // namespace benchsupport
