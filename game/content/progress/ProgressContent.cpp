#include "game/content/progress/ProgressContent.h"

#include "game/app/ApplicationManager.h"
#include "game/app/Scenes.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"

namespace Nimbo::Content {

void RegisterProgressContent()
{
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        GameAssets& assets = *parts.applicationManager->m_gameAssets;
        GameConfig& config = *parts.applicationManager->m_gameConfig;
        AuthorUpgrades(assets, config);
        AuthorShopContent(assets, config);
        ApplicationSettings& app = config.application;
        app.enableUpgraders = true;
        app.enableShop = true;
        app.enableWinPanelUnlockItemGauge = true;
        app.enableDailyGift = true;
        config.meta.dailyMainCurrencyGiftValue = 500;
        // A won world pays a little over two minutes of what the player
        // earned lately, five times that with a video: worth having, yet the
        // grid earns most of the money.
        config.meta.levelRewardMinutesOfIncome = 2.1f;
    });
}

} // namespace Nimbo::Content
