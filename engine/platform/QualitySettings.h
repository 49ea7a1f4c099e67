#pragma once
// QualitySettings: the graphics quality (0 low, 1 mid, 2 high) and vertical
// sync. The renderer reads the level for its shadow map size and the scale it
// draws the scene at, particle systems for how many particles they emit; the
// window applies vSyncCount to its swap interval.

namespace engine::platform {

class QualitySettings {
public:
    static int GetQualityLevel() { return s_level; }
    // Clamped to 0..2.
    static void SetQualityLevel(int level) { s_level = level < 0 ? 0 : (level > 2 ? 2 : level); }
    // Share of the authored particle counts emitted at the current level.
    static float particleScale() { return s_level <= 0 ? 0.35f : (s_level == 1 ? 0.65f : 1.f); }
    // Side of the square shadow map, in texels.
    static int shadowMapSize() { return s_level <= 0 ? 512 : (s_level == 1 ? 1024 : 2048); }
    // Share of the window's width and height the 3D scene is drawn at (the UI
    // is always sharp): low keeps the scene about 540 pixels wide, never below half.
    static float renderScale(int windowWidth)
    {
        if (s_level > 0 || windowWidth <= 540) return 1.f;
        const float scale = 540.f / static_cast<float>(windowWidth);
        return scale < 0.5f ? 0.5f : scale;
    }
    // 0 = no vertical sync, 1 = every vertical blank (the default).
    static int vSyncCount() { return s_vSyncCount; }
    static void vSyncCount(int count) { s_vSyncCount = count < 0 ? 0 : count; }

private:
    static inline int s_level = 2;
    static inline int s_vSyncCount = 1;
};

} // namespace engine::platform
