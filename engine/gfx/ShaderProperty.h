#pragma once
// Shader property names are interned once into small integer ids, so the
// renderer compares ints on the hot path instead of strings.

#include <string>
#include <string_view>

namespace engine::gfx {

// The four kinds a shader property can have (the numbers are stored in saves).
enum class ShaderPropertyType : int { Color = 0, Vector = 1, Float = 2, Range = 3 };

int PropertyToID(std::string_view name);
const std::string& PropertyName(int id);

} // namespace engine::gfx
