#include "game/render/ThemeManager.h"

#include "engine/gfx/RenderSettings.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameManager.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void ThemeManager::Awake()
{
    m_levelLoaded = GameManager::onLevelLoaded.Subscribe([this] { SetupTheme(); });
}

void ThemeManager::OnDestroy() { m_levelLoaded.Unsubscribe(); }

void ThemeManager::SetupTheme()
{
    if (!ApplicationManager::isInitialized()) return;
    const ThemeProfile* theme = ApplicationManager::assets().GetTheme(
        ApplicationManager::config().theme, ApplicationManager::datas().totalLevelDoneCount());
    if (theme) ApplyTheme(*theme);
}

void ThemeManager::ApplyTheme(const ThemeProfile& theme)
{
    using engine::gfx::RenderSettings;
    RenderSettings::Get().skybox = theme.skybox;
    RenderSettings::Get().fog = theme.enableFog;
    if (theme.enableFog) {
        RenderSettings::Get().fogColor = theme.fogColor;
        RenderSettings::Get().fogStartDistance = theme.fogStartDistance;
        RenderSettings::Get().fogEndDistance = theme.fogEndDistance;
    }
    onSetupTheme.Invoke(theme);
}

} // namespace Nimbo
