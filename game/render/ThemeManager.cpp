/*
 * Applies the theme chosen from the config and the number of levels done each time a level is
 * loaded. The subscription lasts from Awake to OnDestroy.
 */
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
    // With no theme found, the previous look stays.
    if (theme) ApplyTheme(*theme);
}

void ThemeManager::ApplyTheme(const ThemeProfile& theme)
{
    using engine::gfx::RenderSettings;
    RenderSettings::Get().skybox = theme.skybox;
    RenderSettings::Get().fog = theme.enableFog;
    // With fog off, its colour and distances keep their earlier values.
    if (theme.enableFog) {
        RenderSettings::Get().fogColor = theme.fogColor;
        RenderSettings::Get().fogStartDistance = theme.fogStartDistance;
        RenderSettings::Get().fogEndDistance = theme.fogEndDistance;
    }
    // Raised last, so listeners find the render settings already updated.
    onSetupTheme.Invoke(theme);
}

} // namespace Nimbo
