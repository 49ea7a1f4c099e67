/*
 * Checks that RepairUtf8 turns damaged text into valid UTF-8 while leaving well-formed sequences
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/Utf8.h"

TEST(SerializationUtf8, RepairReplacesEachBadByteAndKeepsTheRest)
{
    // UTF-8 form of U+FFFD, the replacement character. One goes in per bad byte, not per broken
    // sequence, so a three-byte surrogate becomes three of them and the text grows from 3 to 9
    // bytes.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string repaired;
    };
    const Case cases[] = {
        {"", ""},
        {"plain \xC3\xA9 \xF0\x9F\x98\x80", "plain \xC3\xA9 \xF0\x9F\x98\x80"},
        {"\xFF", fffd},
        {"a\x80z", "a" + fffd + "z"},
        {"\xE2\x82", fffd + fffd},            // cut short
        {"\xC0\xAF", fffd + fffd},            // overlong
        {"\xED\xB2\x80", fffd + fffd + fffd}, // surrogate
        {"\xE2\x82\xAC\xE2", "\xE2\x82\xAC" + fffd},
    };
    for (const auto& c : cases) {
        const std::string repaired = engine::RepairUtf8(c.text);
        EXPECT_EQ(repaired, c.repaired) << c.text;
        EXPECT_TRUE(engine::IsValidUtf8(repaired));
    }
}
