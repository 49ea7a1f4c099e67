#pragma once
// NimboImage: a UI image building its own mesh: a two-colour gradient on
// plain sprites and per-vertex shader parameters (outline colour, hue shift,
// saturation, value, grey scale) in the UV1 / normal / tangent channels.
// NimboCanvasGroup pushes one set of those parameters to every image under it.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/uikit/Image.h"

namespace Nimbo::UI {

enum class GradientType { None = 0, Vertical = 1, Horizontal = 2 };

class NimboImage : public engine::ui::Image {
public:
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    float hueShift = 0.f;
    float saturation = 1.f;
    float value = 1.f;
    float grayscale = 0.f;
    GradientType gradientType = GradientType::None;
    glm::vec4 gradientColor{1.f, 1.f, 1.f, 1.f};

    // Rebuilds the mesh now.
    void UpdateVerteces();
    virtual void GenerateDefaultSprite(engine::ui::VertexHelper& vh);

    glm::vec4 VertexEffect(const engine::ui::UIVertex& v) const override;
    // The default quad's 0..1 coordinates span the sprite (or plain white).
    glm::vec2 AtlasUV(const engine::ui::UIVertex& v) const override;

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    void GenerateSimpleSprite(engine::ui::VertexHelper& vh, bool preserveAspect);
    void GenerateSlicedSprite(engine::ui::VertexHelper& vh);
    void AddSpriteVert(engine::ui::VertexHelper& vh, glm::vec2 pos, glm::u8vec4 color, glm::vec2 uv) const;
    bool m_defaultPath = false;
};

class NimboCanvasGroup : public engine::Component {
public:
    std::vector<NimboImage*> m_nimboImages;
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    float hueShift = 0.f;
    float saturation = 1.f;
    float value = 1.f;
    float grayscale = 0.f;

    // Every NimboImage below, inactive ones included.
    void FindAllChildImages();
    void UpdateAspect();

private:
    bool m_filled = false;
};

} // namespace Nimbo::UI
