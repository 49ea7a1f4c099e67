#pragma once
// GPU names owned by CPU-side objects. Objects may die while no context is
// current, so their GL names are queued here and freed by the device at the
// start of its next frame.

#include <cstdint>

namespace engine::gfx::detail {

enum class GpuKind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };
void QueueGpuDelete(GpuKind kind, uint32_t name);

} // namespace engine::gfx::detail
