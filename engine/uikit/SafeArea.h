#pragma once
// SafeArea: fits its rectangle to the screen's safe area, so what it holds
// stays clear of notches, rounded corners and system bars. Meant for a node
// stretched over the whole root canvas; it follows the insets when they
// change (rotation, a bar that appears).

#include "engine/core/Component.h"
#include "engine/platform/ScreenInfo.h"

namespace engine::ui {

class SafeArea : public Component {
public:
    // Sides left as they are (a background that should run under the notch on top).
    bool keepLeft = false, keepRight = false, keepTop = false, keepBottom = false;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    platform::ScreenRect m_applied{-1, -1, -1, -1};
    int m_screenWidth = 0, m_screenHeight = 0;
    bool m_keeps[4] = {false, false, false, false};
};

} // namespace engine::ui
