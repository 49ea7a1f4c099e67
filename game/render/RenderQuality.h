#pragma once
// RenderQuality: keeps the renderer's quality level (shadow map size, scene
// scale, particle counts), shadows and outlines where the player's settings in
// the save put them (the quality setting changes all of them at once). Until
// the player picks a level in the settings, the level is the one the device
// reports it can afford (not high for everyone); the pick wins from then on.

#include <optional>

#include "engine/core/Component.h"

namespace Nimbo {

class RenderQuality : public engine::Component {
public:
    void Start() override { ChooseForDevice(); }
    void LateUpdate() override { Apply(); }
    static void Apply();
    // Puts the device's level into the settings unless the player picked one.
    static void ChooseForDevice();
    // Called by the settings when the player picks a level.
    static void PlayerChose();
    // A level the run starts at, as if the player had picked it (the command line's --quality).
    static inline std::optional<int> startLevel;
};

} // namespace Nimbo
