/*
 * Draws a texture, or the texture of a render target, over the rectangle with a chosen UV window.
 * Each of the two source setters clears the other source, so at most one is set, and texture()
 * resolves which one the size and mesh code use.
 */
#include "engine/uikit/RawImage.h"

#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"

namespace engine::ui {

const gfx::Texture* RawImage::texture() const { return m_target ? &m_target->texture() : m_texture; }

void RawImage::texture(const gfx::Texture* t)
{
    // With a target set the call must go on even if the pointer matches, since passing null then
    // has to drop the target.
    if (t == m_texture && !m_target) return;
    m_texture = t;
    m_target = nullptr;
    SetVerticesDirty();
}

void RawImage::renderTarget(const gfx::RenderTarget* target)
{
    if (target == m_target) return;
    m_target = target;
    m_texture = nullptr;
    SetVerticesDirty();
}

void RawImage::uvRect(const glm::vec4& r)
{
    if (r == m_uvRect) return;
    m_uvRect = r;
    SetVerticesDirty();
}

glm::vec2 RawImage::preferredSize() const
{
    const gfx::Texture* t = texture();
    if (!t) return glm::vec2(0.f);
    // The window's z and w are its width and height, so half of a texture 256 wide measures 128.
    return {static_cast<float>(t->width()) * m_uvRect.z, static_cast<float>(t->height()) * m_uvRect.w};
}

void RawImage::SetNativeSize()
{
    if (!texture()) return;
    rectTransform()->sizeDelta(preferredSize());
}

void RawImage::OnPopulateMesh(VertexHelper& vh)
{
    if (!texture()) {
        // Without a source, the base class draws a plain rectangle in the graphic's colour.
        Graphic::OnPopulateMesh(vh);
        return;
    }
    const Rect r = GetPixelAdjustedRect();
    const glm::u8vec4 c = ToColor32(m_color);
    const float u0 = m_uvRect.x, v0 = m_uvRect.y, u1 = m_uvRect.x + m_uvRect.z, v1 = m_uvRect.y + m_uvRect.w;
    vh.AddVert({r.x, r.y, 0.f}, c, {u0, v0, 0.f, 0.f});
    vh.AddVert({r.x, r.y + r.height, 0.f}, c, {u0, v1, 0.f, 0.f});
    vh.AddVert({r.x + r.width, r.y + r.height, 0.f}, c, {u1, v1, 0.f, 0.f});
    vh.AddVert({r.x + r.width, r.y, 0.f}, c, {u1, v0, 0.f, 0.f});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

} // namespace engine::ui
