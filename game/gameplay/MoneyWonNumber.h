#pragma once
// The floating money number shown where a shot paid, and the payment itself.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"

namespace Nimbo::MoneyWonNumber {

// Who fired the shot that paid.
enum class Payer { Turret, Power };

// After each payment: who earned it and what the balance gained.
inline engine::Event<Payer, std::uint64_t> onPaid;

// Shows the registry's floating number with the amount at the position and
// adds the amount, truncated to a whole number, to "Soft".
void Pay(Payer payer, float amount, const glm::vec3& position);

} // namespace Nimbo::MoneyWonNumber
