/*
 * Declares two matching pairs of element and pool: one steers icons between screen points at a
 * varying speed, the other moves them between the world and a counter in a set time. In both pools
 * SpawnCurrency starts a coroutine and returns its handle, while SpawnCurrencyOnce sends a single
 * icon. OnSpawn receives each part just before its icon is launched, and OnArrived receives the
 * currency when the icon lands. The pool hooks of the elements are empty, so Init alone prepares
 * an element for its next flight.
 */
#pragma once
// Flying currency: small icons that burst from where money was earned and
// fly into the currency bar, the amount credited piece by piece as they
// land. A pool splits an amount over at most ten elements spawned one after
// another. All times are game time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/common/IPooledElement.h"
#include "game/common/Pool.h"
#include "game/config/Currency.h"

namespace engine::ui {
class Image;
class RectTransform;
}

namespace Nimbo::UI {

class CurrencyDisplay;

// The amounts of the elements an amount is split into: `amount` ones when
// it is at most n, else n elements, the first (amount mod n) one larger.
std::vector<std::uint64_t> SplitAmount(std::uint64_t amount, int n);

// Has no fixed flight time: it lands when it comes near enough to its target, so the duration
// depends on the distance, the curves and the random start.
class UIToUIFlyingElement : public engine::Component, public IPooledElement {
public:
    // Runs once on landing, right after the Init callback, and is then cleared.
    std::function<void()> onArrivedAtTarget;
    // Runs once after the shrink, just before the element returns to the pool, and is then
    // cleared.
    std::function<void()> onHideFinished;
    // Eases the growth at the start; the key of 1.1 lets the icon swell past its final size before
    // it settles.
    engine::tween::AnimationCurve m_bounceAppearCurve{{0.f, 0.f, 0.f, 3.f}, {0.7f, 1.1f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};
    // Share of m_maxSpeed by seconds in flight: 0.2 at the start, so 400 of the default 2000, and
    // all of it after one second.
    engine::tween::AnimationCurve m_speedCurve{{0.f, 0.2f, 0.f, 0.f}, {0.35f, 0.25f, 0.f, 3.f}, {1.f, 1.f, 0.f, 0.f}};
    // How far the heading has turned to the target, by seconds in flight; with the default keys
    // the turn is complete at 0.6.
    engine::tween::AnimationCurve m_changeDirCurve{{0.f, 0.f, 0.f, 0.f}, {0.6f, 1.f, 0.f, 0.f}};
    // Each nonzero component overrides the random start direction on its axis.
    glm::vec2 m_startForcedDirInfluence{0.f, 0.f};
    // Length range of the start direction. It scales the early speed, and its effect fades as the
    // heading turns to the target.
    glm::vec2 m_startDirRndMagnitudeMinMax{0.6f, 1.f};
    glm::vec2 m_sizeRndMinMax{0.8f, 1.1f};
    float m_maxSpeed = 2000.f;
    float m_maxScale = 1.5f;
    // Compared with the squared distance, so 30000 means landing within about 173 units.
    float m_maxSquareDist = 30000.f;
    CurrencyDisplay* m_currencyDisplay = nullptr;
    Currency currency;

    // Also sets the icon and the carried currency; the other overload leaves both as they are.
    void Init(const Currency& _currency, glm::vec2 _startPos, engine::Node* _uiTarget,
              std::function<void(const Currency&)> _onArrivedAction = {});
    void Init(glm::vec2 _startPos, engine::Node* _uiTarget, std::function<void(const Currency&)> _onArrivedAction = {});

    void OnElementWasTakenFromPool() override {}
    void OnElementWasPutInPool() override {}
    void OnDestroy() override;

    // Seconds spent in flight. It stops at the landing and does not count the shrink.
    float age() const { return m_t; }
    // False from the landing on, although the icon is still shown while it shrinks.
    bool isFlying() const { return m_flying; }

private:
    engine::Routine MoveCR();
    engine::RoutineHandle m_motion;
    float m_t = 0.f;
    float m_currentDistToTargetSquare = 999.f;
    glm::vec2 m_currentPos{0.f}, m_rndDir{0.f}, m_dirToTarget{0.f}, m_currentDir{0.f};
    float m_currentSpeed = 0.f;
    // Not owned, and checked with IsAlive before each read of its position.
    engine::Node* m_target = nullptr;
    float m_sizeFactor = 1.f;
    // Stays set after the landing, until the next Init replaces it.
    std::function<void(const Currency&)> m_onArrived;
    engine::tween::TweenHandle m_scaleTween;
    bool m_flying = false;
};

class UIToUIFlyingElementPool : public Pool<UIToUIFlyingElement, UIToUIFlyingElementPool> {
public:
    // Upper limit on the icons per SpawnCurrency call, and the least size the pool starts with.
    int m_maxSpawn = 10;
    float m_spawnInterval = 0.1f;
    // Target for the overloads that take no target node.
    engine::Node* uiTarget = nullptr;

    void Awake() override;

    using OnArrived = std::function<void(const Currency&)>;
    using OnSpawn = std::function<void(std::uint64_t)>;
    engine::RoutineHandle SpawnCurrency(const std::string& _type, std::uint64_t _amount, glm::vec2 _startPos,
                                        engine::Node* _uiTarget, OnArrived _onOneArrived = {}, OnSpawn _onOneSpawn = {});
    engine::RoutineHandle SpawnCurrency(std::uint64_t _amount, glm::vec2 _startPos, OnArrived _onOneArrived, OnSpawn _onOneSpawn = {});
    engine::RoutineHandle SpawnCurrency(const std::string& _type, std::uint64_t _amount, glm::vec2 _startPos,
                                        OnArrived _onOneArrived, OnSpawn _onOneSpawn = {});
    void SpawnCurrencyOnce(std::uint64_t _amount, glm::vec2 _startPos, OnArrived _onArrivedAction);
    void SpawnCurrencyOnce(const std::string& _type, std::uint64_t _amount, glm::vec2 _startPos, engine::Node* _uiTarget,
                           OnArrived _onArrivedAction);

private:
    // By value on purpose: the coroutine outlives the call that started it.
    engine::Routine SpawnCR(std::string type, std::uint64_t amount, glm::vec2 start, engine::Node* target, OnArrived onArrived,
                            OnSpawn onSpawn);
    UIToUIFlyingElement* SpawnOne(const std::string& type, std::uint64_t amount, glm::vec2 start, engine::Node* target,
                                  OnArrived onArrived);
};

// Where a world-side flight ends: a node plus an offset, or a fixed position.
struct FlightTarget {
    // Takes precedence over position while it is alive; offset is added to the node's position
    // only.
    engine::Node* node = nullptr;
    glm::vec3 offset{0.f};
    glm::vec3 position{0.f};
    glm::vec3 GetPosition() const;
};

// Progress runs on time alone, so a flight lasts m_animationTime however far apart its ends are or
// however they move.
class WorldToUIFlyingCurrency : public engine::Component, public IPooledElement {
public:
    engine::ui::Image* m_image = nullptr;
    engine::ui::RectTransform* m_rectTransform = nullptr;
    // Seconds; 0 puts the icon on its end point at once.
    float m_animationTime = 1.f;
    engine::tween::Ease m_animationEaseToUI = engine::tween::Ease::InSine;
    engine::tween::Ease m_animationEaseFromUI = engine::tween::Ease::OutSine;
    // Largest vertical bulge of the path, up or down, as a fraction of the screen height.
    float m_randomOffsetMax = 0.05f;

    // The direction flag picks the start: true begins at the counter, false at the world target.
    void Init(const Currency& _currency, const FlightTarget& _worldTarget, bool _isUIToWorld,
              std::function<void(const Currency&)> _onCurrencyArrivedAction = {});
    void Init(const Currency& _currency, glm::vec3 _worldPosition, bool _isUIToWorld,
              std::function<void(const Currency&)> _onCurrencyArrivedAction = {});

    void OnElementWasTakenFromPool() override {}
    void OnElementWasPutInPool() override {}

    // Elapsed seconds, not a 0 to 1 share; it can end slightly above m_animationTime.
    float transition() const { return m_transition; }

private:
    engine::Routine FlightCR();
    void Place();
    glm::vec2 CounterPosition() const;
    glm::vec2 TargetScreenPosition() const;

    float m_transition = 0.f;
    // Point on the straight path without the bulge; it also stands in for the counter when no icon
    // is found.
    glm::vec2 m_position{0.f};
    FlightTarget m_targetPosition;
    Currency m_currency;
    bool m_isUIToWorld = false;
    engine::RoutineHandle m_flight;
    // Only y is used; x stays 0.
    glm::vec2 m_randomOffset{0.f};
    std::function<void(const Currency&)> m_onCurrencyArrived;
};

// Keeps its pool start size as configured, unlike the UI pool, which raises it to its spawn limit.
class WorldToUIFlyingCurrencyPool : public Pool<WorldToUIFlyingCurrency, WorldToUIFlyingCurrencyPool> {
public:
    int m_maxSpawnAtOnce = 10;
    float m_spawnInterval = 0.1f;

    using OnArrived = std::function<void(const Currency&)>;
    using OnSpawn = std::function<void(std::uint64_t)>;
    engine::RoutineHandle SpawnCurrency(const std::string& _type, std::uint64_t _amount, const FlightTarget& _position,
                                        bool _isSpending, OnArrived _onOneArrived, OnSpawn _onOneSpawn = {});
    void SpawnCurrencyOnce(const std::string& _type, std::uint64_t _amount, const FlightTarget& _position, bool _isSpending,
                           OnArrived _onArrived);

private:
    engine::Routine SpawnCR(std::string type, std::uint64_t amount, FlightTarget position, bool spending, OnArrived onArrived,
                            OnSpawn onSpawn);
};

} // namespace Nimbo::UI
