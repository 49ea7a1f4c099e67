#pragma once
// The unqualified class name of a type, for messages ("MainSceneUIManager").

#include <string>
#include <typeindex>

namespace Nimbo::UI {

std::string TypeName(std::type_index type);

} // namespace Nimbo::UI
