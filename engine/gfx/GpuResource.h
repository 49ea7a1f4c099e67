#pragma once
// GPU names owned by CPU-side objects. Objects may die while no context is
// current, so their GL names are queued here and freed by the device at the
// start of its next frame.

#include <cstdint>

namespace engine::gfx::detail {

enum class GpuKind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };
void QueueGpuDelete(GpuKind kind, uint32_t name);
// The GPU memory ledger (GpuMemory): bytes held by one GL object under a kind
// ("UI atlas", "shadow map"...); 0 bytes forgets it.
void TrackGpuMemory(const char* kind, GpuKind object, uint32_t name, long long bytes);
void ForgetAllGpuMemory();

} // namespace engine::gfx::detail
