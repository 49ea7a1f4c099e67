/*
 * Runs the owners' resets and clears the level-loaded flag directly. Configuration callbacks and
 * reminders still waiting are dropped here, so the next launch does not run or schedule them.
 */
#include "game/app/GameStatics.h"

#include "game/app/ApplicationManager.h"
#include "game/ui/FadeManager.h"
#include "game/app/GameConfig.h"
#include "game/app/GameManager.h"
#include "game/services/HapticPlayer.h"
#include "game/save/GameDatas.h"
#include "game/services/LocalNotificationManager.h"

namespace Nimbo {

void ResetGameStatics()
{
    ApplicationManager::ResetStatics();
    GameConfig::ResetStatics();
    GameDatas::ResetStatics();
    GameManager::levelLoaded = false;
    FadeManager::ResetStatics();
    LocalNotificationManager::ResetStatics();
    HapticPlayer::ResetGlobal();
}

} // namespace Nimbo
