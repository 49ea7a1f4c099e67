#pragma once
// RenderQuality: keeps the renderer's quality level (shadow map size, particle
// counts), shadows and outlines where the player's settings in the save put
// them (the quality setting changes all of them at once).

#include "engine/core/Component.h"

namespace Nimbo {

class RenderQuality : public engine::Component {
public:
    void LateUpdate() override { Apply(); }
    static void Apply();
};

} // namespace Nimbo
