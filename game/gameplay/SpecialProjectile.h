#pragma once
// A power's projectile: knocks off every fragment within its blast radius,
// whatever their life, and pays by planet and fragment count.

#include "game/gameplay/Projectile.h"

namespace Nimbo {

class SpecialProjectile final : public Projectile {
public:
    // Authored per template.
    float specialImpactRadius = 1.f;

    void ResolveExplosion(std::vector<engine::physics::Rigidbody*>& _rbs, int _nbrColliderHit,
                          bool _shouldGiveSoft) override;

    // (planet index + 1) x 10 x fragments, in single precision.
    static float Payout(int planetIndex, int fragments);
};

} // namespace Nimbo
