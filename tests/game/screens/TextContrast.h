#pragma once
// How well a label reads on the frame as drawn: the WCAG contrast ratio of
// its glyphs against what is behind them. Three renders of the same moment:
// as is, without the label (what is behind it), and with the label in a key
// colour and no rim, which marks the glyph pixels that reach the screen.
// A label drawn under something else keeps no pixels and reads 1:1.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/uikit/Text.h"
#include "engine/uikit/UiSystem.h"
#include "support/RenderedFrame.h"

namespace screenstest {

struct TextContrast {
    double ratio = 1.0; // median over the glyph pixels
    int pixels = 0;     // glyph pixels seen
};

// Relative luminance of an sRGB pixel.
inline double RelativeLuminance(const uint8_t* px)
{
    auto linear = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(px[0]) + 0.7152 * linear(px[1]) + 0.0722 * linear(px[2]);
}

inline double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The UI as it stands now: its batch is rebuilt, not kept from the last step.
inline testsupport::Frame Render()
{
    engine::ui::UiSystem::Get().BuildBatch();
    engine::gfx::Graphics::RenderFrame();
    testsupport::Frame f;
    engine::gfx::Graphics::ReadLastFrame(f.px, f.width, f.height);
    return f;
}

inline TextContrast MeasureTextContrast(engine::ui::Text& text)
{
    const testsupport::Frame shown = Render();
    text.SetEnabled(false);
    const testsupport::Frame behind = Render();
    text.SetEnabled(true);
    const glm::vec4 color = text.color();
    const float outline = text.outlineWidth();
    text.color({1.f, 0.f, 1.f, 1.f});
    text.outlineWidth(0.f);
    const testsupport::Frame key = Render();
    text.color(color);
    text.outlineWidth(outline);

    std::vector<int> keyed(shown.px.size() / 4, 0);
    int strongest = 0;
    for (size_t p = 0; p < keyed.size(); ++p) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(key.px[p * 4 + c]) - int(behind.px[p * 4 + c])));
        keyed[p] = d;
        strongest = std::max(strongest, d);
    }
    TextContrast out;
    // Below a third of the channel range nothing of the label got through.
    if (strongest < 85) return out;
    std::vector<double> ratios;
    for (size_t p = 0; p < keyed.size(); ++p)
        if (keyed[p] * 2 >= strongest) // the glyphs' cores, not their soft edges
            ratios.push_back(ContrastRatio(RelativeLuminance(&shown.px[p * 4]), RelativeLuminance(&behind.px[p * 4])));
    out.pixels = static_cast<int>(ratios.size());
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    out.ratio = ratios[ratios.size() / 2];
    return out;
}

} // namespace screenstest
