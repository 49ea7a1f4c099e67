#pragma once
// RawImage: a texture drawn as it is (a camera's render target, a picture
// made at run time) rather than a sprite of the UI atlas. It costs a draw
// call of its own: graphics before and after it cannot share its batch.
// Without a texture it draws a plain rectangle in its colour.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/uikit/Graphic.h"

namespace engine::gfx {
class RenderTarget;
class Texture;
} // namespace engine::gfx

namespace engine::ui {

class RawImage : public Graphic {
public:
    const gfx::Texture* texture() const;
    void texture(const gfx::Texture* t);
    // Shows what a camera draws into the target; the target must outlive the image.
    void renderTarget(const gfx::RenderTarget* target);
    // The part of the texture shown: x, y, width, height in 0..1, origin bottom-left.
    const glm::vec4& uvRect() const { return m_uvRect; }
    void uvRect(const glm::vec4& r);
    // The texture's size in canvas units (for layout).
    glm::vec2 preferredSize() const;
    void SetNativeSize();

    const gfx::Texture* mainTexture() const override { return texture(); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    const gfx::Texture* m_texture = nullptr;
    const gfx::RenderTarget* m_target = nullptr;
    glm::vec4 m_uvRect{0.f, 0.f, 1.f, 1.f};
};

} // namespace engine::ui
