/*
 * Registers the main scene's popups and the settings they need in two hooks. At init, the game
 * config gets the settings switch and the rating rule. When the main scene is built, the popups
 * are created under the canvas's popup layer and appended to the UI manager's list, together with
 * the turret rig, the goal toast and the rating prompt. The canvas, manager and layer must exist
 * by then, or the second step does nothing.
 */
#include "game/content/screens/PopupContent.h"

#include "engine/core/Node.h"
#include "game/app/ApplicationManager.h"
#include "game/app/Scenes.h"
#include "game/content/screens/GoalsContent.h"
#include "game/config/GameConfig.h"
#include "game/screens/GoalsPopup.h"
#include "game/screens/LeaveGamePopup.h"
#include "game/screens/LeaveLevelPopup.h"
#include "game/screens/LosePopup.h"
#include "game/screens/RatingPopup.h"
#include "game/screens/RatingPrompt.h"
#include "game/screens/TurretUnlockPopup.h"
#include "game/screens/MainSceneUIManager.h"
#include "game/screens/SettingsPopup.h"

namespace Nimbo::Content {

namespace {
// Ask for a rating once a player has won three levels, an hour after the
// install and a few minutes into the session; not again within two days.
void AuthorRatingRule(RateBoxSettings& ratebox)
{
    ratebox.useRatebox = true;
    ratebox.minEventCount = 3;
    // The units differ from field to field: 60 and 3 are minutes, while the 48 below is hours,
    // which makes the two days.
    ratebox.delayFirstShow = 60;
    ratebox.delayAfterLaunch = 3;
    ratebox.intervalBetweenShow = 48;
}

void BuildPopups(Scene::MainSceneParts& parts)
{
    engine::Node* canvas = parts.uiRoot ? parts.uiRoot->FindInDescendants("MainCanvas") : nullptr;
    auto* manager = canvas ? canvas->GetComponent<Scene::MainScene::UI::MainSceneUIManager>() : nullptr;
    engine::Node* popups = canvas ? canvas->FindInDescendants("Popups") : nullptr;
    if (!manager || !popups) return;
    // Built before the popups because the turret-unlock popup takes the rig as an argument. It
    // hangs from the scene root and not from the UI, as it holds models and a camera.
    UnlockTurretRenderer* rig = screens::BuildUnlockTurretRig(parts.root);
    // Kept in a variable because it is used twice: as an entry of the popup list and as the
    // manager's direct link to the leave-game popup.
    auto* leave = screens::BuildLeaveGamePopup(popups);
    // Inserting at the end keeps the popups that BuildMainSceneUi has already put in the list; an
    // assignment would drop them.
    manager->m_popups.insert(manager->m_popups.end(),
                             {screens::BuildLosePopup(popups), screens::BuildTurretUnlockPopup(popups, rig),
                              screens::BuildSettingsPopup(popups), screens::BuildRatingPopup(popups), leave});
    manager->m_popups.push_back(screens::BuildLeaveLevelPopup(popups));
    manager->m_popups.push_back(screens::BuildGoalsPopup(popups));
    // Takes the canvas instead of the popup layer and is not entered in the manager's popup list.
    screens::BuildGoalToast(canvas);
    manager->m_leaveGamePopup = leave;
    engine::Node::Create("RatingPrompt", parts.uiRoot)->AddComponent<Scene::MainScene::UI::RatingPrompt>();
}
} // namespace

void RegisterPopupContent()
{
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        GameConfig& config = *parts.applicationManager->m_gameConfig;
        config.application.enableSettings = true;
        AuthorRatingRule(config.ratebox);
    });
    Scene::AddMainSceneHook(BuildPopups);
}

} // namespace Nimbo::Content
