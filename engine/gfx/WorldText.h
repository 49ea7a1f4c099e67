#pragma once
// WorldText: a line of text floating in the world, always facing the camera
// (the floating money numbers). Glyphs come from the shared SDF atlas; all
// world text in a view is one draw call.

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/gfx/Billboard.h"

namespace engine::gfx {

class WorldText : public Component, public BillboardSource {
public:
    std::string text;
    glm::vec4 color{1.f};
    float height = 0.5f; // world units per line
    // 0 left, 0.5 centre, 1 right: where the node sits along the line.
    float alignment = 0.5f;
    // A shape drawn behind the line so it reads on any background (alpha 0:
    // none); it fades with the text and reaches `backingPadding` line heights
    // beyond it.
    glm::vec4 backingColor{0.f};
    ParticleShape backingShape = ParticleShape::Disc;
    float backingPadding = 0.3f;
    // Drawn over the models in front of it, never hidden by them.
    bool drawOnTop = false;

    void OnEnable() override { RegisterBillboards(); }
    void OnDisable() override { UnregisterBillboards(); }
    void OnDestroy() override { UnregisterBillboards(); }
    void AppendBillboards(BillboardSink& sink) override;
    int renderLayer() const override;
};

} // namespace engine::gfx
