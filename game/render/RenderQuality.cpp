/*
 * Copies the saved shadow and outline switches into the global render settings; until the
 * application manager is initialized, both keep their current values.
 */
#include "game/render/RenderQuality.h"

#include "engine/gfx/RenderSettings.h"
#include "game/app/ApplicationManager.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void RenderQuality::Apply()
{
    if (!ApplicationManager::isInitialized()) return;
    const GameDatas& datas = ApplicationManager::datas();
    engine::gfx::RenderSettings::shadows = datas.enableShadow();
    engine::gfx::RenderSettings::outlines = datas.enableOutline();
}

} // namespace Nimbo
