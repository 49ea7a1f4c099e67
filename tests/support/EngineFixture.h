#pragma once
// A fresh engine on a fake clock per test; Step() moves both by one frame.

#include <gtest/gtest.h>

#include "engine/core/Core.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override { engine::Clock::Set(&clock); }
    void TearDown() override { engine::Clock::Set(nullptr); }

    void Step(int frames = 1, float dt = kStep)
    {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            engine.Step(dt);
        }
    }
    void StepSeconds(float seconds, float dt = kStep)
    {
        Step(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    engine::FakeClock clock;
    engine::Engine engine{&clock};
};

} // namespace testsupport
