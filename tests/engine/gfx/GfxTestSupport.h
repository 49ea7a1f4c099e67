#pragma once
// Offscreen GL for rendering tests: one EGL surfaceless context per test
// binary; tests skip cleanly when the machine has none.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContextState.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/gfx/RenderView.h"
#include "engine/gfx/Renderable.h"
#include "engine/gfx/Shader.h"
#include "engine/platform/QualitySettings.h"
#include "engine/runtime/EglContext.h"

namespace gfxtest {

constexpr int kWidth = 135;
constexpr int kHeight = 240;

struct GlEnvironment {
    std::unique_ptr<engine::platform::EglContext> context;
    std::string reason;
    bool ready = false;
    // Never destroyed: tearing EGL down from a static destructor races the
    // driver's own exit handlers and crashes now and then.
    static GlEnvironment& Get()
    {
        // Runs once per process, so a failure is remembered too: ready stays false and later tests
        // skip with the same reason.
        static GlEnvironment* env = [] {
            auto* e = new GlEnvironment;
            e->context = engine::platform::EglContext::Create(&e->reason);
            if (e->context) e->ready = engine::gfx::Graphics::Initialize(kWidth, kHeight, true, &e->reason);
            return e;
        }();
        return *env;
    }
};

struct FixedView : engine::gfx::RenderView {
    glm::mat4 camera{1.f};
    void PrepareView(float aspect) override { LookFrom(camera, aspect, 0.1f, 200.f); }
};

struct FixedRenderable : engine::gfx::Renderable {
    glm::mat4 matrix{1.f};
    int layer = 0;
    glm::mat4 worldMatrix() const override { return matrix; }
    int renderLayer() const override { return layer; }
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    glm::vec4 At(int x, int y) const
    {
        // Four bytes per pixel and no gap between rows: pixel (5, 5) of a 135 wide image starts at
        // byte (5 * 135 + 5) * 4 = 2720. Coordinates are not checked.
        const uint8_t* p = &px[static_cast<size_t>((y * width + x) * 4)];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
    }
    // Mean colour of a rectangle given in fractions of the image.
    glm::vec4 Mean(float x0, float y0, float x1, float y1) const
    {
        glm::vec4 sum(0.f);
        int n = 0;
        // Both ends are cut to whole pixels and the far one is left out: 0.45 to 0.55 of 135
        // columns covers columns 60 to 73.
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) sum += At(x, y);
        // A rectangle too thin to hold a pixel gives zero instead of a division by zero.
        return n ? sum / static_cast<float>(n) : sum;
    }
};

inline Image Capture()
{
    Image img;
    engine::gfx::Graphics::ReadLastFrame(img.px, img.width, img.height);
    return img;
}

// Alpha is left out, so two colours that differ only in alpha count as equal.
inline float Distance(glm::vec4 a, glm::vec4 b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

// A camera 6 units in front of the origin looking at it (+Z forward).
inline glm::mat4 CameraAt(glm::vec3 position, glm::vec3 target)
{
    // The target must differ from the position and must not lie straight above or below it, or a
    // normalize gets a zero vector. From (0, 0, -6) towards the origin f is +Z, r is +X and u is
    // +Y.
    glm::vec3 f = glm::normalize(target - position);
    glm::vec3 r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
    glm::vec3 u = glm::cross(f, r);
    glm::mat4 m(1.f);
    m[0] = glm::vec4(r, 0.f);
    m[1] = glm::vec4(u, 0.f);
    m[2] = glm::vec4(f, 0.f);
    m[3] = glm::vec4(position, 1.f);
    return m;
}

class GfxRenderScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& env = GlEnvironment::Get();
        if (!env.ready) GTEST_SKIP() << "no offscreen GL: " << env.reason;
        view.camera = CameraAt({0.f, 0.f, -6.f}, {0.f, 0.f, 0.f});
        view.clearMode = engine::gfx::ClearMode::SolidColor;
        view.backgroundColor = {0.1f, 0.1f, 0.1f, 1.f};
        view.RegisterView();
    }
    // The render and quality settings start at their defaults in each test.
    engine::ContextState context;
    FixedView view;
};

} // namespace gfxtest
