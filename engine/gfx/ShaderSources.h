#pragma once
// GLSL ES 3.00 sources of the built-in programs (the same text runs on
// desktop GLES, Android and llvmpipe). Variants are chosen by #defines the
// device prepends after the version line.

namespace engine::gfx::glsl {

extern const char* const kToonVertex;
extern const char* const kToonFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

// Object data: texels per object in the object texture and objects per row.
constexpr int kObjectTexels = 9;
constexpr int kObjectsPerRow = 227;

} // namespace engine::gfx::glsl
