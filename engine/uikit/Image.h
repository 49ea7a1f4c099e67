#pragma once
// Image: a sprite drawn simple (optionally keeping its aspect), nine-sliced,
// or filled (horizontal, vertical or radial 360 by an amount in 0..1).
// Tiled images draw like sliced ones: the atlas cannot repeat a region.

#include "engine/uikit/Graphic.h"
#include "engine/uikit/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial 360: Bottom, Right, Top, Left.
    enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const Sprite* sprite() const { return m_sprite; }
    void sprite(const Sprite* s);
    const Sprite* overrideSprite() const { return m_override; }
    void overrideSprite(const Sprite* s);
    // The override sprite, else the sprite.
    const Sprite* activeSprite() const { return m_override ? m_override : m_sprite; }

    Type type() const { return m_type; }
    void type(Type t) { m_type = t; SetVerticesDirty(); }
    bool preserveAspect() const { return m_preserveAspect; }
    void preserveAspect(bool v) { m_preserveAspect = v; SetVerticesDirty(); }
    bool fillCenter() const { return m_fillCenter; }
    void fillCenter(bool v) { m_fillCenter = v; SetVerticesDirty(); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void fillMethod(FillMethod m) { m_fillMethod = m; SetVerticesDirty(); }
    float fillAmount() const { return m_fillAmount; }
    void fillAmount(float v);
    bool fillClockwise() const { return m_fillClockwise; }
    void fillClockwise(bool v) { m_fillClockwise = v; SetVerticesDirty(); }
    int fillOrigin() const { return m_fillOrigin; }
    void fillOrigin(int v) { m_fillOrigin = v; SetVerticesDirty(); }
    float pixelsPerUnitMultiplier() const { return m_ppuMultiplier; }
    void pixelsPerUnitMultiplier(float v) { m_ppuMultiplier = v; SetVerticesDirty(); }
    // Sprite pixels per unit over the canvas's reference pixels per unit, times the multiplier.
    float pixelsPerUnit() const;

    // Sprite size in canvas units (for layout).
    glm::vec2 preferredSize() const;
    void SetNativeSize();

    void PrepareDraw() override;
    const gfx::Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Rectangle of a simple quad after aspect and padding.
    glm::vec4 GetDrawingDimensions(bool shouldPreserveAspect) const;
    void AddSimple(VertexHelper& vh, bool preserve) const;
    void AddSliced(VertexHelper& vh) const;
    void AddFilled(VertexHelper& vh) const;

private:
    const Sprite* m_sprite = nullptr;
    const Sprite* m_override = nullptr;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.f;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
    float m_ppuMultiplier = 1.f;
};

} // namespace engine::ui
