#pragma once
// The one font the game draws with (DejaVu Sans Bold from fonts-dejavu-core),
// shared by the UI text and the world-space text.

#include <cstdint>
#include <vector>

namespace engine::gfx {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font file's bytes; empty when it is missing or unreadable (callers fall
// back to blank glyphs and say so once).
std::vector<unsigned char> LoadFontFile();

} // namespace engine::gfx
