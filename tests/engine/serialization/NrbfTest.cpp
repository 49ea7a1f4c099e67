/*
 * Pins down the reader and writer for a small part of the .NET binary serialization format:
 * streams whose root is either one string or one flat class of primitive and string members.
 * Expected bytes are written out in hex to fix the layout, round trips check that reader and
 * writer agree, and damaged streams check that the reader refuses them with a message naming the
 * cause. Multi-byte integers in the hex are little-endian, so 01000000 is 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Nrbf.h"

namespace nrbf = engine::nrbf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Spaces are dropped first, so they can group the digits freely, even across joined literals. The
// rest is read in pairs: "01 4C" gives the bytes 0x01 and 0x4C. A digit left without a partner is
// ignored, and a non-hex character at the start of a pair makes std::stoi throw.
Bytes FromHex(std::string_view hex)
{
    Bytes out;
    std::string digits;
    for (char c : hex)
        if (c != ' ') digits.push_back(c);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Covers the bool, string, float and 32-bit integer member types. The accented string has more
// bytes than characters, so a length counted in characters would break its round trip. The library
// name keeps its default.
nrbf::ClassRecord SampleClass()
{
    nrbf::ClassRecord record;
    record.className = "Nimbo.SoundManagerSettings";
    record.Add("OverrideMixerSettings", true);
    record.Add("MasterVolumeParameter", std::string("MasterVolume"));
    record.Add("MasterVolume", 0.5f);
    record.Add("Count", std::int32_t{-7});
    record.Add("MusicVolumeParameter", std::string("Musique \xC3\xA9t\xC3\xA9"));
    return record;
}

} // namespace

TEST(SerializationNrbf, StringRootIsByteExact)
{
    // The first row is the header: record type 0, root id 1, header id -1, version 1.0. Next comes
    // string record 6 with object id 1, the length 3 and the text, and 0B ends the message.
    const Bytes expected = FromHex("00 01000000 FFFFFFFF 01000000 00000000"
                                   "06 01000000 03 616263"
                                   "0B");
    EXPECT_EQ(nrbf::WriteStringRoot("abc"), expected);
}

TEST(SerializationNrbf, LengthPrefixUsesSevenBitGroups)
{
    const Bytes bytes = nrbf::WriteStringRoot(std::string(200, 'x'));
    // 17 header bytes, 5 for record type and object id, 2 for the length, the text and the end
    // marker. The length therefore starts at index 22.
    ASSERT_EQ(bytes.size(), 17u + 5u + 2u + 200u + 1u);
    // Seven bits go into each byte, lowest first, with the high bit set while more follow. 200 is
    // 1 * 128 + 72, so the bytes are 72 + 0x80 = 0xC8 and then 1.
    EXPECT_EQ(bytes[22], 0xC8);
    EXPECT_EQ(bytes[23], 0x01);
    EXPECT_EQ(bytes[24], 'x');

    const Bytes big = nrbf::WriteStringRoot(std::string(20000, 'y')); // 20000 = 0x4E20
    // 20000 splits into the groups 0x20, 0x1C and 1, lowest first; the first two carry the
    // continuation bit and become 0xA0 and 0x9C.
    EXPECT_EQ(big[22], 0xA0);
    EXPECT_EQ(big[23], 0x9C);
    EXPECT_EQ(big[24], 0x01);
}

TEST(SerializationNrbf, StringRootRoundTrips)
{
    // The empty text has a zero length, 300 bytes need a two-byte length, and the last text mixes
    // three-byte and four-byte UTF-8 sequences.
    for (const std::string& text : {std::string(), std::string("{\"a\":1}"), std::string(300, 'q'),
             std::string("\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x80")}) {
        auto read = nrbf::ReadStringRoot(nrbf::WriteStringRoot(text));
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value(), text);
    }
}

TEST(SerializationNrbf, EveryTruncationIsAnError)
{
    const Bytes full = nrbf::WriteStringRoot("hello");
    // Starts at the empty prefix and stops one byte short of the full stream, so even a missing
    // end marker must be reported as truncation.
    for (std::size_t n = 0; n < full.size(); ++n) {
        auto read = nrbf::ReadStringRoot(std::span(full.data(), n));
        EXPECT_FALSE(read) << "prefix of " << n << " bytes";
        EXPECT_NE(read.error().find("truncated"), std::string::npos) << read.error();
    }
}

TEST(SerializationNrbf, StringReaderRejectsOtherShapes)
{
    const std::string header = "00 01000000 FFFFFFFF 01000000 00000000";
    struct Case {
        const char* what;
        std::string hex;
        const char* reason;
    };
    // Each case breaks one rule of an otherwise plausible stream, and the reason must appear in
    // the error, so a rejection for some other cause fails the test. In the length cases, 80 00
    // spells zero in two bytes where one would do, 81 repeated five times still asks for a sixth
    // byte, and 7F promises 127 bytes when two are left.
    const Case cases[] = {
        {"wrong record type first", "01" + header.substr(2) + "06 01000000 00 0B", "SerializedStreamHeader"},
        {"header id not -1", "00 01000000 00000000 01000000 00000000 06 01000000 00 0B", "header id"},
        {"major version 2", "00 01000000 FFFFFFFF 02000000 00000000 06 01000000 00 0B", "major version"},
        {"root is a class", header + "0C 02000000 00 0B", "root must be a string"},
        {"object id differs from root", header + "06 02000000 00 0B", "object id"},
        {"bytes after MessageEnd", header + "06 01000000 00 0B 00", "after MessageEnd"},
        {"no MessageEnd", header + "06 01000000 00 06", "MessageEnd"},
        {"overlong UTF-8", header + "06 01000000 02 C080 0B", "UTF-8"},
        {"UTF-16 surrogate", header + "06 01000000 03 EDA080 0B", "UTF-8"},
        {"stray continuation byte", header + "06 01000000 01 80 0B", "UTF-8"},
        {"length not shortest", header + "06 01000000 8000 0B", "shortest"},
        {"length of six bytes", header + "06 01000000 8181818181 01 0B", "longer than 5"},
        {"length over 16 MiB", header + "06 01000000 8180808008 0B", "16 MiB"},
        {"length past the end", header + "06 01000000 7F 61 0B", "truncated"},
    };
    for (const auto& c : cases) {
        auto read = nrbf::ReadStringRoot(FromHex(c.hex));
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.what << ": " << read.error();
    }
}

TEST(SerializationNrbf, ClassRootLayout)
{
    nrbf::ClassRecord record;
    record.libraryName = "L";
    record.className = "C";
    record.Add("b", true);
    record.Add("s", std::string("x"));
    record.Add("f", 1.0f);
    // Ids are handed out in a fixed order: the class is 1, its library 2, and string values start
    // at 3. Names, types and values are stored in separate runs, each in member order. A string
    // member has no entry in the primitive type list, which is why three members give just two
    // codes there.
    const Bytes expected = FromHex("00 01000000 FFFFFFFF 01000000 00000000"
                                   "0C 02000000 01 4C"                   // BinaryLibrary id 2 "L"
                                   "05 01000000 01 43 03000000"          // class id 1 "C", 3 members
                                   "01 62 01 73 01 66"                   // names
                                   "00 01 00"                            // Primitive, String, Primitive
                                   "01 0B"                               // Boolean, Single
                                   "02000000"                            // library id
                                   "01"                                  // true
                                   "06 03000000 01 78"                   // "x" as object 3
                                   "0000803F"                            // 1.0f
                                   "0B");
    EXPECT_EQ(nrbf::WriteClassRoot(record), expected);
}

TEST(SerializationNrbf, ClassRootRoundTripsInOrder)
{
    const nrbf::ClassRecord record = SampleClass();
    auto read = nrbf::ReadClassRoot(nrbf::WriteClassRoot(record));
    ASSERT_TRUE(read) << read.error();
    const auto& got = read.value();
    EXPECT_EQ(got.className, "Nimbo.SoundManagerSettings");
    EXPECT_EQ(got.libraryName, record.libraryName);
    ASSERT_EQ(got.members.size(), record.members.size());
    for (std::size_t i = 0; i < got.members.size(); ++i) {
        EXPECT_EQ(got.members[i].name, record.members[i].name);
        EXPECT_EQ(got.members[i].value, record.members[i].value);
    }
    ASSERT_NE(got.Get<float>("MasterVolume"), nullptr);
    EXPECT_EQ(*got.Get<float>("MasterVolume"), 0.5f);
    // A member of another type and a missing member both give null, so callers can't tell the two
    // apart from Get.
    EXPECT_EQ(got.Get<bool>("MasterVolume"), nullptr);
    EXPECT_EQ(got.Get<bool>("Missing"), nullptr);
}

TEST(SerializationNrbf, ClassReaderRejectsDamage)
{
    const Bytes good = nrbf::WriteClassRoot(SampleClass());
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(nrbf::ReadClassRoot(std::span(good.data(), n))) << "prefix of " << n << " bytes";

    const std::string head = "00 01000000 FFFFFFFF 01000000 00000000 0C 02000000 01 4C";
    struct Case {
        const char* what;
        std::string hex;
        const char* reason;
    };
    // Here the reader must also keep the class consistent: unique member names, the library id
    // declared earlier, and object ids used once. The huge count is 0x7FFFFFFF with a single name
    // behind it; it has to end as a truncation error.
    const Case cases[] = {
        {"repeated member", head + "05 01000000 01 43 02000000 01 61 01 61 00 00 01 01 02000000 01 01 0B", "repeated"},
        {"object member", head + "05 01000000 01 43 01000000 01 61 02 02000000 0B", "binary type"},
        {"double member", head + "05 01000000 01 43 01000000 01 61 00 06 02000000 0000000000000000 0B",
            "primitive type"},
        {"boolean of 2", head + "05 01000000 01 43 01000000 01 61 00 01 02000000 02 0B", "boolean"},
        {"wrong library", head + "05 01000000 01 43 01000000 01 61 00 01 05000000 01 0B", "library id"},
        {"string id reused", head + "05 01000000 01 43 01000000 01 61 01 02000000 06 01000000 00 0B", "not unique"},
        {"null string", head + "05 01000000 01 43 01000000 01 61 01 02000000 0A 0B", "BinaryObjectString"},
        {"negative count", head + "05 01000000 01 43 FFFFFFFF 0B", "negative"},
        {"huge count", head + "05 01000000 01 43 FFFFFF7F 01 61 0B", "truncated"},
        {"string root", "00 01000000 FFFFFFFF 01000000 00000000 06 01000000 00 0B", "BinaryLibrary"},
    };
    for (const auto& c : cases) {
        auto read = nrbf::ReadClassRoot(FromHex(c.hex));
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.what << ": " << read.error();
    }
    // An intact class stream is still refused by the string reader, as the root kind must match
    // the call.
    EXPECT_FALSE(nrbf::ReadStringRoot(good));
}
