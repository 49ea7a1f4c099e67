#pragma once
// Screen: the size of the drawable in pixels, its density and its safe area.
// The window (or the headless loop) keeps it current; cameras and the UI
// read it, also headless without GL. Portrait 540 x 960 until told otherwise.
// The safe area is the screen minus the insets that notches, rounded corners
// and system bars cover; desktop and headless runs have none unless set.

#include <algorithm>

namespace engine::platform {

// Pixels covered on each side of the screen.
struct ScreenInsets {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// A rectangle of screen pixels, origin bottom-left.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static void SetSize(int width, int height)
    {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { s_dpi = dpi > 0.f ? dpi : 160.f; }

    static const ScreenInsets& safeAreaInsets() { return s_insets; }
    // Negative insets count as none.
    static void SetSafeAreaInsets(const ScreenInsets& insets)
    {
        s_insets = {std::max(0, insets.left), std::max(0, insets.right), std::max(0, insets.top),
                    std::max(0, insets.bottom)};
    }
    // The screen inside the insets; never smaller than one pixel.
    static ScreenRect safeArea()
    {
        const int x = std::min(s_insets.left, s_width - 1), y = std::min(s_insets.bottom, s_height - 1);
        return {x, y, std::max(1, s_width - x - s_insets.right), std::max(1, s_height - y - s_insets.top)};
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline float s_dpi = 160.f;
    static inline ScreenInsets s_insets;
};

} // namespace engine::platform
