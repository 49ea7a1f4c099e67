#include "game/gameplay/MoneyWonNumber.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/gfx/WorldText.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAssets.h"
#include "game/gameplay/MathHelper.h"

namespace Nimbo::MoneyWonNumber {

void Pay(float amount, const glm::vec3& position)
{
    if (!ApplicationManager::isInitialized()) return;
    const float whole = std::trunc(std::max(amount, 0.f));
    if (engine::Node* n = engine::Instantiate(ApplicationManager::assets().moneyWonNumber, nullptr, position,
                                              glm::quat(1.f, 0.f, 0.f, 0.f)))
        if (auto* text = n->GetComponentInChildren<engine::gfx::WorldText>())
            text->text = "+" + MathHelper::ConvertToEngineeringNotation(amount, 3, 3);
    ApplicationManager::AddCurrency("Soft", static_cast<std::uint64_t>(whole));
}

} // namespace Nimbo::MoneyWonNumber
