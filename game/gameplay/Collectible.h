#pragma once
// Pickable objects: when a collider tagged "Player" enters the trigger, the
// collectible plays its pick-up, shrinks away and, 0.15 s of real time later,
// raises its event.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace engine::gfx {
class ParticleSystem;
class Renderable;
} // namespace engine::gfx

namespace Nimbo {

class Collectible : public engine::Component, public engine::physics::ITriggerListener {
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kActionDelay = 0.15f;

    // Authored
    engine::Component* m_renderer = nullptr;
    engine::gfx::ParticleSystem* m_loopPS = nullptr;
    engine::gfx::ParticleSystem* m_collisionPS = nullptr;

    bool collected() const { return m_collected; }

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnDestroy() override;

protected:
    virtual void OnPickedUp();
    virtual engine::Routine DelayInvokeCollectedAction(float t);
    virtual void InvokeCollectedAction() {}

    bool m_collected = false;

private:
    void FinishWhenDone();
    bool m_shrunk = false;
    bool m_actionDone = false;
};

class CollectibleKey final : public Collectible {
public:
    static inline engine::Event<> onKeyCollected;

protected:
    void InvokeCollectedAction() override { onKeyCollected.Invoke(); }
};

class CollectibleSoftCurrency final : public Collectible {
public:
    static inline engine::Event<> onSoftCurrencyCollected;

protected:
    void InvokeCollectedAction() override { onSoftCurrencyCollected.Invoke(); }
};

} // namespace Nimbo
