/*
 * Passes the selected settings on to the global shader values, or logs an error and leaves those
 * values alone when none are selected.
 */
#include "game/render/ShadingManager.h"

#include "engine/core/Log.h"

namespace Nimbo {

void ShadingManager::InitGlobalSettings()
{
    if (!selectedShadingSetting) {
        engine::Log::Error("No shading settings have been selected on the manager. Please consider choosing one by opening "
                           "the Shading Editor Window. \n More information on the official Documentation");
        return;
    }
    selectedShadingSetting->Init();
}

} // namespace Nimbo
