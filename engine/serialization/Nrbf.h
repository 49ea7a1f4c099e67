#pragma once
// Nrbf: the two shapes of the .NET binary object stream (MS-NRBF) the game keeps
// files in, written byte-exactly and read back by a strict, bounded reader.
//
// Shape 1, a string root: header, one BinaryObjectString, MessageEnd (the save).
// Shape 2, a class root: header, one BinaryLibrary, one ClassWithMembersAndTypes
// whose members are Boolean, Int32, Single or String (strings as inline
// BinaryObjectString records), MessageEnd (the sound settings).
//
// The reader accepts exactly these shapes and nothing else: it never loads a type
// by name, never recurses, never reserves memory from a length claimed in the
// stream, caps strings at 16 MiB, requires valid UTF-8 and rejects any byte after
// MessageEnd. Every failure is a Result carrying a readable reason.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::nrbf {

inline constexpr std::size_t kMaxStringBytes = std::size_t{16} << 20;

// A value or the reason it could not be read.
template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}, true); }
    static Result Fail(std::string error) { return Result(T{}, std::move(error), false); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const T& value() const& { return m_value; }
    T& value() & { return m_value; }
    T&& value() && { return std::move(m_value); }
    const std::string& error() const { return m_error; }

private:
    Result(T value, std::string error, bool ok) : m_value(std::move(value)), m_error(std::move(error)), m_ok(ok) {}
    T m_value;
    std::string m_error;
    bool m_ok;
};

// Shape 1.
std::vector<std::uint8_t> WriteStringRoot(std::string_view text);
Result<std::string> ReadStringRoot(std::span<const std::uint8_t> bytes);

// Shape 2. The variant's alternatives are the member types the stream declares:
// Boolean, Int32, Single, String.
using MemberValue = std::variant<bool, std::int32_t, float, std::string>;

struct Member {
    std::string name;
    MemberValue value;
};

struct ClassRecord {
    std::string libraryName = "Shardfall";
    std::string className;
    std::vector<Member> members; // in stream order

    void Add(std::string name, MemberValue value) { members.push_back({std::move(name), std::move(value)}); }
    const Member* Find(std::string_view name) const;
    // The member's value when it exists and has type T, else null.
    template <class T>
    const T* Get(std::string_view name) const
    {
        const Member* m = Find(name);
        return m ? std::get_if<T>(&m->value) : nullptr;
    }
};

std::vector<std::uint8_t> WriteClassRoot(const ClassRecord& record);
// Member names must be unique and non-empty; the class name is returned as read,
// the caller checks it is the one it expects.
Result<ClassRecord> ReadClassRoot(std::span<const std::uint8_t> bytes);

} // namespace engine::nrbf
