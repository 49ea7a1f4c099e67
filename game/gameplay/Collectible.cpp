/*
 * Runs a pick-up from the first touch by the player to the removal of the node. The touch starts
 * two independent paths, a shrinking tween and a real-time wait that raises the event. Each sets
 * its own flag and calls FinishWhenDone, and the later one destroys the node.
 */
#include "game/gameplay/Collectible.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/sdk/Haptics.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenHandle.h"

namespace Nimbo {

namespace {
// Destroys its node after a delay: the pick-up effect outlives its collectible.
class DestroyAfter final : public engine::Component {
public:
    explicit DestroyAfter(float delay) : m_delay(delay) {}
    void Start() override { StartCoroutine(DestroyCR()); }

private:
    engine::Routine DestroyCR()
    {
        co_await engine::WaitForSeconds(m_delay);
        engine::Destroy(node());
    }
    float m_delay;
};
} // namespace

void Collectible::OnTriggerEnter(engine::physics::Collider& other)
{
    if (m_collected || other.node()->tag != kPlayerTag) return;
    if (m_loopPS) m_loopPS->Stop();
    if (m_collisionPS) {
        m_collisionPS->Play();
        // Moved out to the parent so that it neither shrinks with the collectible nor is destroyed
        // along with it.
        m_collisionPS->node()->SetParent(node()->parent());
        m_collisionPS->node()->AddComponent<DestroyAfter>(3.f);
    }
    // Set before anything else can follow, so a second touch during the shrink raises no second
    // event.
    m_collected = true;
    OnPickedUp();
    StartCoroutine(DelayInvokeCollectedAction(kActionDelay));
}

void Collectible::OnDestroy() { engine::tween::KillTweens(*node()); }

// An override must still call this one, because only the tween here sets m_shrunk and without it
// the node is never destroyed.
void Collectible::OnPickedUp()
{
    engine::sdk::Haptics::Haptic(engine::sdk::HapticTypes::LightImpact);
    // The tween's callback holds a weak reference, as the collectible may be destroyed before the
    // shrink ends.
    engine::Weak<Collectible> self(this);
    engine::tween::ScaleTo(*node(), 0.f, 0.3f).SetEase(engine::tween::Ease::InBack).OnComplete([self] {
        Collectible* c = self.get();
        if (!c) return;
        if (c->m_renderer) c->m_renderer->SetEnabled(false);
        c->m_shrunk = true;
        c->FinishWhenDone();
    });
}

engine::Routine Collectible::DelayInvokeCollectedAction(float t)
{
    co_await engine::WaitForSecondsRealtime(t);
    InvokeCollectedAction();
    m_actionDone = true;
    FinishWhenDone();
}

// Gone once it has shrunk and its event is out, whichever comes last, so a
// fast game cannot destroy it before the event.
void Collectible::FinishWhenDone()
{
    // At normal speed the event comes at 0.15 s and the shrink ends at 0.3 s, so the tween
    // finishes it; at triple speed the shrink takes 0.1 s and the wait does.
    if (!m_shrunk || !m_actionDone) return;
    engine::tween::KillTweens(*node());
    engine::Destroy(node());
}

} // namespace Nimbo
