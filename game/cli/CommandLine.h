#pragma once
// The command line of the shardfall binary (stable: tests and tools use it).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/Player.h"

namespace Nimbo {

// The drawable's size in pixels, portrait by default.
struct WindowSize {
    int width = 540;
    int height = 960;
    bool operator==(const WindowSize&) const = default;
};

struct Options {
    enum class Command { Play, SaveDump, Help };
    Command command = Command::Play;
    bool headless = false;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<double> speed;
    bool autoplay = false;
    std::optional<Nimbo::Autoplay::Player> player; // the bot when not given
    std::string report;
    std::string screenshot;
    bool offline = false;
    std::optional<int64_t> utc;
    WindowSize size;
    std::optional<int> quality; // 0 low, 1 medium, 2 high: picked for the player
};

struct ParseResult {
    Options options;
    std::string error; // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

} // namespace Nimbo
