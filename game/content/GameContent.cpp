#include "game/content/GameContent.h"

#include "engine/core/Node.h"
#include "game/app/ApplicationManager.h"
#include "game/config/CurrencyAsset.h"
#include "game/config/GameAssets.h"
#include "game/app/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/render/ThemeManager.h"
#include "game/content/MainSceneContent.h"
#include "game/content/render/Themes.h"
#include "game/content/gameplay/GameplayContent.h"
#include "game/content/gameplay/Planets.h"
#include "game/content/progress/ProgressContent.h"
#include "game/content/screens/OfflineEarningsContent.h"
#include "game/content/screens/PopupContent.h"
#include "game/content/screens/RebirthContent.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/sounds/SoundLibraryContent.h"
#include "game/content/sounds/SoundRecipes.h"
#include "game/content/ui/ButtonColorPresets.h"
#include "game/content/ui/UiSprites.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiArt.h"

namespace Nimbo::Content {
namespace {
// The one currency: money, "Soft", shown with the coin.
void RegisterEconomyContent()
{
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        auto soft = std::make_shared<CurrencyAsset>("Soft");
        parts.applicationManager->m_gameAssets->mainCurrencyAssetList = {soft};
        parts.applicationManager->m_gameConfig->meta.mainCurrency = soft;
    });
}

void RegisterSoundContent()
{
    // The sound manager survives scene loads, so it is born with the services root.
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        auto library = CreateSoundLibrary();
        AssignCurrencySounds(*parts.applicationManager->m_gameAssets, *library);
        CreateSoundManager(std::move(library));
    });
    Scene::AddMainSceneHook([](Scene::MainSceneParts& parts) {
        engine::Node* camera = parts.root->FindInDescendants("MainCamera");
        CreateAudioListener(camera ? camera : parts.root);
    });
}
void RegisterLookContent()
{
    Scene::AddInitSceneHook([](Scene::InitSceneParts& parts) {
        parts.applicationManager->m_gameAssets->themes = AuthorThemes();
        // Nothing is shown before the first level is loaded, so the opening
        // cover starts to open on the first frame seen: a wait on black would
        // be all the player saw first.
        parts.applicationManager->m_gameConfig->ui.fadeTransitionDelay = 0.f;
    });
    Scene::AddMainSceneHook([](Scene::MainSceneParts& parts) {
        engine::Node::Create("ThemeManager", parts.root)->AddComponent<ThemeManager>();
    });
}
} // namespace

void StartIndependentWork()
{
    PrefetchPlanetFractures();
    SynthesiseSoundClips(kSoundSeed);
}

void RegisterGameContent()
{
    UI::UiArt::Install({&UiSprites::CurrencyIcon, &UiSprites::CurrencyOutline, &ButtonColorPresets::Get});
    Scene::ClearHooks();
    Scene::RegisterGameScenes();
    RegisterEconomyContent();
    RegisterGameplayContent();
    RegisterProgressContent();
    RegisterSoundContent();
    RegisterLookContent();
    RegisterScreenContent();
    RegisterPopupContent();
    RegisterRebirthContent();
    RegisterMainSceneContent();
    RegisterOfflineEarningsContent();
}

} // namespace Nimbo::Content
