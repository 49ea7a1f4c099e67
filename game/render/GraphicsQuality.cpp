/*
 * Copies the quality level and both switches into global settings, so a later change in the save
 * data needs another call.
 */
#include "game/render/GraphicsQuality.h"

#include "engine/gfx/RenderSettings.h"
#include "engine/platform/QualitySettings.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

void ApplyGraphicsQuality(const GameDatas& datas)
{
    engine::platform::QualitySettings::SetQualityLevel(datas.inGameQuality());
    engine::gfx::RenderSettings::shadows = datas.enableShadow();
    engine::gfx::RenderSettings::outlines = datas.enableOutline();
}

} // namespace Nimbo
