/*
 * Flies currency icons from one screen point to another, or between the world and the currency
 * bar. A pool coroutine cuts the amount with SplitAmount, announces each part through onSpawn,
 * hands it to a pooled element and waits the spawn interval before the next. The element then runs
 * its own coroutine, which moves it frame by frame, calls the arrival callback with the part it
 * carries and gives the element back to the pool. Elements are reused, so Init stops the earlier
 * motion before it starts a new one.
 */
#include "game/ui/FlyingCurrency.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/runtime/FramePacing.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiSystem.h"
#include "game/ui/UiArt.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/CurrencyDisplay.h"
#include "game/ui/MoneyTopCanvas.h"

namespace Nimbo::UI {

namespace {
// A vector of 1e-5 or shorter gives zero, so an icon sitting exactly on its target gets no
// direction instead of a division by zero.
glm::vec2 SafeNormalize(glm::vec2 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len <= 1e-5f ? glm::vec2(0.f) : v / len;
}

void PlaceAt(engine::Node* n, glm::vec2 p)
{
    if (auto* rt = n->GetComponent<engine::ui::RectTransform>()) rt->SetPosition({p.x, p.y, 0.f});
    else n->SetPosition({p.x, p.y, 0.f});
}
} // namespace

// The parts add up to the amount whenever n is positive. For 23 and n = 10, per is 2 and rest is
// 3, which gives three 3s and seven 2s; for 4 it gives four 1s. An amount of 0 gives an empty
// list, so the spawn loops do nothing.
std::vector<std::uint64_t> SplitAmount(std::uint64_t amount, int n)
{
    std::vector<std::uint64_t> out;
    // Also keeps a negative n from becoming a huge unsigned N in the cast below.
    if (n <= 0) return out;
    const auto N = static_cast<std::uint64_t>(n);
    if (amount <= N) {
        out.assign(static_cast<size_t>(amount), 1);
        return out;
    }
    const std::uint64_t per = amount / N, rest = amount % N;
    for (std::uint64_t i = 0; i < N; ++i) out.push_back(per + (i < rest ? 1 : 0));
    return out;
}

// UI to UI ----------------------------------------------------------------

void UIToUIFlyingElement::Init(const Currency& _currency, glm::vec2 _startPos, engine::Node* _uiTarget,
                               std::function<void(const Currency&)> _onArrivedAction)
{
    // The shared Init does not touch currency, so it has to be set here for MoveCR to hand to the
    // arrival callback.
    currency = _currency;
    if (m_currencyDisplay) m_currencyDisplay->IconSprite(UI::UiArt::CurrencyIcon(_currency.type));
    Init(_startPos, _uiTarget, std::move(_onArrivedAction));
}

// Resets the state of the last flight and starts MoveCR. The two public one-shot callbacks are not
// touched, so they may be set before or after this call.
void UIToUIFlyingElement::Init(glm::vec2 _startPos, engine::Node* _uiTarget, std::function<void(const Currency&)> _onArrivedAction)
{
    m_t = 0.f;
    m_sizeFactor = engine::Random::Range(m_sizeRndMinMax.x, m_sizeRndMinMax.y);
    m_target = _uiTarget;
    m_onArrived = std::move(_onArrivedAction);
    // Tweens are registered under this element; any left from an earlier flight would go on
    // writing the scale and position of the new one.
    engine::tween::TweenManager::Get().Kill(this);
    engine::Node* n = node();
    n->SetLocalScale(glm::vec3(0.f));
    // Grows from nothing to m_maxScale times the random factor: with the defaults 1.5 times 0.8 to
    // 1.1, so a final scale between 1.2 and 1.65.
    m_scaleTween = engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); },
                                     glm::vec3(m_maxScale * m_sizeFactor), 0.8f)
                       .SetEase(m_bounceAppearCurve)
                       .SetTarget(this);
    glm::vec2 dir = engine::Random::insideUnitCircle();
    // A nonzero component replaces the random one, and 0 leaves it random. With {0, 1} and a
    // random x of 0.5 the direction is (0.5, 1), about (0.45, 0.89) once normalized.
    if (m_startForcedDirInfluence.x != 0.f) dir.x = m_startForcedDirInfluence.x;
    if (m_startForcedDirInfluence.y != 0.f) dir.y = m_startForcedDirInfluence.y;
    m_rndDir = SafeNormalize(dir) * engine::Random::Range(m_startDirRndMagnitudeMinMax.x, m_startDirRndMagnitudeMinMax.y);
    m_currentDistToTargetSquare = 999.f;
    m_currentPos = _startPos;
    PlaceAt(n, m_currentPos);
    // A second MoveCR running beside the old one would move the node twice a frame and report two
    // arrivals.
    StopCoroutine(m_motion);
    m_flying = true;
    m_motion = StartCoroutine(MoveCR());
}

// Steers the icon from its random start direction towards the target until it is close enough,
// reports the arrival, then lets it shrink and slide the rest of the way before hiding it. The
// arrival is therefore reported about 0.1 seconds before the icon is gone.
engine::Routine UIToUIFlyingElement::MoveCR()
{
    // The distance starts at 999, already under the default limit of 30000, so at first only the
    // time test keeps the loop going. It also gives an icon that starts beside its target at least
    // 0.2 seconds of flight.
    while (m_currentDistToTargetSquare > m_maxSquareDist || m_t < 0.2f) {
        // Money flying into the bar is drawn at 60 until it lands.
        engine::platform::FramePacing::Boost(0.1);
        co_await engine::NextFrame();
        const float dt = engine::Time::deltaTime();
        m_t += dt;
        // The target is read again on each frame, so a moving one is followed. If it is gone, the
        // icon's own position stands in: the distance becomes 0, the loop ends once 0.2 seconds
        // have passed, and the arrival is still reported.
        const glm::vec2 target = m_target && m_target->IsAlive() ? glm::vec2(m_target->position()) : m_currentPos;
        const glm::vec2 toTarget = target - m_currentPos;
        m_currentDistToTargetSquare = toTarget.x * toTarget.x + toTarget.y * toTarget.y;
        m_dirToTarget = SafeNormalize(toTarget);
        // At k = 0 the icon follows its random direction, at k = 1 it heads straight for the
        // target. With a random direction of (0, 0.8), a target direction of (1, 0) and k = 0.5 it
        // moves along (0.5, 0.4). The blend is not normalized again, so its length also scales the
        // speed.
        const float k = std::clamp(m_changeDirCurve.Evaluate(m_t), 0.f, 1.f);
        m_currentDir = m_rndDir + (m_dirToTarget - m_rndDir) * k;
        m_currentSpeed = m_speedCurve.Evaluate(m_t) * m_maxSpeed;
        m_currentPos += m_currentDir * m_currentSpeed * dt;
        PlaceAt(node(), m_currentPos);
    }
    m_flying = false;
    if (m_onArrived) m_onArrived(currency);
    // Moved out and cleared before the call, so it runs once and may itself set a new
    // onArrivedAtTarget without that being wiped.
    std::function<void()> arrived = std::move(onArrivedAtTarget);
    onArrivedAtTarget = nullptr;
    if (arrived) arrived();
    engine::Node* n = node();
    // The appear tween lasts 0.8 seconds and a flight can end sooner; still running, it would
    // fight the shrinking for the scale.
    m_scaleTween.Kill();
    m_scaleTween = engine::tween::To([n] { return n->localScale(); }, [n](glm::vec3 s) { n->SetLocalScale(s); }, glm::vec3(0.f), 0.1f)
                       .SetTarget(this);
    const glm::vec2 from = m_currentPos;
    const glm::vec2 to = m_target && m_target->IsAlive() ? glm::vec2(m_target->position()) : m_currentPos;
    engine::tween::Animate(from, to, 0.1f, [this](glm::vec2 p) { PlaceAt(node(), p); }).SetTarget(this);
    // As long as the shrink and slide tweens, so the icon is not hidden halfway through them.
    co_await engine::WaitForSeconds(0.1f);
    std::function<void()> hidden = std::move(onHideFinished);
    onHideFinished = nullptr;
    if (hidden) hidden();
    // Comes last, because an element back in the pool can be taken for another flight.
    if (auto* pool = UIToUIFlyingElementPool::Instance()) pool->HideElement(this);
}

// The tweens hold raw pointers to this element and its node, so they must not outlive it.
void UIToUIFlyingElement::OnDestroy() { engine::tween::TweenManager::Get().Kill(this); }

void UIToUIFlyingElementPool::Awake()
{
    // Raised before the base Awake runs, so the pool starts with at least enough elements for one
    // full burst.
    m_poolStartSize = std::max(m_poolStartSize, m_maxSpawn);
    Pool::Awake();
}

UIToUIFlyingElement* UIToUIFlyingElementPool::SpawnOne(const std::string& type, std::uint64_t amount, glm::vec2 start,
                                                       engine::Node* target, OnArrived onArrived)
{
    UIToUIFlyingElement* e = GetElement(node());
    // Without an element there is no flight, and onArrived is not called for this part.
    if (!e) return nullptr;
    // An empty type keeps the type the element already carries and changes only the amount.
    if (!type.empty()) e->currency = Currency{type, amount};
    else e->currency.amount = amount;
    e->Init(start, target, std::move(onArrived));
    return e;
}

// Takes its arguments by value, since it goes on running after SpawnCurrency has returned and the
// caller's string may be gone. With ten parts and an interval of 0.1 the last icon starts after
// about 0.9 seconds.
engine::Routine UIToUIFlyingElementPool::SpawnCR(std::string type, std::uint64_t amount, glm::vec2 start, engine::Node* target,
                                                 OnArrived onArrived, OnSpawn onSpawn)
{
    for (std::uint64_t part : SplitAmount(amount, m_maxSpawn)) {
        if (onSpawn) onSpawn(part);
        // onArrived is copied rather than moved, as each element needs its own.
        SpawnOne(type, part, start, target, onArrived);
        co_await engine::WaitForSeconds(m_spawnInterval);
    }
}

engine::RoutineHandle UIToUIFlyingElementPool::SpawnCurrency(const std::string& _type, std::uint64_t _amount, glm::vec2 _startPos,
                                                             engine::Node* _uiTarget, OnArrived _onOneArrived, OnSpawn _onOneSpawn)
{
    return StartCoroutine(SpawnCR(_type, _amount, _startPos, _uiTarget, std::move(_onOneArrived), std::move(_onOneSpawn)));
}

engine::RoutineHandle UIToUIFlyingElementPool::SpawnCurrency(std::uint64_t _amount, glm::vec2 _startPos, OnArrived _onOneArrived,
                                                             OnSpawn _onOneSpawn)
{
    return SpawnCurrency("", _amount, _startPos, uiTarget, std::move(_onOneArrived), std::move(_onOneSpawn));
}

engine::RoutineHandle UIToUIFlyingElementPool::SpawnCurrency(const std::string& _type, std::uint64_t _amount, glm::vec2 _startPos,
                                                             OnArrived _onOneArrived, OnSpawn _onOneSpawn)
{
    return SpawnCurrency(_type, _amount, _startPos, uiTarget, std::move(_onOneArrived), std::move(_onOneSpawn));
}

// One icon carries the whole amount, with no splitting and no spawn callback.
void UIToUIFlyingElementPool::SpawnCurrencyOnce(std::uint64_t _amount, glm::vec2 _startPos, OnArrived _onArrivedAction)
{
    SpawnOne("", _amount, _startPos, uiTarget, std::move(_onArrivedAction));
}

void UIToUIFlyingElementPool::SpawnCurrencyOnce(const std::string& _type, std::uint64_t _amount, glm::vec2 _startPos,
                                                engine::Node* _uiTarget, OnArrived _onArrivedAction)
{
    SpawnOne(_type, _amount, _startPos, _uiTarget, std::move(_onArrivedAction));
}

// World to UI -------------------------------------------------------------

glm::vec3 FlightTarget::GetPosition() const
{
    // While the node lives its current position counts; without one, or after its death, the fixed
    // position does, which is zero unless the caller filled it in.
    return node && node->IsAlive() ? node->position() + offset : position;
}

void WorldToUIFlyingCurrency::Init(const Currency& _currency, glm::vec3 _worldPosition, bool _isUIToWorld,
                                   std::function<void(const Currency&)> _onCurrencyArrivedAction)
{
    FlightTarget t;
    t.position = _worldPosition;
    Init(_currency, t, _isUIToWorld, std::move(_onCurrencyArrivedAction));
}

void WorldToUIFlyingCurrency::Init(const Currency& _currency, const FlightTarget& _worldTarget, bool _isUIToWorld,
                                   std::function<void(const Currency&)> _onCurrencyArrivedAction)
{
    m_transition = 0.f;
    StopCoroutine(m_flight);
    if (m_image) m_image->sprite(UI::UiArt::CurrencyIcon(_currency.type));
    m_currency = _currency;
    m_isUIToWorld = _isUIToWorld;
    m_targetPosition = _worldTarget;
    m_onCurrencyArrived = std::move(_onCurrencyArrivedAction);
    // CounterPosition reads m_currency and TargetScreenPosition reads m_targetPosition, so both
    // must be stored before this line.
    m_position = _isUIToWorld ? CounterPosition() : TargetScreenPosition();
    const float screenHeight = static_cast<float>(engine::ui::UiSystem::Get().screenSize().y);
    // Drawn once per flight. With the default 0.05 and a screen height of 1080 it lies between -54
    // and 54.
    m_randomOffset = {0.f, engine::Random::Range(-m_randomOffsetMax * screenHeight, m_randomOffsetMax * screenHeight)};
    m_flight = StartCoroutine(FlightCR());
}

glm::vec2 WorldToUIFlyingCurrency::CounterPosition() const
{
    MoneyTopCanvas* money = MoneyTopCanvas::Instance();
    engine::Node* icon = money ? money->GetCurrencyIcon(m_currency.type) : nullptr;
    // With no icon to aim at, the last placed position is used, so the flight carries on without a
    // jump to the origin.
    return icon ? glm::vec2(icon->position()) : m_position;
}

glm::vec2 WorldToUIFlyingCurrency::TargetScreenPosition() const
{
    const glm::vec3 world = m_targetPosition.GetPosition();
    if (engine::gfx::Camera* cam = engine::gfx::Camera::main()) return glm::vec2(cam->WorldToScreenPoint(world));
    // Without a main camera the world x and y are used directly as screen coordinates.
    return glm::vec2(world);
}

// Works out the position from m_transition alone and reads both ends afresh, so the path follows a
// moving world node or counter.
void WorldToUIFlyingCurrency::Place()
{
    const float t = std::clamp(m_transition, 0.f, m_animationTime);
    // The clamp above holds the last step on the end point when a frame overshoots. A duration of
    // 0 counts as finished, which also avoids dividing by it.
    const float a = engine::tween::Evaluate(m_isUIToWorld ? m_animationEaseFromUI : m_animationEaseToUI,
                                            m_animationTime > 0.f ? t / m_animationTime : 1.f);
    glm::vec2 from, to;
    if (m_isUIToWorld) {
        from = CounterPosition();
        to = TargetScreenPosition();
    } else {
        from = TargetScreenPosition();
        to = CounterPosition();
        if (MoneyTopCanvas* money = MoneyTopCanvas::Instance())
            if (CurrencyCounter* counter = money->GetCounter(m_currency.type)) counter->SetVisible(true, true);
    }
    m_position = from + std::clamp(a, 0.f, 1.f) * (to - from);
    // Share of the sideways offset: it rises from 0 to 1 at the halfway point and falls back to 0,
    // so the path bulges but both ends stay exact. At a = 0.75 InQuart(0.5) is 0.0625, which
    // leaves g at 0.9375.
    const float g = a < 0.5f ? engine::tween::Evaluate(engine::tween::Ease::OutSine, 2.f * a)
                             : 1.f - engine::tween::Evaluate(engine::tween::Ease::InQuart, 2.f * (a - 0.5f));
    const glm::vec2 p = m_position + glm::vec2(0.f, m_randomOffset.y * g);
    PlaceAt(m_rectTransform ? m_rectTransform->node() : node(), p);
}

engine::Routine WorldToUIFlyingCurrency::FlightCR()
{
    // Placed before the first wait, so a reused icon does not spend a frame where its last flight
    // ended.
    Place();
    for (;;) {
        co_await engine::NextFrame();
        // Tested before the time advances, so the icon stands on its end point for one frame
        // before the arrival is reported. With a duration of 1 and frames of 0.4 the transition
        // goes 0.4, 0.8, 1.2, and the next frame reports.
        if (m_transition >= m_animationTime) {
            if (m_onCurrencyArrived) m_onCurrencyArrived(m_currency);
            if (auto* pool = WorldToUIFlyingCurrencyPool::Instance()) pool->HideElement(this);
            co_return;
        }
        m_transition += engine::Time::deltaTime();
        Place();
    }
}

// Copies the FlightTarget, so each icon can follow the node by itself after the caller has
// returned.
engine::Routine WorldToUIFlyingCurrencyPool::SpawnCR(std::string type, std::uint64_t amount, FlightTarget position, bool spending,
                                                     OnArrived onArrived, OnSpawn onSpawn)
{
    for (std::uint64_t part : SplitAmount(amount, m_maxSpawnAtOnce)) {
        if (onSpawn) onSpawn(part);
        if (WorldToUIFlyingCurrency* e = GetElement(node())) e->Init(Currency{type, part}, position, spending, onArrived);
        co_await engine::WaitForSeconds(m_spawnInterval);
    }
}

// _isSpending becomes the element's _isUIToWorld: true flies from the counter out to the world,
// false flies into the counter.
engine::RoutineHandle WorldToUIFlyingCurrencyPool::SpawnCurrency(const std::string& _type, std::uint64_t _amount,
                                                                 const FlightTarget& _position, bool _isSpending,
                                                                 OnArrived _onOneArrived, OnSpawn _onOneSpawn)
{
    return StartCoroutine(SpawnCR(_type, _amount, _position, _isSpending, std::move(_onOneArrived), std::move(_onOneSpawn)));
}

void WorldToUIFlyingCurrencyPool::SpawnCurrencyOnce(const std::string& _type, std::uint64_t _amount, const FlightTarget& _position,
                                                    bool _isSpending, OnArrived _onArrived)
{
    if (WorldToUIFlyingCurrency* e = GetElement(node())) e->Init(Currency{_type, _amount}, _position, _isSpending, std::move(_onArrived));
}

} // namespace Nimbo::UI
