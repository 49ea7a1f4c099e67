/*
 * Pays for a power's blast by planet and fragment count, then lets the base class finish the
 * explosion without its turret payment.
 */
#include "game/gameplay/SpecialProjectile.h"

#include "engine/core/Node.h"
#include "game/session/Session.h"
#include "game/gameplay/MoneyWonNumber.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

// Planet index 2 with 7 fragments pays 3 x 10 x 7 = 210.
float SpecialProjectile::Payout(int planetIndex, int fragments)
{
    return static_cast<float>(planetIndex + 1) * 10.f * static_cast<float>(fragments);
}

void SpecialProjectile::ResolveExplosion(std::vector<engine::physics::Rigidbody*>& _rbs, int _nbrColliderHit, bool)
{
    MoneyWonNumber::Pay(MoneyWonNumber::Payer::Power, Payout(Session::datas().CurrentPlanetIndex(), _nbrColliderHit),
        node()->position());
    // Must come after the payment, because the base gives the node back.
    Projectile::ResolveExplosion(_rbs, _nbrColliderHit, false);
}

} // namespace Nimbo
