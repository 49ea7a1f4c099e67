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
    RenderSettings::skybox = theme.skybox;
    RenderSettings::fog = theme.enableFog;
    if (theme.enableFog) {
        RenderSettings::fogColor = theme.fogColor;
        RenderSettings::fogStartDistance = theme.fogStartDistance;
        RenderSettings::fogEndDistance = theme.fogEndDistance;
    }
    onSetupTheme.Invoke(theme);
}

} // namespace Nimbo
