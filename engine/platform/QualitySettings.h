#pragma once
// QualitySettings: the player's graphics quality (0 low, 1 mid, 2 high) and
// vertical sync. The renderer reads the level for its shadow maps, particle
// systems for how many particles they emit; the window applies vSyncCount to
// its swap interval.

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
