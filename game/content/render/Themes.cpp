/*
 * Each entry turns three sky colours, from the top over the horizon to the bottom, into a gradient
 * skybox with a fog to go with it. The entries differ in colour alone, because the shared helper
 * sets the same fog distances for all of them.
 */
#include "game/content/render/Themes.h"

#include "engine/gfx/RenderSettings.h"

namespace Nimbo::Content {
namespace {
// Dividing by a float keeps the fraction: 24 becomes about 0.094, where whole-number division
// would give 0. Alpha is fixed at 1.
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

ThemeProfile Sky(glm::vec4 top, glm::vec4 horizon, glm::vec4 bottom)
{
    ThemeProfile t;
    t.skybox = engine::gfx::MakeGradientSkybox(top, horizon, bottom);
    t.enableFog = true;
    // Fog in the horizon's colour lets far geometry fade into the sky behind it.
    t.fogColor = horizon;
    t.fogStartDistance = 25.f;
    t.fogEndDistance = 140.f;
    return t;
}
} // namespace

std::vector<ThemeProfile> AuthorThemes()
{
    return {
        Sky(Rgb(24, 18, 74), Rgb(112, 64, 168), Rgb(236, 122, 150)),  // dusk violet
        Sky(Rgb(8, 38, 92), Rgb(38, 128, 190), Rgb(120, 220, 230)),   // deep ocean
        Sky(Rgb(60, 12, 46), Rgb(196, 70, 80), Rgb(252, 176, 96)),    // ember sunset
        Sky(Rgb(10, 48, 44), Rgb(40, 150, 120), Rgb(190, 236, 170)),  // aurora green
        Sky(Rgb(14, 14, 40), Rgb(60, 70, 140), Rgb(170, 150, 220)),   // night lilac
        Sky(Rgb(70, 24, 10), Rgb(214, 120, 40), Rgb(255, 222, 140)),   // desert noon
        Sky(Rgb(4, 22, 40), Rgb(20, 92, 110), Rgb(232, 140, 170)),     // coral reef
        Sky(Rgb(34, 34, 44), Rgb(110, 112, 128), Rgb(214, 206, 190)),  // ash storm
        Sky(Rgb(46, 6, 70), Rgb(170, 40, 150), Rgb(255, 140, 200)),    // magenta nebula
        Sky(Rgb(2, 10, 24), Rgb(16, 54, 88), Rgb(120, 200, 255)),      // ice moonlight
    };
}

} // namespace Nimbo::Content
