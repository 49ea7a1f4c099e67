/*
 * Feeds ParseCommandLine argument lists, without a program name in front, and checks the result it
 * returns: an error text beside the parsed options. The first test takes lines that must pass and
 * reads the options back, defaults included. The second takes lines that must fail and looks only
 * at the error text. An empty error stands for success in both, so a change to the accepted
 * grammar usually means moving an example from one test to the other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/cli/CommandLine.h"

using Nimbo::Options;
using Nimbo::ParseCommandLine;

TEST(CliCommandLine, AcceptsTheDocumentedFlags)
{
    // All in one call, so the flags are also shown to work together. --headless matters to the
    // rest: the second test has --utc 100 refused without it.
    const auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--frames", "30", "--report",
        "r.json", "--screenshot", "s.png", "--offline", "--utc", "1767225600"});
    // Stops the test here, since the options of a refused line would say nothing about the checks
    // below.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.utc, 1767225600);

    // The command is two separate words. The second test refuses "save" alone, and "save dump"
    // followed by --headless.
    const auto dump = ParseCommandLine({"save", "dump", "--data-dir", "d"});
    ASSERT_EQ(dump.error, "");
    EXPECT_EQ(dump.options.command, Options::Command::SaveDump);
    EXPECT_EQ(ParseCommandLine({"--help"}).options.command, Options::Command::Help);
    EXPECT_DOUBLE_EQ(*ParseCommandLine({"--headless", "--seconds", "2.5"}).options.seconds, 2.5);
    // An exponent is fine as long as the value fits a double: 1e2 reads as 100, while 1e400 is
    // refused below.
    EXPECT_DOUBLE_EQ(*ParseCommandLine({"--headless", "--seconds", "1e2"}).options.seconds, 100.0);
    EXPECT_EQ(ParseCommandLine({"--headless", "--utc", "0"}).options.utc, 0);
    EXPECT_DOUBLE_EQ(*ParseCommandLine({"--headless", "--speed", "12.5"}).options.speed, 12.5);
    // The top of the range, 2^32 - 1. One more, 4294967296, is refused below, as is -1 under the
    // accepted 0.
    EXPECT_EQ(ParseCommandLine({"--headless", "--utc", "4294967295"}).options.utc, 4294967295);

    using Nimbo::Autoplay::Player;
    // The parser leaves the player empty instead of storing Player::Bot, so whoever reads the
    // option has to supply that default.
    EXPECT_EQ(ParseCommandLine({"--autoplay"}).options.player, std::nullopt) << "the bot unless told";
    const std::pair<const char*, Player> players[] = {
        {"bot", Player::Bot}, {"engaged", Player::Engaged}, {"casual", Player::Casual}, {"idle", Player::Idle}};
    for (const auto& [name, player] : players) {
        const auto parsed = ParseCommandLine({"--headless", "--autoplay", "--player", name});
        EXPECT_EQ(parsed.error, "") << name;
        EXPECT_EQ(parsed.options.player, player) << name;
    }
    // The size has a value even when no flag gives one, unlike quality, which stays unset.
    EXPECT_EQ(ParseCommandLine({}).options.size, (Nimbo::WindowSize{540, 960}));
    EXPECT_EQ(ParseCommandLine({"--size", "540x1170"}).options.size, (Nimbo::WindowSize{540, 1170}));
    // Both limits in one value: 64 and 8192 pass, while 63 and 8193 are refused below.
    EXPECT_EQ(ParseCommandLine({"--size", "64x8192"}).options.size, (Nimbo::WindowSize{64, 8192}));
    EXPECT_FALSE(ParseCommandLine({}).options.quality) << "the player's pick or the device's level";
    // The option holds a number but the flag takes only the word: "high" gives 2, and "2" itself
    // is refused below.
    for (const auto& [name, level] : {std::pair{"low", 0}, {"medium", 1}, {"high", 2}})
        EXPECT_EQ(ParseCommandLine({"--quality", name}).options.quality, level) << name;
}

TEST(CliCommandLine, RejectsBadInputWithOneLine)
{
    // Each row is a whole argument list, so it can also fail for what it lacks: --speed 10 is
    // refused alone, though 12.5 passes above with --headless. A row needs at least one word,
    // because the failure message reads its first and last.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--seconds", "nan"},
        {"--seconds", "-1"},
        {"--seed", "abc"},
        {"--utc", "100"},
        {"--data-dir", ""},
        {"save"},
        {"save", "dump", "--headless"},
        // Only times the save can hold, and a clock that cannot overflow.
        {"--headless", "--utc", "-1"},
        {"--headless", "--utc", "4294967296"},
        {"--headless", "--utc", "9223372036854775807"},
        {"--headless", "--utc", " 100"},
        {"--report", ""},
        {"--screenshot", ""},
        // Numbers as --frames takes them: decimal, nothing around them.
        {"--seconds", " 1"},
        {"--seconds", "1 "},
        {"--seconds", "+1"},
        {"--seconds", "0x1p3"},
        {"--seconds", "-0"},
        {"--seconds", "1e400"},
        {"--seconds", "inf"},
        {"--frames", " 10"},
        // A player is a word of the list, and only for a run that autoplays.
        {"--autoplay", "--player"},
        {"--autoplay", "--player", "robot"},
        {"--autoplay", "--player", "Engaged"},
        {"--autoplay", "--player", ""},
        {"--player", "casual"},
        {"--quality"},
        {"--quality", "High"},
        {"--quality", "2"},
        // A size is two decimal sides a screen can have.
        {"--size"},
        {"--size", "540"},
        {"--size", "540x"},
        {"--size", "x960"},
        {"--size", "540X960"},
        {"--size", "540x960x2"},
        {"--size", "-540x960"},
        {"--size", "+540x960"},
        {"--size", "540x 960"},
        {"--size", "63x960"},
        {"--size", "540x8193"},
        {"--size", "99999999999x960"},
        // Given twice, even with the same value.
        {"--headless", "--frames", "5", "--frames", "6"},
        {"--seconds", "1", "--seconds", "1"},
        {"--headless", "--headless"},
        {"--help", "-h"},
        {"--data-dir", "a", "--data-dir", "b"},
        {"save", "dump", "--data-dir", "a", "--data-dir", "a"},
        {"--report", "a.json", "--report", "b.json"},
        {"--speed", "10"},
        {"--headless", "--speed", "0"},
        {"--headless", "--speed", "-2"},
        {"--headless", "--speed", "fast"},
    };
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.error.empty()) << args[0] << " " << args.back();
        // A line break anywhere in the message fails, even one at its very end.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}
