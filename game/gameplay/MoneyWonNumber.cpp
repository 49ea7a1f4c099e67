/*
 * Shows a floating amount and credits it to the balance, then tells listeners what the balance
 * really gained. Without a session it does nothing.
 */
#include "game/gameplay/MoneyWonNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/sdk/FloatingNumbers.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/GameAssets.h"
#include "game/save/GameDatas.h"

namespace Nimbo::MoneyWonNumber {

void Pay(Payer payer, float amount, const glm::vec3& position)
{
    if (!Session::isInitialized()) return;
    // Bonuses multiply into floats far past any balance: the pay saturates, NaN pays nothing.
    const float whole = amount > 0.f ? std::trunc(amount) : 0.f;
    // The float limit rounds to 2^64, the first value the cast cannot hold. An amount of 12.9 pays
    // 12, though the label is made from 12.9.
    const std::uint64_t paid = whole >= 1.8446744e19f ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(whole);
    engine::sdk::FloatingNumber::Spawn(Session::assets().moneyWonNumber, position,
                                       "+" + MathHelper::ConvertToEngineeringNotation(amount, 3, 3));
    const std::uint64_t before = Session::datas().GetCurrencyValue("Soft");
    Session::AddCurrency("Soft", paid);
    const std::uint64_t gained = Session::datas().GetCurrencyValue("Soft") - before;
    // Measured on the balance, so a pay below 1 raises no event.
    if (gained > 0) onPaid.Invoke(payer, gained);
}

} // namespace Nimbo::MoneyWonNumber
