#pragma once
// Screen: the size of the drawable in pixels and its density. The window (or
// the headless loop) keeps it current; cameras and the UI read it, also
// headless without GL. Portrait 540 x 960 until told otherwise.

namespace engine::platform {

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

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline float s_dpi = 160.f;
};

} // namespace engine::platform
