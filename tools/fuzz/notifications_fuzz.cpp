// libFuzzer target over the notification service's file: it is read from
// disk as the game does (bounded, strict), then used and written back, which
// must read again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalNotifications.h"

namespace {
// A clock that stands still, so nothing falls due between two reads.
engine::FakeClock g_clock(engine::FakeClock::UtcFromUnixSeconds(1767225600));

const std::filesystem::path& File()
{
    static const std::filesystem::path file = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("shardfall-fuzz-notif-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir / "notifications.json";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace N = engine::sdk::LocalNotifications;
    engine::Clock::Set(&g_clock);
    engine::LogCapture quiet;
    std::ofstream(File(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
        static_cast<std::streamsize>(size));
    N::Open(File());
    const auto pending = N::Pending();
    if (!pending.empty()) {
        N::CancelNotification(pending.front().id);
        const int errors = quiet.Count(engine::LogLevel::Error);
        N::Open(File());
        if (quiet.Count(engine::LogLevel::Error) != errors || N::Pending().size() != pending.size() - 1) __builtin_trap();
    }
    N::Close();
    return 0;
}
