// The level a device starts at: never high for everyone, low where the GPU
// or the memory cannot afford more.

#include <gtest/gtest.h>

#include "engine/platform/DeviceQuality.h"

using engine::platform::DefaultQualityLevel;
using engine::platform::DeviceReport;

// Several rows differ in a single value to pin down one limit: the same strong GPU gets level 1
// with 4096 of memory and 2 with 8192, and the large dense screen gets 1 with 6144 and 2 with
// 12288.
TEST(PlatformDeviceQuality, TheDeviceReportPicksTheStartingLevel)
{
    struct Case {
        const char* what;
        DeviceReport device;
        int level;
    };
    // An empty report yields the middle level, so missing information alone pushes a device
    // neither up nor down.
    const Case cases[] = {
        {"old phone GPU", {720, 1280, 2.f, "Mali-T720", 3072}, 0},
        {"old Adreno", {720, 1440, 2.f, "Adreno (TM) 506", 4096}, 0},
        {"little memory, whatever the GPU", {1080, 2400, 2.75f, "Adreno (TM) 730", 1536}, 0},
        {"browser without a GPU", {1080, 1920, 1.f, "Google SwiftShader", 16384}, 0},
        {"mid phone", {1080, 2400, 2.75f, "Mali-G57", 4096}, 1},
        {"strong GPU, not the memory", {1080, 2400, 2.75f, "Adreno (TM) 740", 4096}, 1},
        {"strong phone", {1080, 2400, 2.75f, "Adreno (TM) 740", 8192}, 2},
        {"dense large screen needs more memory", {1440, 3200, 3.75f, "Mali-G710", 6144}, 1},
        {"dense large screen with it", {1440, 3200, 3.75f, "Mali-G710", 12288}, 2},
        {"desktop GPU", {2560, 1440, 1.f, "NVIDIA GeForce RTX 3060/PCIe/SSE2", 16384}, 2},
        {"desktop software rasteriser", {1200, 2000, 1.f, "llvmpipe (LLVM 15.0.6, 256 bits)", 64000}, 1},
        {"nothing known", {}, 1},
    };
    // EXPECT carries on after a mismatch, so one run reports every wrong row by its label.
    for (const Case& c : cases) EXPECT_EQ(DefaultQualityLevel(c.device), c.level) << c.what;
}
