#include "game/render/ThemeManager.h"

#include "engine/gfx/RenderSettings.h"
#include "game/session/Session.h"
#include "game/session/GameFlow.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void ThemeManager::Awake()
{
    m_levelLoaded = GameFlow::onLevelLoaded.Subscribe([this] { SetupTheme(); });
}

void ThemeManager::OnDestroy() { m_levelLoaded.Unsubscribe(); }

void ThemeManager::SetupTheme()
{
    if (!Session::isInitialized()) return;
    const ThemeProfile* theme = Session::assets().GetTheme(
        Session::config().theme, Session::datas().totalLevelDoneCount());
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
