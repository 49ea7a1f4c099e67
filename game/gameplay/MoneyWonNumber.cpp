#include "game/gameplay/MoneyWonNumber.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

#include "engine/sdk/FloatingNumbers.h"
#include "game/session/Session.h"
#include "game/common/MathHelper.h"
#include "game/config/GameAssets.h"
#include "game/save/GameDatas.h"

namespace Nimbo::MoneyWonNumber {

void Pay(Payer payer, float amount, const glm::vec3& position)
{
    if (!Session::isInitialized()) return;
    const float whole = std::trunc(std::max(amount, 0.f));
    engine::sdk::FloatingNumber::Spawn(Session::assets().moneyWonNumber, position,
                                       "+" + MathHelper::ConvertToEngineeringNotation(amount, 3, 3));
    const std::uint64_t before = Session::datas().GetCurrencyValue("Soft");
    Session::AddCurrency("Soft", static_cast<std::uint64_t>(whole));
    const std::uint64_t gained = Session::datas().GetCurrencyValue("Soft") - before;
    if (gained > 0) onPaid.Invoke(payer, gained);
}

} // namespace Nimbo::MoneyWonNumber
