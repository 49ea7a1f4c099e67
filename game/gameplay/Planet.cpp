/*
 * Follows a planet's fragments from attached, to flying debris, to hidden, and plays the finale
 * that leads to the next planet. SetupPlanetParts fills m_inactiveFragments, which despite its
 * name holds the fragments still attached; Awake measures them and removes those the save lists as
 * gone. Each frame Update moves newly detached ones into m_debris, then shrinks and retires that
 * list. PlayPlanetDestroyedCR knocks off the rest, reveals the object at the centre and advances
 * the planet index before asking the level for a new planet.
 */
#include "game/gameplay/Planet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/InstancePool.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/tween/NodeTweens.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/session/GameFlow.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/AutoRotate.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PlanetPart.h"
#include "game/render/ScreenShaker.h"
#include "game/render/FXManager.h"
#include "game/services/HapticPlayer.h"
#include "game/save/GameDatas.h"
#include "game/services/AnalyticsManager.h"

namespace Nimbo {

namespace {
// The % operator keeps the sign of its left side, so -1 of 5 gives -1, then 4 after adding the
// count. The count must be above zero.
int PositiveModulo(int value, int count) { return ((value % count) + count) % count; }

void PlayEffect(const engine::Template& tpl, const glm::vec3& position, const glm::quat& rotation)
{
    engine::Node* fx = engine::Spawn(tpl, nullptr, position, rotation);
    if (!fx) return;
    if (auto* ps = fx->GetComponent<engine::gfx::ParticleSystem>()) ps->Play();
}
} // namespace

// Awake and RestoreProgress work on the list built here, so it has to be filled before they run.
void Planet::SetupPlanetParts()
{
    m_inactiveFragments.clear();
    if (!m_fragmentsContainer.empty() && m_fragmentsContainer.front() && m_fragmentsContainer.front()->parent()) {
        engine::Node* rotatorNode = m_fragmentsContainer.front()->parent();
        auto* rotator = rotatorNode->GetComponent<AutoRotate>();
        if (!rotator) rotator = rotatorNode->AddComponent<AutoRotate>();
        rotator->m_rotationSpeed = glm::vec3(0.f, 10.f, 0.f);
    }
    for (engine::Node* container : m_fragmentsContainer) {
        if (!container) continue;
        for (engine::Node* child : container->children()) {
            auto* part = child->GetComponent<PlanetPart>();
            if (!part) part = child->AddComponent<PlanetPart>();
            // The save stores these indices, so they follow container and child order; reordering
            // either would make an old save hide different fragments.
            part->indexInPlanet = static_cast<std::int32_t>(m_inactiveFragments.size());
            m_inactiveFragments.push_back(part);
            part->SetupPlanetPart(assets);
        }
    }
    totalFragmentAmount = static_cast<int>(m_inactiveFragments.size()) - 1;
    // A fragment enters the debris once, so this is room enough for all of them.
    m_debris.reserve(m_inactiveFragments.size());
}

// The space fragment positions are kept in: the rotator if there is one, else the planet itself.
engine::Node* Planet::frameNode() const
{
    return m_planetAutoRotate ? m_planetAutoRotate->node() : node();
}

void Planet::Awake()
{
    if (!m_fragmentsContainer.empty() && m_fragmentsContainer.front() && m_fragmentsContainer.front()->parent())
        m_planetAutoRotate = m_fragmentsContainer.front()->parent()->GetComponent<AutoRotate>();
    engine::Node* frame = frameNode();
    // Fragments never move in their rotator while attached: remember where they sit.
    for (PlanetPart* part : m_inactiveFragments) {
        glm::vec3 p(0.f);
        for (const engine::Node* n = part->node(); n && n != frame; n = n->parent())
            p = n->localPosition() + n->localRotation() * (n->localScale() * p);
        part->localPositionInPlanet = p;
    }
    if (!Session::isInitialized()) return;
    // Runs after the loop above, since it takes fragments out of the list.
    RestoreProgress();
    const auto& centers = Session::assets().objectsAtCenterOfPlanets;
    if (centers.empty()) return;
    const int index = PositiveModulo(Session::datas().CurrentPlanetIndex(), static_cast<int>(centers.size()));
    m_objectToDiscover = engine::Instantiate(centers[static_cast<size_t>(index)], frame);
    if (m_objectToDiscover) {
        m_objectToDiscover->SetLocalPosition(glm::vec3(0.f));
        m_objectToDiscover->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
}

void Planet::RestoreProgress()
{
    const int index = Session::datas().CurrentPlanetIndex();
    PlanetProgress& progress = Session::datas().savedDatas().planetProgress;
    // Room for every fragment up front: knocking them off never allocates.
    if (progress.planetIndex != index || GameFlow::IsBossPlanet(index)) progress = {index, {}, 0.f};
    progress.fragmentsOff.reserve(m_inactiveFragments.size());
    if (progress.fragmentsOff.empty()) return;
    // Read from the save: indices out of range or repeated take nothing more off.
    std::vector<bool> off(m_inactiveFragments.size(), false);
    for (std::int32_t i : progress.fragmentsOff)
        if (i >= 0 && static_cast<std::size_t>(i) < off.size()) off[static_cast<std::size_t>(i)] = true;
    std::erase_if(m_inactiveFragments, [&off](PlanetPart* p) {
        // Looked up by the fragment's own index, because list positions shift as entries are
        // removed.
        if (!off[static_cast<std::size_t>(p->indexInPlanet)]) return false;
        p->node()->SetActive(false);
        return true;
    });
}

// Collects before shrinking, so a fragment that has just come off is measured against the camera
// in the same frame.
void Planet::Update()
{
    // Thousands of fragments, and most frames none comes off.
    if (PlanetPart::detachments() != m_seenDetachments) {
        m_seenDetachments = PlanetPart::detachments();
        CollectDetached();
    }
    ShrinkDebris();
    RetireDebris();
}

void Planet::CollectDetached()
{
    const double now = engine::Time::timeAsDouble();
    // Knocked off in play, not by the burst: kept for a return to this planet.
    std::vector<std::int32_t>* record = nullptr;
    // PlayPlanetDestroyedCR sets isDestroyed before its burst, which keeps the burst out of the
    // saved progress.
    if (!isDestroyed && Session::isInitialized()) {
        PlanetProgress& progress = Session::datas().savedDatas().planetProgress;
        if (progress.planetIndex == Session::datas().CurrentPlanetIndex()) record = &progress.fragmentsOff;
    }
    std::erase_if(m_inactiveFragments, [this, now, record](PlanetPart* p) {
        // A fragment without a body counts as gone, as it does in the targeting search.
        if (p->rb && !p->detached()) return false;
        // Start distance 0 means not measured yet; ShrinkDebris fills it in on the first frame
        // with a camera.
        m_debris.push_back({now, p, p->node()->localScale(), 0.f, 1.f});
        if (record) record->push_back(p->indexInPlanet);
        return true;
    });
}

namespace {
float SmoothStep(float t)
{
    // The clamp lets callers pass any ratio: below 0 gives 0, above 1 gives 1, and 0.25 gives
    // about 0.16.
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
} // namespace

// Multiplies three limits, so a zero from one hides the piece: a cap on how large it may look, a
// fade close to the camera and a slow dwindle with age.
float Planet::DebrisScaleAt(float distance, float startDistance, float age)
{
    // On screen a size goes as size / distance.
    const float capped = startDistance > 0.f ? std::min(1.f, kDebrisGrowth * distance / startDistance) : 1.f;
    // Is 0 up to the vanish distance and 1 from the fade distance on.
    const float near = SmoothStep((distance - kDebrisVanishDistance) / (kDebrisFadeDistance - kDebrisVanishDistance));
    const float dwindle = 1.f - (1.f - kDebrisDwindle) * SmoothStep(age / kDebrisDwindleTime);
    return capped * near * dwindle;
}

void Planet::ShrinkDebris()
{
    const engine::gfx::Camera* camera = engine::gfx::Camera::main();
    if (!camera || m_debrisHead == m_debris.size()) return;
    const glm::vec3 eye = camera->node()->position();
    const double now = engine::Time::timeAsDouble();
    for (size_t i = m_debrisHead; i < m_debris.size(); ++i) {
        Debris& d = m_debris[i];
        engine::Node* n = d.part->node();
        // A piece hidden once is skipped from then on, even if the camera moves away again.
        if (!n->activeSelf()) continue;
        const float distance = glm::distance(n->position(), eye);
        if (d.startDistance <= 0.f) d.startDistance = distance;
        const float shown = DebrisScaleAt(distance, d.startDistance, static_cast<float>(now - d.since));
        // Steps too small to see are not worth moving the body's shape for.
        if (shown > 0.f && std::abs(shown - d.shown) < kDebrisScaleStep) continue;
        d.shown = shown;
        if (shown <= 0.f) n->SetActive(false);
        else n->SetLocalScale(d.scale * shown);
    }
}

void Planet::RetireDebris()
{
    const double now = engine::Time::timeAsDouble();
    for (int i = 0; i < kDebrisRetiredPerFrame && m_debrisHead < m_debris.size(); ++i) {
        const Debris& d = m_debris[m_debrisHead];
        // Pieces are appended in time order, so the first one too young ends the search. The count
        // per frame spreads a large burst over several frames.
        if (now - d.since < kDebrisLifetime) break;
        d.part->node()->SetActive(false);
        ++m_debrisHead;
    }
    // The retired front is dropped once it is half the list: moved, never reallocated.
    if (m_debrisHead > 0 && m_debrisHead * 2 >= m_debris.size()) {
        m_debris.erase(m_debris.begin(), m_debris.begin() + static_cast<std::ptrdiff_t>(m_debrisHead));
        m_debrisHead = 0;
    }
}

void Planet::OnDestroy()
{
    engine::tween::KillTweens(*node());
    if (m_objectToDiscover) engine::tween::KillTweens(*m_objectToDiscover);
}

glm::vec3 Planet::GetRandomPointOnPlanet() const
{
    // Half the x scale serves as the radius, so a scale of 4 gives points up to 2 from the centre,
    // inside the planet as well as on its surface.
    return node()->position() + engine::Random::insideUnitSphere() * (node()->localScale().x * 0.5f);
}

engine::Node* Planet::GetClosestFragmentPosition(const glm::vec3& position)
{
    // Compared in the rotator's space: same order as in the world, as the
    // planet's scale is uniform, without moving a single fragment.
    const glm::vec3 local = frameNode()->InverseTransformPoint(position);
    PlanetPart* best = NearestAttachedFragment(local, false);
    // Shots often knock off a neighbour and leave their target standing; once
    // every fragment left has been a target, they are aimed at again, or the
    // planet could never be finished.
    if (!best) best = NearestAttachedFragment(local, true);
    if (!best) return nullptr;
    // Marked so the next call picks another fragment while untargeted ones remain.
    best->isCibled = true;
    return best->node();
}

PlanetPart* Planet::NearestAttachedFragment(const glm::vec3& local, bool includeTargeted) const
{
    PlanetPart* best = nullptr;
    float bestD2 = std::numeric_limits<float>::infinity();
    for (PlanetPart* part : m_inactiveFragments) {
        // A fragment may have come off since the last CollectDetached and still be listed, so its
        // state is tested here.
        if ((part->isCibled && !includeTargeted) || !part->rb || part->detached()) continue;
        const glm::vec3 d = part->localPositionInPlanet - local;
        // Squared distances sort the same way and need no root.
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (d2 < bestD2) {
            bestD2 = d2;
            best = part;
        }
    }
    return best;
}

float Planet::DestructionShareOf(int knockedOff) const
{
    if (knockedOff <= 0) return 0.f;
    const float required = Session::settings().game.percentageOfDestructionRequired;
    // A planet of a single fragment still divides by one.
    const float total = static_cast<float>(std::max(totalFragmentAmount, 1));
    // Reaches 1 when the required fraction is off, and can pass it. With a total of 100 and 0.8
    // required, 40 off gives 0.4 * 1.25 = 0.5 and all 100 give 1.25. The required fraction must
    // not be zero.
    return static_cast<float>(knockedOff) / total * (1.f / required);
}

bool Planet::HasAttachedFragments() const
{
    return std::any_of(m_inactiveFragments.begin(), m_inactiveFragments.end(),
                       [](const PlanetPart* p) { return p->rb && !p->detached(); });
}

void Planet::KnockOffEverything()
{
    const glm::vec3 center = node()->position();
    // Walks the containers, so the result does not hang on what CollectDetached has already taken
    // from the list.
    for (engine::Node* container : m_fragmentsContainer) {
        if (!container) continue;
        for (engine::Node* child : container->children()) {
            auto* part = child->GetComponent<PlanetPart>();
            // Fragments already gone (retired, or off since before a return) stay gone.
            if (!part || !child->activeSelf()) continue;
            part->Detach();
            part->PushAwayFrom(center);
        }
    }
}

// Takes about 5.55 seconds in its waits: 1.75 before the burst, 1 to the reveal, 1 to its effect,
// 1.3 to admire it and 0.5 to shrink it away.
engine::Routine Planet::PlayPlanetDestroyedCR()
{
    isDestroyed = true;
    PlayEffect(m_planetDestroyedParticles, node()->position(),
               glm::angleAxis(glm::radians(-90.f), glm::vec3(1.f, 0.f, 0.f)));
    co_await engine::WaitForSeconds(1.75f);

    if (m_planetAutoRotate) m_planetAutoRotate->m_rotationSpeed = glm::vec3(0.f);
    KnockOffEverything();
    onPlanetBurst.Invoke();
    FXManager::Shake(ShakePreset::Light);
    HapticPlayer::PlayGlobalHaptic(HapticTypes::MediumImpact, true);
    co_await engine::WaitForSeconds(1.f);

    if (m_objectToDiscover) {
        engine::Node* object = m_objectToDiscover;
        // The punch starts only when the growth ends, since both drive the scale. The lambda
        // captures the node itself and does not need the planet.
        engine::tween::ScaleTo(*object, 1.5f, 0.5f).SetEase(engine::tween::Ease::Linear).OnComplete([object] {
            engine::tween::PunchScale(*object, glm::vec3(0.2f), 0.6f, 10, 1.f);
        });
        engine::tween::LocalRotateBy(*object, glm::vec3(0.f, 280.f, 0.f), 2.f).SetEase(engine::tween::Ease::OutCubic);
    }
    co_await engine::WaitForSeconds(1.f);

    if (m_objectToDiscover) {
        PlayEffect(m_objectDiscoveredParticles, m_objectToDiscover->position(),
                   glm::angleAxis(glm::radians(60.f), glm::vec3(1.f, 0.f, 0.f)));
        onObjectRevealed.Invoke();
    }
    co_await engine::WaitForSeconds(1.3f);

    if (m_objectToDiscover) engine::tween::ScaleTo(*m_objectToDiscover, 0.f, 0.5f);
    // As long as the shrink above, so the object is gone before the next planet is asked for.
    co_await engine::WaitForSeconds(0.5f);

    GameDatas& datas = Session::datas();
    GameFlow* gm = GameFlow::Current();
    // Read before the index advances, so the event names the planet just finished.
    const int index = datas.CurrentPlanetIndex();
    AnalyticsManager::SendEvent(
        "level_finish",
        {{"level_number", index},
         {"level_name", "Planet_" + std::to_string(index)},
         {"level_count", datas.totalLevelStartedCount()},
         {"level_diff", "easy"},
         {"level_loop", gm ? gm->LevelLoop() : 1},
         {"level_random", false},
         {"level_type", "normal"},
         {"level_mode", "classic"},
         {"result", "win"},
         {"time", GameFlow::RoundedLevelTime(gm ? gm->LevelTime() : 0.f)},
         {"progress", 100},
         {"continue", gm ? gm->CurrentLevelAdsWatchedToContinue() : 0}},
        true);
    // Advanced before the new planet is spawned, because Planet::Awake reads this index to choose
    // its centre object and to discard the old progress.
    datas.CurrentPlanetIndex(engine::SaturatingAdd(index, 1));
    Level* level = gm ? gm->level() : nullptr;
    // Without a running GameFlow or its level, the level above this node in the tree takes over.
    if (!level) level = GetComponentInParent<Level>();
    if (level) level->SpawnNewPlanet();
}

} // namespace Nimbo
