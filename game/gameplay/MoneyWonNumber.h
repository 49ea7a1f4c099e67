#pragma once
// The floating money number shown where a shot paid, and the payment itself.

#include <glm/vec3.hpp>

namespace Nimbo::MoneyWonNumber {

// Shows the registry's floating number with the amount at the position and
// adds the amount, truncated to a whole number, to "Soft".
void Pay(float amount, const glm::vec3& position);

} // namespace Nimbo::MoneyWonNumber
