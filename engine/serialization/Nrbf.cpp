/*
 * Writes and reads two shapes of the .NET binary serialization stream: a root that is one string,
 * and a root that is one class with bool, int32, float and string members. Writer appends
 * little-endian values to a byte vector. Reader walks a span, keeps the first error with its byte
 * offset, and yields nothing more after a failure. The Read functions expect the records in the
 * order the Write functions emit them, with nothing after MessageEnd, and turn a stored error into
 * a failed Result.
 */
#include "engine/serialization/Nrbf.h"

#include "engine/serialization/BitCast.h"
#include "engine/serialization/Utf8.h"

#include <cstring>
#include <optional>
#include <set>

namespace engine::nrbf {
namespace {

enum RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

// ReadClassRoot refuses type codes other than these, so a new member type needs a code here and a
// branch in both the writer and the reader.
enum BinaryType : std::uint8_t { BinaryTypePrimitive = 0, BinaryTypeString = 1 };
enum PrimitiveType : std::uint8_t { PrimitiveBoolean = 1, PrimitiveInt32 = 8, PrimitiveSingle = 11 };

// These ids are the writer's choice; the reader accepts other numbers and checks only that they
// agree within the stream.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// ---- writing ----

class Writer {
public:
    void Byte(std::uint8_t b) { m_out.push_back(b); }
    void Int32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // The float travels as its raw bits, with no rounding: 1.0f is 0x3F800000 and goes out as 00
    // 00 80 3F.
    void Single(float v) { Int32(static_cast<std::int32_t>(BitCast<std::uint32_t>(v))); }
    // The byte length goes first, seven bits at a time from the lowest, with the high bit set on
    // every byte but the last. A length of 300 gives AC 02: the low seven bits are 0x2C, marked as
    // 0xAC, and 300 >> 7 is 2.
    void String(std::string_view s)
    {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<std::uint8_t>(n));
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    // Root id, header id -1, then version 1.0; Reader::Header checks the fields in this order.
    void Header()
    {
        Byte(SerializedStreamHeader);
        Int32(kRootId);
        Int32(-1);
        Int32(1);
        Int32(0);
    }
    void ObjectString(std::int32_t id, std::string_view s)
    {
        Byte(BinaryObjectString);
        Int32(id);
        String(s);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

// ---- reading ----

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t offset() const { return m_pos; }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

    void Fail(const std::string& why)
    {
        // Later failures only follow from the first, so they are ignored. The offset is the
        // current position, which is why callers set m_pos back to the start of a bad field before
        // failing.
        if (m_error.empty()) m_error = why + " at byte " + std::to_string(m_pos);
    }

    std::optional<std::uint8_t> Byte()
    {
        if (failed()) return std::nullopt;
        if (m_pos >= m_bytes.size()) {
            Fail("stream truncated");
            return std::nullopt;
        }
        return m_bytes[m_pos++];
    }

    std::optional<std::int32_t> Int32()
    {
        if (failed()) return std::nullopt;
        // m_pos never passes the end, so the subtraction cannot wrap.
        if (m_bytes.size() - m_pos < 4) {
            Fail("stream truncated");
            return std::nullopt;
        }
        std::uint32_t u = 0;
        // Each byte is widened to unsigned first, so a top byte of 0x80 or more does not shift
        // into the sign of an int. FF FF FF FF comes out as -1.
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{m_bytes[m_pos + i]} << (8 * i);
        m_pos += 4;
        return static_cast<std::int32_t>(u);
    }

    bool Expect(std::uint8_t recordType, const char* name)
    {
        const std::size_t at = m_pos;
        auto b = Byte();
        if (!b) return false;
        if (*b != recordType) {
            // Byte has already stepped past the record type, so the position goes back for the
            // message to name the byte that was wrong.
            m_pos = at;
            Fail(std::string("expected record ") + name + " (type " + std::to_string(recordType) +
                ") but found type " + std::to_string(*b));
            return false;
        }
        return true;
    }

    bool ExpectInt32(std::int32_t expected, const char* what)
    {
        const std::size_t at = m_pos;
        auto v = Int32();
        if (!v) return false;
        if (*v != expected) {
            m_pos = at;
            Fail(std::string(what) + " is " + std::to_string(*v) + ", expected " + std::to_string(expected));
            return false;
        }
        return true;
    }

    // LengthPrefixedString: 7-bit length in at most 5 bytes, shortest form.
    std::optional<std::string> String()
    {
        const std::size_t at = m_pos;
        std::uint64_t length = 0;
        for (int i = 0;; ++i) {
            auto b = Byte();
            if (!b) return std::nullopt;
            length |= std::uint64_t{*b & 0x7Fu} << (7 * i);
            if ((*b & 0x80) == 0) {
                // A last group of zero adds nothing to the length, so 85 00 would be a second
                // spelling of 05. A lone 00 is the empty string and passes.
                if (i > 0 && *b == 0) {
                    m_pos = at;
                    Fail("string length is not in its shortest form");
                    return std::nullopt;
                }
                break;
            }
            // Five groups carry up to 35 bits, hence the 64-bit accumulator. A fifth byte that
            // still asks for another is refused before a sixth is read.
            if (i == 4) {
                m_pos = at;
                Fail("string length prefix longer than 5 bytes");
                return std::nullopt;
            }
        }
        // The limit and the remaining bytes are both checked before the copy, so a huge length
        // prefix causes no allocation.
        if (length > kMaxStringBytes) {
            m_pos = at;
            Fail("string of " + std::to_string(length) + " bytes exceeds the 16 MiB limit");
            return std::nullopt;
        }
        if (m_bytes.size() - m_pos < length) {
            Fail("stream truncated inside a string of " + std::to_string(length) + " bytes");
            return std::nullopt;
        }
        std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(length));
        if (!IsValidUtf8(s)) {
            Fail("string is not valid UTF-8");
            return std::nullopt;
        }
        m_pos += static_cast<std::size_t>(length);
        return s;
    }

    // Returns the root id.
    std::optional<std::int32_t> Header()
    {
        if (!Expect(SerializedStreamHeader, "SerializedStreamHeader")) return std::nullopt;
        auto root = Int32();
        // A root id that could not be read needs no test of its own: the error sticks, so the
        // first ExpectInt32 returns false.
        if (!ExpectInt32(-1, "header id") || !ExpectInt32(1, "major version") || !ExpectInt32(0, "minor version"))
            return std::nullopt;
        return root;
    }

    bool End()
    {
        if (!Expect(MessageEnd, "MessageEnd")) return false;
        if (!AtEnd()) {
            Fail(std::to_string(m_bytes.size() - m_pos) + " unexpected bytes after MessageEnd");
            return false;
        }
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
};

template <class T>
Result<T> Failed(const Reader& r)
{
    return Result<T>::Fail("invalid binary stream: " + r.error());
}

// The stream gives all names, then all binary types, then the primitive types, so a member is
// collected here until its value can be read.
struct PendingMember {
    std::string name;
    std::uint8_t binaryType = 0;
    std::uint8_t primitiveType = 0;
};

} // namespace

std::vector<std::uint8_t> WriteStringRoot(std::string_view text)
{
    Writer w;
    w.Header();
    w.ObjectString(kRootId, text);
    w.Byte(MessageEnd);
    return w.Take();
}

Result<std::string> ReadStringRoot(std::span<const std::uint8_t> bytes)
{
    Reader r(bytes);
    auto root = r.Header();
    if (!root) return Failed<std::string>(r);
    if (!r.Expect(BinaryObjectString, "BinaryObjectString (the root must be a string)"))
        return Failed<std::string>(r);
    // The string must carry the id that the header named as root, whatever that number is.
    if (!r.ExpectInt32(*root, "object id of the root string")) return Failed<std::string>(r);
    auto text = r.String();
    if (!text || !r.End()) return Failed<std::string>(r);
    return Result<std::string>::Ok(std::move(*text));
}

// Returns the first match in member order, or null. The pointer refers into members, so it lasts
// only until that vector changes or is destroyed.
const Member* ClassRecord::Find(std::string_view name) const
{
    for (const auto& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

// Emits the library, then the class description (names, binary types, primitive types, library
// id), then the values. The values carry no tags of their own, so the three runs and the values
// must follow the same member order.
std::vector<std::uint8_t> WriteClassRoot(const ClassRecord& record)
{
    Writer w;
    w.Header();
    w.Byte(BinaryLibrary);
    w.Int32(kLibraryId);
    w.String(record.libraryName);

    w.Byte(ClassWithMembersAndTypes);
    w.Int32(kRootId);
    w.String(record.className);
    w.Int32(static_cast<std::int32_t>(record.members.size()));
    for (const auto& m : record.members) w.String(m.name);
    for (const auto& m : record.members)
        w.Byte(std::holds_alternative<std::string>(m.value) ? BinaryTypeString : BinaryTypePrimitive);
    // A string member adds no byte to this run, and the reader skips it in the same way.
    for (const auto& m : record.members) {
        if (std::holds_alternative<bool>(m.value)) w.Byte(PrimitiveBoolean);
        else if (std::holds_alternative<std::int32_t>(m.value)) w.Byte(PrimitiveInt32);
        else if (std::holds_alternative<float>(m.value)) w.Byte(PrimitiveSingle);
    }
    w.Int32(kLibraryId);

    // The root is 1 and the library 2, so string values are numbered from 3. For an int, a string,
    // a bool and a string, the strings get 3 and 4 and the others use no id.
    std::int32_t nextId = kLibraryId + 1;
    for (const auto& m : record.members) {
        if (const auto* b = std::get_if<bool>(&m.value)) w.Byte(*b ? 1 : 0);
        else if (const auto* i = std::get_if<std::int32_t>(&m.value)) w.Int32(*i);
        else if (const auto* f = std::get_if<float>(&m.value)) w.Single(*f);
        else w.ObjectString(nextId++, std::get<std::string>(m.value));
    }
    w.Byte(MessageEnd);
    return w.Take();
}

Result<ClassRecord> ReadClassRoot(std::span<const std::uint8_t> bytes)
{
    Reader r(bytes);
    ClassRecord record;
    auto root = r.Header();
    if (!root || !r.Expect(BinaryLibrary, "BinaryLibrary")) return Failed<ClassRecord>(r);
    auto libraryId = r.Int32();
    auto libraryName = r.String();
    // Testing the name covers the id as well: if Int32 failed, String fails too, so libraryId
    // holds a value past this point.
    if (!libraryName) return Failed<ClassRecord>(r);
    if (*libraryId == *root) {
        r.Fail("library id equals the root id");
        return Failed<ClassRecord>(r);
    }
    record.libraryName = std::move(*libraryName);

    if (!r.Expect(ClassWithMembersAndTypes, "ClassWithMembersAndTypes (the root must be a class)") ||
        !r.ExpectInt32(*root, "object id of the root class"))
        return Failed<ClassRecord>(r);
    auto className = r.String();
    if (!className) return Failed<ClassRecord>(r);
    if (className->empty()) {
        r.Fail("class name is empty");
        return Failed<ClassRecord>(r);
    }
    record.className = std::move(*className);

    auto count = r.Int32();
    if (!count) return Failed<ClassRecord>(r);
    if (*count < 0) {
        r.Fail("negative member count");
        return Failed<ClassRecord>(r);
    }
    // Every member costs stream bytes, so the loops below are bounded by the input.
    std::vector<PendingMember> pending;
    std::set<std::string, std::less<>> seen;
    for (std::int32_t i = 0; i < *count; ++i) {
        auto name = r.String();
        if (!name) return Failed<ClassRecord>(r);
        // The set takes a copy, because the name is still needed for the message and is then moved
        // into pending.
        if (name->empty() || !seen.insert(*name).second) {
            r.Fail("member name \"" + *name + "\" is empty or repeated");
            return Failed<ClassRecord>(r);
        }
        pending.push_back({std::move(*name), 0, 0});
    }
    for (auto& m : pending) {
        auto type = r.Byte();
        if (!type) return Failed<ClassRecord>(r);
        if (*type != BinaryTypePrimitive && *type != BinaryTypeString) {
            r.Fail("member \"" + m.name + "\" has unsupported binary type " + std::to_string(*type));
            return Failed<ClassRecord>(r);
        }
        m.binaryType = *type;
    }
    for (auto& m : pending) {
        if (m.binaryType != BinaryTypePrimitive) continue;
        auto type = r.Byte();
        if (!type) return Failed<ClassRecord>(r);
        if (*type != PrimitiveBoolean && *type != PrimitiveInt32 && *type != PrimitiveSingle) {
            r.Fail("member \"" + m.name + "\" has unsupported primitive type " + std::to_string(*type));
            return Failed<ClassRecord>(r);
        }
        m.primitiveType = *type;
    }
    // Ties the class to the library record read earlier, using the id the stream itself gave.
    if (!r.ExpectInt32(*libraryId, "library id of the class")) return Failed<ClassRecord>(r);

    // Seeded with the root and library ids, so a string object can reuse neither of them nor the
    // id of an earlier string.
    std::set<std::int32_t> ids{*root, *libraryId};
    for (auto& m : pending) {
        MemberValue value;
        if (m.binaryType == BinaryTypeString) {
            if (!r.Expect(BinaryObjectString, "BinaryObjectString")) return Failed<ClassRecord>(r);
            auto id = r.Int32();
            auto text = r.String();
            if (!text) return Failed<ClassRecord>(r);
            if (*id <= 0 || !ids.insert(*id).second) {
                r.Fail("string object id " + std::to_string(*id) + " is not positive or not unique");
                return Failed<ClassRecord>(r);
            }
            value = std::move(*text);
        } else if (m.primitiveType == PrimitiveBoolean) {
            auto b = r.Byte();
            if (!b) return Failed<ClassRecord>(r);
            // Only 0 and 1 are accepted, so a value such as 2 is an error instead of being read as
            // true.
            if (*b > 1) {
                r.Fail("boolean member \"" + m.name + "\" holds " + std::to_string(*b));
                return Failed<ClassRecord>(r);
            }
            value = *b == 1;
        } else {
            auto v = r.Int32();
            if (!v) return Failed<ClassRecord>(r);
            // Both types take four bytes, so one read serves them: an int32 is used as it is, and
            // a float is rebuilt from the same bits, undoing Writer::Single.
            if (m.primitiveType == PrimitiveInt32) value = *v;
            else value = BitCast<float>(static_cast<std::uint32_t>(*v));
        }
        // The name is moved only here, after the last error message that may quote it.
        record.members.push_back({std::move(m.name), std::move(value)});
    }
    // A record that parsed in full is still rejected when MessageEnd is absent or bytes follow it.
    if (!r.End()) return Failed<ClassRecord>(r);
    return Result<ClassRecord>::Ok(std::move(record));
}

} // namespace engine::nrbf
