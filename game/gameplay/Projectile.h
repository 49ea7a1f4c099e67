#pragma once
// A shot: flies to a fragment (its turret steers it), damages or knocks off
// the fragments around its impact, pays money and reports how many fragments
// it knocked off.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine::physics {
class Rigidbody;
}

namespace Nimbo {

class Planet;
class PlanetPart;

class Projectile : public engine::Component {
public:
    // Fragments counted as knocked off by one impact.
    static inline engine::Event<int> onProjectileImpact;
    static constexpr float kNearestFirstRadius = 2.f;

    // Authored
    engine::Template m_impactParticles;

    bool m_useScreenShake = false;
    bool m_useHaptic = false;
    int m_level = 1;
    engine::Weak<PlanetPart> planetPartTarget;
    // The planet shot at, whose centre the outward pushes start from.
    engine::Weak<Planet> planet;

    // An impact is built ahead for every shot of its pool: a shot built at
    // load has its impact ready when it lands.
    void Awake() override;
    void OnReuse() override;
    virtual void Init(int _level, bool _useScreenShakeOnImpact, bool _useHapticOnImpact);
    virtual void Explode(bool _useImpactRadius, float _impactRadius, int _amountOfFragsToRemove);
    virtual void ResolveExplosion(std::vector<engine::physics::Rigidbody*>& _rbs, int _nbrColliderHit,
                                  bool _shouldGiveSoft);
    virtual void PlayImpactFX();
};

} // namespace Nimbo
