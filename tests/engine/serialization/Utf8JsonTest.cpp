/*
 * Tests the strict text checks used when loading data: IsValidUtf8 on its own, then
 * ParseJsonStrict, which also refuses bad UTF-8, repeated keys and excessive nesting. A failed
 * parse gives an empty result and puts the reason in the error string passed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/Json.h"
#include "engine/serialization/Utf8.h"

TEST(SerializationUtf8, AcceptsOnlyWellFormedText)
{
    struct Case {
        std::string text;
        bool valid;
    };
    // The valid rows cover sequences of one to four bytes. In the last row the z is not a hex
    // digit, so it ends the \x80 escape; a letter from a to f would be taken into it.
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong '/'
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xB2\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xFF", false},
        {"a\x80z", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(SerializationJson, StrictParseRejectsWhatWouldBeSilentlyLost)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"a":1,"a":2})", "repeated key"},
        {R"({"x":{"k":[1],"k":[2]}})", "repeated key"},
        {R"({"a":NaN})", "parse error"},
        {R"({"a":1,})", "parse error"},
        {"", "parse error"},
        {"{\"a\":\"\xC0\xAF\"}", "UTF-8"},
        {R"({"a":1} trailing)", "parse error"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ParseJsonStrict(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }

    std::string error;
    // Keys have to be unique within one object only: b occurs in two sibling objects and k in two
    // array elements, and both are accepted.
    auto doc = engine::ParseJsonStrict(R"({"a":{"b":1},"c":{"b":2},"l":[{"k":1},{"k":2}]})", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ((*doc)["c"]["b"], 2);
}

TEST(SerializationJson, NestingIsBounded)
{
    // Builds nothing but brackets, so nested(2) is "[[]]" and the limit itself is still allowed.
    auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    std::string error;
    EXPECT_TRUE(engine::ParseJsonStrict(nested(engine::kMaxJsonDepth), error)) << error;
    EXPECT_FALSE(engine::ParseJsonStrict(nested(engine::kMaxJsonDepth + 1), error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    // Input this deep must come back as an ordinary failure instead of using up the call stack.
    EXPECT_FALSE(engine::ParseJsonStrict(nested(100000), error));
}

// A document as large as the loaders allow, made of the smallest objects:
// every object must cost the same however many came before it.
TEST(SerializationJson, ADocumentOfMillionsOfObjectsParses)
{
    // The loop leaves room for one more ",{}" and the closing bracket below 16 MiB.
    std::string text = "[{}";
    while (text.size() + 4 < (std::size_t{16} << 20)) text += ",{}";
    text += "]";
    std::string error;
    auto doc = engine::ParseJsonStrict(text, error);
    ASSERT_TRUE(doc) << error;
    // With n objects the text has 3n + 1 characters, so adding 1 and dividing by 3 rounds down to
    // n: "[{},{}]" has 7 and gives 2.
    EXPECT_EQ(doc->size(), (text.size() + 1) / 3);

    std::string repeated = text;
    // Swaps the last "{}" before the bracket for an object with a repeated key, so the check must
    // still work after millions of objects.
    repeated.replace(repeated.size() - 3, 2, R"({"k":1,"k":2})");
    EXPECT_FALSE(engine::ParseJsonStrict(repeated, error));
    EXPECT_NE(error.find("repeated key"), std::string::npos) << error;
}
