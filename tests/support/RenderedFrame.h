#pragma once
// A frame drawn by the renderer and read back, with the tolerant image
// statistics render tests compare instead of exact pixels. Rectangles are in
// fractions of the image, in the row order the read-back gives.
// SHARDFALL_SNAPSHOTS=<dir> keeps every frame as <dir>/<name>.png.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/Graphics.h"

namespace testsupport {

struct Frame {
    std::vector<uint8_t> px;
    int width = 0;
    int height = 0;

    // Luminance mean and spread over a rectangle.
    void Stats(float x0, float y0, float x1, float y1, double& mean, double& spread) const
    {
        double sum = 0.0, sq = 0.0;
        long n = 0;
        ForEach(x0, y0, x1, y1, [&](size_t i) {
            const double l = (px[i] + px[i + 1] + px[i + 2]) / 3.0;
            sum += l;
            sq += l * l;
            ++n;
        });
        mean = n ? sum / static_cast<double>(n) : 0.0;
        spread = n ? std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean)) : 0.0;
    }
    double Mean(float x0, float y0, float x1, float y1) const
    {
        double mean = 0.0, spread = 0.0;
        Stats(x0, y0, x1, y1, mean, spread);
        return mean;
    }
    // Mean absolute difference per channel (0..255) against another frame.
    double DiffTo(const Frame& o, float x0, float y0, float x1, float y1) const
    {
        double sum = 0.0;
        long n = 0;
        ForEach(x0, y0, x1, y1, [&](size_t i) {
            for (int c = 0; c < 3; ++c) sum += std::abs(int(px[i + c]) - int(o.px[i + c]));
            n += 3;
        });
        return n ? sum / static_cast<double>(n) : 0.0;
    }

private:
    template <class Visit> void ForEach(float x0, float y0, float x1, float y1, Visit&& visit) const
    {
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                visit(static_cast<size_t>((y * width + x) * 4));
    }
};

inline Frame RenderFrame(const char* name)
{
    engine::gfx::Graphics::RenderFrame();
    Frame f;
    engine::gfx::Graphics::ReadLastFrame(f.px, f.width, f.height);
    if (const char* dir = std::getenv("SHARDFALL_SNAPSHOTS"))
        engine::gfx::Graphics::WriteScreenshot(std::string(dir) + "/" + name + ".png");
    return f;
}

} // namespace testsupport
