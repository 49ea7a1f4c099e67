/*
 * Builds readable text for error messages and node names: a type's demangled name without its
 * namespaces, and a stored key cut to a bounded length.
 */
#include "game/common/SerializableDictionary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Nimbo::detail {

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates the text with malloc, so it is released with free. When demangling
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces and enclosing classes, not template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // "A::B<C::D>" gives "B<C::D>": only a "::" at depth 0 moves the start.
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string KeyForMessage(const std::string& key)
{
    constexpr std::size_t kShown = 64;
    return key.size() <= kShown ? key : key.substr(0, kShown) + "...";
}

} // namespace Nimbo::detail
