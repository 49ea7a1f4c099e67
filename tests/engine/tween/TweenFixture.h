#pragma once
// A clean tween manager per test (its own context), plus a value box with
// accessor lambdas.

#include <gtest/gtest.h>

#include "engine/core/ContextState.h"
#include "engine/tween/Tween.h"

namespace tweentest {

template <class T>
struct Box {
    T value{};
    auto get() { return [this] { return value; }; }
    auto set() { return [this](const T& v) { value = v; }; }
};

class TweenFixture : public ::testing::Test {
protected:
    static void Game(float dt) { engine::tween::TweenManager::Get().UpdateGameTime(dt); }
    static void Real(float dt) { engine::tween::TweenManager::Get().UpdateRealTime(dt); }
    // Advances game time in steps of at most dt.
    static void GameFor(float seconds, float dt = 1.0f / 60.0f)
    {
        while (seconds > 1e-6f) {
            const float step = seconds < dt ? seconds : dt;
            Game(step);
            seconds -= step;
        }
    }

    engine::ContextState context;
};

} // namespace tweentest
