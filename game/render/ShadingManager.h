#pragma once
// Applies the selected shading settings to the global shader values when
// the scene starts.

#include <memory>

#include "engine/core/Component.h"
#include "game/render/ShadingSettingsInfo.h"

namespace Nimbo {

class ShadingManager : public engine::Component {
public:
    std::shared_ptr<ShadingSettingsInfo> selectedShadingSetting;

    void Awake() override { InitGlobalSettings(); }
    void InitGlobalSettings();
};

} // namespace Nimbo
