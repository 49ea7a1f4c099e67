#pragma once
// QualitySettings: the graphics quality (0 low, 1 mid, 2 high) and vertical
// sync. The renderer reads the level for its shadow map size and the scale it
// draws the scene at, particle systems for how many particles they emit; the
// window applies vSyncCount to its swap interval.

#include "engine/core/ContextState.h"

namespace engine::platform {

class QualitySettings {
public:
    static int GetQualityLevel() { return S().level; }
    // Clamped to 0..2.
    static void SetQualityLevel(int level) { S().level = level < 0 ? 0 : (level > 2 ? 2 : level); }
    // Share of the authored particle counts emitted at the current level.
    static float particleScale()
    {
        const int level = S().level;
        return level <= 0 ? 0.35f : (level == 1 ? 0.65f : 1.f);
    }
    // Side of the square shadow map, in texels.
    static int shadowMapSize()
    {
        const int level = S().level;
        return level <= 0 ? 512 : (level == 1 ? 1024 : 2048);
    }
    // Share of the window's width and height the 3D scene is drawn at (the UI
    // is always sharp): low keeps the scene about 540 pixels wide, never below half.
    static float renderScale(int windowWidth)
    {
        if (S().level > 0 || windowWidth <= 540) return 1.f;
        const float scale = 540.f / static_cast<float>(windowWidth);
        return scale < 0.5f ? 0.5f : scale;
    }
    // 0 = no vertical sync, 1 = every vertical blank (the default).
    static int vSyncCount() { return S().vSyncCount; }
    static void vSyncCount(int count) { S().vSyncCount = count < 0 ? 0 : count; }

private:
    struct State {
        int level = 2;
        int vSyncCount = 1;
    };
    static State& S() { return ContextState::State<State>(); }
};

} // namespace engine::platform
