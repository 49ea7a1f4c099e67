/*
 * Turns the argument list into an Options value, or into one error message for the user.
 * ParseCommandLine walks the arguments once from left to right; flags that take a value pull it
 * through a shared helper that moves the same index on, and the small parsers check its form and
 * range. The walk ends at the first error, and rules between flags are tested after it, so flags
 * may come in any order. Callers have to look at the error first, since after a failure the
 * options may be half filled.
 */
#include "game/cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/core/FloatChars.h"

namespace Nimbo {
namespace {
// Succeeds only when the whole text is one number: the parser must report no error and stop
// exactly at the end. "12" passes, while "12a" stops at the letter and " 12" fails on the space.
// An integer too large for T is refused as out of range, and so is a minus sign when T is
// unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    std::from_chars_result res{};
    if constexpr (std::is_floating_point_v<T>) res = engine::ParseFloat(text.data(), end, out);
    else res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end;
}

// Decimal only, as --frames takes it: no spaces, no sign, no hex, finite.
bool ParseSeconds(const std::string& text, double& out)
{
    // The sign is refused before parsing, so "-0" fails too although it equals zero. The finite
    // test afterwards is for words such as "inf" that can parse as a floating-point number.
    if (text.empty() || text[0] == '-') return false;
    return ParseNumber(text, out) && std::isfinite(out);
}
// The --size error message is built from these two bounds, but UsageText repeats them as plain
// digits and has to be changed along with them.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// WIDTHxHEIGHT in decimal pixels, each side within the bounds.
bool ParseSize(const std::string& text, WindowSize& out)
{
    // The split is at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
    // as the height and fails, because ParseNumber must use up its whole text.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) return false;
    // Written only after both sides pass, so a refused size leaves the caller's value as it was.
    out = {w, h};
    return true;
}
} // namespace

const char* UsageText()
{
    return "usage: shardfall [options]\n"
           "       shardfall save dump [--data-dir DIR]\n"
           "options:\n"
           "  --headless             no window, no audio device, fixed 1/60 s steps\n"
           "  --data-dir DIR         where saves, preferences, sound settings and logs live\n"
           "  --seed N               seed of the random generator\n"
           "  --frames N             quit cleanly after N frames\n"
           "  --seconds S            quit cleanly after S seconds of game-loop time\n"
           "  --autoplay             a bot plays through the real UI\n"
           "  --player P             who autoplays: bot (default, at once), or a person:\n"
           "                         engaged, casual or idle (reaction, rests, videos)\n"
           "  --report FILE          write a JSON summary at exit\n"
           "  --screenshot FILE.png  write the last frame\n"
           "  --offline              the device has no network\n"
           "  --size WxH             window (or offscreen frame) size in pixels, 64 to 8192 a side;\n"
           "                         540x960 by default\n"
           "  --quality Q            graphics quality low, medium or high, as if picked in the settings\n"
           "                         (default: the player's pick, else what the device affords)\n"
           "  --speed X              headless only: at most X times real time (default: as fast as it can)\n"
           "  --utc SECONDS          headless only: the UTC clock starts at this Unix time,\n"
           "                         0 to 4294967295 (1970 to 2106-02-07, as the save holds times)\n"
           "  --help                 this text\n";
}

// Each branch either fills its option or sets the error, and the check at the foot of the loop
// ends the walk.
ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult r;
    Options& o = r.options;
    size_t i = 0;
    // The two words are consumed here and the loop starts at index 2, so it sees just what follows
    // them. Any other use of "save" as the first word is an error rather than an unknown option.
    if (args.size() >= 2 && args[0] == "save" && args[1] == "dump") {
        o.command = Options::Command::SaveDump;
        i = 2;
    } else if (!args.empty() && args[0] == "save") {
        r.error = "unknown save command (expected: save dump)";
        return r;
    }
    // Moves i on to the value, so the loop's own step then lands on the next flag. The value is
    // taken as it stands, even with a leading dash: "--frames -5" gets as far as the range check
    // and its clearer message.
    auto value = [&](const std::string& flag, std::string& out) {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    // Which of two values was meant is anyone's guess: a repeated flag is refused.
    std::set<std::string> seen;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // "-h" is stored as "--help", so the two together count as a repeat. Values do not reach
        // this test, because the helper has already stepped over them.
        if (a.starts_with("-") && !seen.insert(a == "-h" ? "--help" : a).second) {
            r.error = a + " is given twice";
            return r;
        }
        if (a == "--data-dir") {
            if (!value(a, o.dataDir)) return r;
            if (o.dataDir.empty()) r.error = "--data-dir needs a directory";
        } else if (o.command == Options::Command::SaveDump) {
            // Has to stay after --data-dir and before the other flags: that order is what makes a
            // dump refuse everything else, --help included.
            r.error = "save dump takes only --data-dir (got " + a + ")";
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after help, so a bad flag later in the line still ends in an error.
            o.command = Options::Command::Help;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--player") {
            if (!value(a, v)) return r;
            if (const auto player = Nimbo::Autoplay::ParsePlayer(v)) o.player = *player;
            else r.error = "--player needs bot, engaged, casual or idle, got '" + v + "'";
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(a, v)) return r;
            if (!ParseNumber(v, n)) r.error = "--seed needs a non-negative integer, got '" + v + "'";
            // Stored even when parsing failed, which does no harm because the error set above ends
            // the walk in this same round.
            o.seed = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(a, v)) return r;
            if (!ParseNumber(v, n) || n < 0) r.error = "--frames needs a non-negative integer, got '" + v + "'";
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(a, v)) return r;
            if (!ParseSeconds(v, s)) r.error = "--seconds needs a non-negative number, got '" + v + "'";
            o.seconds = s;
        } else if (a == "--speed") {
            double x = 0;
            if (!value(a, v)) return r;
            if (!ParseSeconds(v, x) || x <= 0) r.error = "--speed needs a positive number, got '" + v + "'";
            o.speed = x;
        } else if (a == "--utc") {
            int64_t n = 0;
            if (!value(a, v)) return r;
            if (!ParseNumber(v, n) || n < 0 || n > engine::kMaxUnixSeconds)
                r.error = "--utc needs a Unix time in seconds from 0 to " + std::to_string(engine::kMaxUnixSeconds) +
                    ", got '" + v + "'";
            o.utc = n;
        } else if (a == "--size") {
            if (!value(a, v)) return r;
            if (!ParseSize(v, o.size))
                r.error = "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                    std::to_string(kMaxSide) + ", got '" + v + "'";
        } else if (a == "--quality") {
            if (!value(a, v)) return r;
            if (v == "low") o.quality = 0;
            else if (v == "medium") o.quality = 1;
            else if (v == "high") o.quality = 2;
            else r.error = "--quality needs low, medium or high, got '" + v + "'";
        } else if (a == "--report") {
            if (!value(a, o.report)) return r;
            if (o.report.empty()) r.error = "--report needs a file name";
        } else if (a == "--screenshot") {
            if (!value(a, o.screenshot)) return r;
            if (o.screenshot.empty()) r.error = "--screenshot needs a file name";
        } else {
            r.error = "unknown option '" + a + "' (try --help)";
        }
        if (!r.error.empty()) return r;
    }
    // These tests wait until every flag has been read, so "--utc 0 --headless" is accepted in
    // either order. They ask whether a value was given, not whether it is zero. If several fail,
    // the last message replaces the earlier ones.
    if (o.utc && !o.headless) r.error = "--utc works only with --headless";
    if (o.player && !o.autoplay) r.error = "--player works only with --autoplay";
    if (o.speed && !o.headless) r.error = "--speed works only with --headless";
    return r;
}

} // namespace Nimbo
