#pragma once
// SceneRenderer: keeps the material batches in step with the registered
// renderables and draws views (shadow map, sky, opaque, outlines,
// transparent, billboards). Internal to gfx.

#include <vector>

namespace engine::gfx {

class Renderable;
class RenderView;
class BillboardSource;

namespace detail {
std::vector<RenderView*>& Views();
std::vector<BillboardSource*>& BillboardSources();
} // namespace detail

class SceneRenderer {
public:
    static bool Init();
    static void Shutdown();
    // Once per frame, before the first view.
    static void Prepare();
    static void Draw(RenderView& view, int targetWidth, int targetHeight);
    static void Forget(Renderable& r);
};

} // namespace engine::gfx
