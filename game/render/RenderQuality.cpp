#include "game/render/RenderQuality.h"

#include "engine/gfx/RenderSettings.h"
#include "engine/platform/QualitySettings.h"
#include "game/session/Session.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void RenderQuality::Apply()
{
    if (!Session::isInitialized()) return;
    const GameDatas& datas = Session::datas();
    engine::platform::QualitySettings::SetQualityLevel(datas.inGameQuality());
    engine::gfx::RenderSettings::Get().shadows = datas.enableShadow();
    engine::gfx::RenderSettings::Get().outlines = datas.enableOutline();
}

} // namespace Nimbo
