#pragma once
// DeviceQuality: the graphics quality a device starts at until its player
// picks one, from what the device reports: screen size and density, the GPU's
// renderer string and the memory. The window reports the desktop's (SDL's
// display, DPI and RAM, GL_RENDERER); the web build reports the browser's
// devicePixelRatio as the density and the WebGL renderer string the same way.
// Headless runs report nothing, so they keep the level the save holds.

#include <optional>
#include <string>

namespace engine::platform {

struct DeviceReport {
    int screenWidth = 0, screenHeight = 0; // pixels
    float density = 1.f;                   // pixels per point (DPI / 160, or devicePixelRatio)
    std::string renderer;                  // as the GL driver names itself
    int memoryMiB = 0;                     // 0 when unknown
};

// 0 low, 1 medium, 2 high (QualitySettings' levels).
int DefaultQualityLevel(const DeviceReport& device);

class DeviceQuality {
public:
    static void Report(const DeviceReport& device) { s_reported = device; }
    static const std::optional<DeviceReport>& reported() { return s_reported; }
    static void Forget() { s_reported.reset(); }

private:
    static inline std::optional<DeviceReport> s_reported;
};

} // namespace engine::platform
