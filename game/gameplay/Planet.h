#pragma once
// A planet: a spinning ball of fragments. Turrets and powers knock fragments
// off; once the HUD's destruction measure is full, PlayPlanetDestroyedCR
// bursts it, reveals the object at its centre and grows the next planet.

#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace engine::physics {
struct PhysicsMaterial;
}

namespace Nimbo {

class AutoRotate;
class GameAssets;
class PlanetPart;

class Planet final : public engine::Component {
public:
    // The fragments of a bursting planet fly off; then its object is revealed.
    static inline engine::Event<> onPlanetBurst;
    static inline engine::Event<> onObjectRevealed;

    // Authored
    const GameAssets* assets = nullptr;
    std::vector<engine::Node*> m_fragmentsContainer;
    std::shared_ptr<engine::physics::PhysicsMaterial> m_fragmentsPhysicMaterial;
    engine::Template m_planetDestroyedParticles;
    engine::Template m_objectDiscoveredParticles;

    engine::Node* m_objectToDiscover = nullptr;
    AutoRotate* m_planetAutoRotate = nullptr;
    // The fragments still attached (despite the name).
    std::vector<PlanetPart*> m_inactiveFragments;
    int totalFragmentAmount = 0;
    bool isDestroyed = false;

    // Authoring: fills the fragment list and sets every fragment up.
    void SetupPlanetParts();

    // The planet's position plus a random point of the unit ball times half its x scale.
    glm::vec3 GetRandomPointOnPlanet() const;
    // The nearest attached fragment not yet chosen (any attached one once all
    // have been), now marked; null when none is left.
    engine::Node* GetClosestFragmentPosition(const glm::vec3& position);
    engine::Routine PlayPlanetDestroyedCR();
    // What an impact reporting this many knocked-off fragments adds to the
    // destruction measure (1 destroys the planet): n / totalFragmentAmount /
    // percentageOfDestructionRequired.
    float DestructionShareOf(int knockedOff) const;
    // True while a fragment is still attached: once none is, no shot can find
    // a target, so the planet bursts whatever its measure says.
    bool HasAttachedFragments() const;

    // The node the fragments turn with (the rotator's), or the planet's own.
    engine::Node* frameNode() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Knocked-off fragments fly out of sight within a few seconds; then they
    // are switched off so they cost nothing more.
    static constexpr float kDebrisLifetime = 3.f;
    static constexpr int kDebrisRetiredPerFrame = 150;
    // Debris never looks bigger than kDebrisGrowth times its size on screen
    // when it left the planet: flying at the camera, it shrinks as it comes,
    // and it is gone by kDebrisVanishDistance, so it never covers the screen.
    // Wherever it flies it also dwindles with age, to half its size.
    static constexpr float kDebrisGrowth = 1.15f;
    static constexpr float kDebrisFadeDistance = 16.f;
    static constexpr float kDebrisVanishDistance = 9.f;
    static constexpr float kDebrisDwindle = 0.5f; // the size left after kDebrisDwindleTime
    static constexpr float kDebrisDwindleTime = 1.5f;
    static constexpr float kDebrisScaleStep = 0.03f;
    // The share of its own size a fragment shows, `distance` from the camera
    // and `age` seconds after leaving the planet `startDistance` from it.
    static float DebrisScaleAt(float distance, float startDistance, float age);

private:
    // A planet grown again where the save has it knocked down takes off what
    // was off; a boss is always fought whole. Any other planet starts the record.
    void RestoreProgress();
    PlanetPart* NearestAttachedFragment(const glm::vec3& local, bool includeTargeted) const;
    void KnockOffEverything();
    void RetireDebris();
    void ShrinkDebris();
    // Moves the fragments knocked off since the last call to the debris.
    void CollectDetached();

    struct Debris {
        double since = 0.0;
        PlanetPart* part = nullptr;
        glm::vec3 scale{1.f};      // its own local scale
        float startDistance = 0.f; // from the camera when it left (0: not measured yet)
        float shown = 1.f;         // the share of it shown now
    };
    // Oldest first from m_debrisHead; room for every fragment is taken when
    // the planet is set up, so knocking fragments off never grows it.
    std::vector<Debris> m_debris;
    size_t m_debrisHead = 0;
    uint64_t m_seenDetachments = ~uint64_t{0};
};

} // namespace Nimbo
