/*
 * Demangles a type's name and keeps what follows the last "::", so Nimbo::UI::Hover gives Hover.
 */
#include "game/ui/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Nimbo::UI {

std::string TypeName(std::type_index type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // Falls back to the raw name if demangling fails.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Nimbo::UI
