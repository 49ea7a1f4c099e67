#pragma once
// 1D Perlin gradient noise in [0, 1], 0.5 at every integer (so a still
// channel sits at its centre), smooth everywhere.

namespace engine::gfx {

float Perlin(float x);

} // namespace engine::gfx
