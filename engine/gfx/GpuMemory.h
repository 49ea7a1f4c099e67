#pragma once
// GpuMemory: what the textures, render targets and buffers the engine made
// hold on the GPU, by kind, as the device allocated them (depth counted at
// four bytes a pixel, as GPUs store 24-bit depth). The window's own
// framebuffer belongs to the system and is not in it.

#include <string>
#include <vector>

namespace engine::gfx {

struct GpuMemoryKind {
    std::string kind;
    long long bytes = 0;
    int objects = 0;
};

class GpuMemory {
public:
    // Largest first; buffers are one kind ("buffers").
    static std::vector<GpuMemoryKind> ByKind();
    // Textures and render targets, buffers apart.
    static long long TextureAndTargetBytes();
    static long long BufferBytes();
};

} // namespace engine::gfx
