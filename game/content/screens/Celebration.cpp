/*
 * Puts a particle burst on a screen: a node of zero size marks the spot, a particle system is
 * added to it, and a switch on the kind of cheer fills in the numbers. A field that a case leaves
 * out keeps the component's own default. The caller gets the component back, and nothing here
 * starts it.
 */
#include "game/content/screens/Celebration.h"

#include <numbers>

#include "engine/uikit/UIParticleSystem.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/ui/UiSprites.h"

namespace Nimbo::Content::screens {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

void Configure(engine::ui::UIParticleSystem& ps, Cheer cheer)
{
    switch (cheer) {
    case Cheer::Confetti:
        // Plain quads read as paper; thrown up in a fan, then falling.
        ps.burstCount = 90;
        // Works together with speed and gravity: a piece thrown straight up at 1500 slows by 1400
        // a second, turns after about 1.1 s and is back near its start at 2.2 s, so changing one
        // of the three shifts where the paper vanishes.
        ps.lifetime = 2.2f;
        ps.speedRange = {700.f, 1500.f};
        ps.sizeRange = {22.f, 40.f};
        ps.gravity = -1400.f;
        ps.angleRange = {0.25f * kPi, 0.75f * kPi};
        ps.emitExtent = {260.f, 20.f};
        ps.palette = {Rgb(0xFFC61A), Rgb(0xFF3B4A), Rgb(0x3FD44B), Rgb(0x37A6FF), Rgb(0xC45CFF), Rgb(0xFFFFFF)};
        ps.endColor = glm::vec4(1.f, 1.f, 1.f, 0.f);
        break;
    case Cheer::Coins:
        ps.particleSprite = UiSprites::Get("Sparkle");
        ps.burstCount = 24;
        ps.lifetime = 0.8f;
        ps.speedRange = {300.f, 750.f};
        ps.sizeRange = {26.f, 48.f};
        ps.gravity = -600.f;
        ps.palette = {Rgb(0xFFD54D), Rgb(0xFFF1B0)};
        break;
    case Cheer::Sparkle:
        ps.particleSprite = UiSprites::Get("Sparkle");
        ps.burstCount = 30;
        ps.lifetime = 0.9f;
        ps.speedRange = {250.f, 650.f};
        ps.sizeRange = {24.f, 52.f};
        ps.gravity = -200.f;
        ps.palette = {Rgb(0x7CF08A), Rgb(0xFFFFFF), Rgb(0xFFD54D)};
        break;
    case Cheer::Legendary:
        ps.particleSprite = UiSprites::Get("Sparkle");
        ps.burstCount = 60;
        ps.lifetime = 1.4f;
        ps.speedRange = {500.f, 1100.f};
        ps.sizeRange = {30.f, 64.f};
        ps.gravity = -150.f;
        ps.palette = {Rgb(0xFFC61A), Rgb(0xC45CFF), Rgb(0xFFFFFF)};
        break;
    case Cheer::Glint:
        ps.particleSprite = UiSprites::Get("Sparkle");
        // The one case that repeats: 8 particles a second living 0.9 s keep about 7 in view.
        ps.loop = true;
        ps.burstCount = 3;
        ps.emissionRate = 8.f;
        ps.lifetime = 0.9f;
        ps.speedRange = {20.f, 90.f};
        ps.sizeRange = {18.f, 40.f};
        // Positive, unlike the other cases, so the glints drift up instead of dropping.
        ps.gravity = 60.f;
        ps.emitExtent = {80.f, 50.f};
        ps.palette = {Rgb(0xFFE280), Rgb(0xFFFFFF)};
        break;
    }
}
} // namespace

engine::ui::UIParticleSystem* Celebration(engine::Node* parent, Cheer cheer, glm::vec2 anchor, glm::vec2 position)
{
    engine::Node* node = Box("Celebration", parent, anchor, position, {0.f, 0.f});
    auto* ps = node->AddComponent<engine::ui::UIParticleSystem>();
    // The burst is drawn over its siblings, so as a raycast target it could take taps meant for
    // the buttons below.
    ps->raycastTarget = false;
    Configure(*ps, cheer);
    return ps;
}

} // namespace Nimbo::Content::screens
