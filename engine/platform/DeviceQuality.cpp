#include "engine/platform/DeviceQuality.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace engine::platform {

namespace {
bool Names(const std::string& renderer, std::initializer_list<const char*> families)
{
    return std::any_of(families.begin(), families.end(), [&](const char* f) { return renderer.find(f) != std::string::npos; });
}
} // namespace

int DefaultQualityLevel(const DeviceReport& device)
{
    std::string r = device.renderer;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const int mib = device.memoryMiB;
    // A browser without a GPU, old phone GPU families, or little memory.
    if (Names(r, {"swiftshader", "mali-4", "mali-t", "adreno (tm) 3", "adreno (tm) 4", "adreno (tm) 50", "powervr sgx",
                  "powervr rogue ge", "videocore"}) ||
        (mib > 0 && mib < 2048))
        return 0;
    // Strong GPUs with the memory to spare for 2048 shadows.
    const bool strong = Names(r, {"nvidia", "geforce", "radeon", "amd", "apple m", "apple gpu", "adreno (tm) 7", "adreno (tm) 8",
                                  "adreno (tm) 66", "adreno (tm) 69", "mali-g7", "immortalis", "intel(r) arc", "iris"});
    const long long pixels = static_cast<long long>(device.screenWidth) * device.screenHeight;
    // Very dense large screens cost every pass more; they need more memory to stay high.
    const int highMiB = pixels > 1440LL * 2560 || device.density > 3.5f ? 8192 : 6144;
    if (strong && mib >= highMiB) return 2;
    // A desktop software rasteriser (llvmpipe) and every phone GPU not named above.
    return 1;
}

} // namespace engine::platform
