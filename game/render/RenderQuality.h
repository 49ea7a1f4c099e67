#pragma once
// RenderQuality: keeps the renderer's shadows and outlines where the player's
// settings in the save put them (the quality setting changes both at once).

#include "engine/core/Component.h"

namespace Nimbo {

class RenderQuality : public engine::Component {
public:
    void LateUpdate() override { Apply(); }
    static void Apply();
};

} // namespace Nimbo
