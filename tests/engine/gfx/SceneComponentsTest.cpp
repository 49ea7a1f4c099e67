/*
 * Exercises the scene-side graphics pieces: virtual cameras and the brain that follows them,
 * camera noise, particle systems, camera projection, sprite batching and texture writes. The scene
 * tests build nodes, attach components, set plain fields and then advance the engine with Step or
 * StepSeconds, because most results appear only after a frame has run. The batch and texture tests
 * need no scene and call their objects directly. Quality level, screen size and safe area are set
 * through static calls, so a test that changes them sets them again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/platform/QualitySettings.h"
#include "engine/gfx/Perlin.h"
#include "engine/gfx/SpriteBatch.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/platform/ScreenInfo.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::gfx;

namespace {

class GfxScene : public testsupport::EngineFixture {};

// Tests create cameras in a deliberate order: with equal priorities, the camera made later counts
// as the more recently enabled one.
VirtualCamera* MakeVcam(const char* name, int priority, glm::vec3 pos)
{
    Node* n = Node::Create(name);
    n->SetPosition(pos);
    auto* v = n->AddComponent<VirtualCamera>();
    v->priority(priority);
    return v;
}

// Each step changes one input of the choice, so a failure points at either the priority comparison
// or the tie-break.
TEST_F(GfxScene, LiveCameraIsHighestPriorityThenMostRecentlyEnabled)
{
    VirtualCamera* a = MakeVcam("a", 10, {0, 0, 0});
    VirtualCamera* b = MakeVcam("b", 10, {1, 0, 0});
    EXPECT_EQ(VirtualCamera::Live(), b);
    a->priority(11);
    EXPECT_EQ(VirtualCamera::Live(), a);
    // Going back to 10 restores the tie, and b wins again: changing a priority does not count as
    // enabling the camera.
    a->priority(10);
    EXPECT_EQ(VirtualCamera::Live(), b);
    // Switching off and on renews a's place in the enabling order, so the same tie now goes to a.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), a);
    // Deactivating the node takes the camera out of the running just as disabling the component
    // would.
    a->node()->SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), b);
}

TEST_F(GfxScene, BrainCutsThenBlendsAndDrivesTheCameraLens)
{
    Node* camNode = Node::Create("Main Camera");
    auto* cam = camNode->AddComponent<Camera>();
    auto* brain = camNode->AddComponent<CameraBrain>();
    // The 0.6 seconds stepped further down outlast this blend, while a single step falls well
    // inside it.
    brain->defaultBlendTime = 0.5f;
    VirtualCamera* start = MakeVcam("start", 10, {0, 5, -10});
    start->lens.fieldOfView = 40.f;
    int activations = 0;
    auto sub = brain->cameraActivated.Subscribe([&](VirtualCamera*, VirtualCamera*) { ++activations; });
    Step();
    EXPECT_EQ(camNode->position(), glm::vec3(0, 5, -10)) << "the first camera is a cut";
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);

    // Only x differs from the first camera's position, so x alone shows how far the blend has
    // come: strictly between 0 and 10 after one step, and 10 at the end.
    VirtualCamera* game = MakeVcam("game", 20, {10, 5, -10});
    game->lens.fieldOfView = 60.f;
    Step();
    EXPECT_TRUE(brain->isBlending());
    EXPECT_GT(camNode->position().x, 0.f);
    EXPECT_LT(camNode->position().x, 10.f);
    StepSeconds(0.6f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(camNode->position().x, 10.f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);
    // One activation for the cut to the first camera and one for the switch to the second; the end
    // of a blend adds none.
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(brain->activeVirtualCamera(), game);
}

TEST_F(GfxScene, NoiseFollowsThePerlinFormulaAndGainZeroIsStill)
{
    VirtualCamera* v = MakeVcam("shake", 10, {0, 0, 0});
    auto* noise = v->node()->AddComponent<CameraNoise>();
    noise->profile.position[0] = {{2.f, 0.4f}};
    noise->profile.orientation[2] = {{1.f, 3.f}, {5.f, 1.f}};
    noise->frequencyGain = 0.5f;
    noise->Advance(1.f);
    // The noise clock runs on scaled time: 1 second at a frequency gain of 0.5 gives 0.5.
    EXPECT_FLOAT_EQ(noise->noiseTime(), 0.5f);
    const float x = noise->positionOffset().x;
    // Perlin stays within 0 to 1, so a sample centred on 0.5 swings by at most half of the 0.4 set
    // above, which is 0.2; the small extra allows for float rounding.
    EXPECT_LE(std::abs(x), 0.2f + 1e-6f);
    noise->amplitudeGain = 0.f;
    noise->Advance(0.1f);
    EXPECT_EQ(noise->positionOffset(), glm::vec3(0.f));
    EXPECT_EQ(noise->orientationOffset(), glm::vec3(0.f));
    noise->amplitudeGain = 2.f;
    noise->frequencyGain = 0.f;
    const float t = noise->noiseTime();
    noise->Advance(5.f);
    EXPECT_FLOAT_EQ(noise->noiseTime(), t) << "frequency gain 0 stops the noise clock";
    // Starts below zero so that negative input is held to the same range as positive input.
    for (float s = -3.f; s < 3.f; s += 0.173f) {
        EXPECT_GE(Perlin(s), 0.f);
        EXPECT_LE(Perlin(s), 1.f);
    }
    // Gradient noise is zero at whole numbers, which lands on the middle of the 0 to 1 range.
    EXPECT_FLOAT_EQ(Perlin(4.f), 0.5f);
}

// The times are chosen to separate two endings. Emission stops after 0.2 seconds, but the shortest
// particle life is 0.3, so at about 0.25 the system is alive without emitting. Another 0.6 seconds
// passes the longest life of 0.5, and only then may the node go.
TEST_F(GfxScene, ParticlesBurstAndDestroyTheirNodeWhenStopped)
{
    Node* n = Node::Create("impact");
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->main.looping = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = {0.3f, 0.5f};
    ps->main.stopAction = StopAction::Destroy;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, 25}};
    Step();
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    EXPECT_EQ(ps->particleCount(), 25);
    StepSeconds(0.25f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // Taken while the node still exists; the raw pointer could not be tested once the node is
    // destroyed.
    Weak<Node> weak(n);
    StepSeconds(0.6f);
    EXPECT_FALSE(weak.get()) << "destroyed once its last particle died";
}

TEST_F(GfxScene, PooledBurstsGoBackToTheirPoolAndReplayFromTheStart)
{
    // Builds a one-shot effect whose whole output is a single burst at time 0, so the particle
    // life alone decides when it ends.
    const auto burst = [](Node& n, int count, float life) {
        auto* ps = n.AddComponent<ParticleSystem>();
        ps->main.looping = false;
        ps->main.duration = 0.1f;
        ps->main.startLifetime = life;
        // With no speed and a point shape, each particle stays exactly where it was emitted, which
        // the position check at the end relies on.
        ps->main.startSpeed = 0.f;
        ps->main.simulationSpace = SimulationSpace::World;
        ps->main.stopAction = StopAction::Destroy;
        ps->shape.type = ParticleShapeType::Point;
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{0.f, count}};
        return ps;
    };
    // The root's particles live 0.5 seconds and the child's 0.2. After the first step and 0.35
    // seconds only the child has finished; 0.4 seconds later the root has too, and the whole
    // instance returns to the pool.
    const Template blast("Blast", [&burst](Node& root) {
        burst(root, 25, 0.5f);
        burst(*Node::Create("Ring", &root), 1, 0.2f); // ends first, alone
    });
    Node* n = Spawn(blast, nullptr, {5.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* ps = n->GetComponent<ParticleSystem>();
    Step();
    EXPECT_EQ(ps->particleCount(), 25);
    StepSeconds(0.35f);
    EXPECT_FALSE(n->Find("Ring")->activeSelf()) << "a part of a pooled effect switches off rather than dying";
    StepSeconds(0.4f);
    EXPECT_TRUE(n->IsAlive());
    EXPECT_FALSE(n->activeSelf()) << "back in its pool once its last particle died";
    EXPECT_EQ(PoolOf(blast).idleCount(), 1);

    // Spawned at the opposite x, so a particle kept from the first use would show up at 5 instead
    // of -5.
    Node* again = Spawn(blast, nullptr, {-5.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    // The pool hands back the same node, which is why the ps pointer fetched earlier is still the
    // right one to inspect.
    ASSERT_EQ(again, n);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing left over from the last use";
    Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 25);
    // The child had switched itself off separately, so reuse has to bring it back as well as the
    // root.
    EXPECT_EQ(again->Find("Ring")->GetComponent<ParticleSystem>()->particleCount(), 1);
    for (const auto& p : ps->particles()) EXPECT_EQ(p.position, glm::vec3(-5.f, 0.f, 0.f));
    EXPECT_EQ(PoolOf(blast).builtCount(), 1);
}

// The expected counts fit factors of 1, 0.65 and 0.35 for levels 2, 1 and 0, rounded to the
// nearest whole: Emit(10) gives 6.5, so 7, and 3.5, so 4.
TEST_F(GfxScene, QualityLevelScalesEveryEmittedCount)
{
    struct Case {
        int level;
        int burst, rate, emit;
    };
    // A burst of 40, 20 per second for one second, Emit(10); a burst never rounds to nothing.
    for (const Case c : {Case{2, 40, 20, 10}, Case{1, 26, 13, 7}, Case{0, 14, 7, 4}}) {
        SCOPED_TRACE(c.level);
        engine::platform::QualitySettings::SetQualityLevel(c.level);
        Node* n = Node::Create("sparks");
        auto* ps = n->AddComponent<ParticleSystem>();
        // Duration and lifetime both exceed the time stepped here, so no particle dies and a
        // difference in count equals the number emitted.
        ps->main.duration = 5.f;
        ps->main.startLifetime = 10.f;
        // Kept at zero for the first step so that the count holds the burst alone; the rate is
        // switched on afterwards.
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{0.f, 40}};
        Step();
        EXPECT_EQ(ps->particleCount(), c.burst);
        ps->emission.rateOverTime = 20.f;
        StepSeconds(1.f);
        // A tolerance of one, since emission over time may have a fraction of a particle pending
        // when the second ends.
        EXPECT_NEAR(ps->particleCount() - c.burst, c.rate, 1);
        const int before = ps->particleCount();
        ps->Emit(10);
        EXPECT_EQ(ps->particleCount() - before, c.emit);
        engine::Destroy(n);
        Step();
    }
    engine::platform::QualitySettings::SetQualityLevel(2);
    Node* n = Node::Create("spark");
    auto* ps = n->AddComponent<ParticleSystem>();
    // At the lowest level a burst of 1 would scale to 0.35 and round to 0; the count must still be
    // 1.
    engine::platform::QualitySettings::SetQualityLevel(0);
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, 1}};
    Step();
    EXPECT_EQ(ps->particleCount(), 1);
    // The level is shared state, so it is put back for the tests that follow. EXPECT does not
    // leave the function on failure, so this line is still reached.
    engine::platform::QualitySettings::SetQualityLevel(2);
}

TEST_F(GfxScene, CameraRaysAndScreenPoints)
{
    Node* n = Node::Create("cam");
    n->SetPosition({0.f, 0.f, -10.f});
    auto* cam = n->AddComponent<Camera>();
    cam->fieldOfView = 60.f;
    const Ray centre = cam->ScreenPointToRay({cam->pixelWidth() / 2.f, cam->pixelHeight() / 2.f});
    EXPECT_NEAR(glm::dot(centre.direction, glm::vec3(0, 0, 1)), 1.f, 1e-4f);
    // The result holds pixels in x and y and the distance along the view axis in z: from -10 to 0
    // is 10. ScreenToWorldPoint needs that z to find the same point again.
    const glm::vec3 s = cam->WorldToScreenPoint({2.f, 1.f, 0.f});
    EXPECT_GT(s.x, cam->pixelWidth() / 2.f) << "+X is to the right";
    EXPECT_GT(s.y, cam->pixelHeight() / 2.f) << "+Y is up (origin bottom-left)";
    EXPECT_NEAR(s.z, 10.f, 1e-3f);
    const glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, glm::vec3(2.f, 1.f, 0.f)), 0.f, 1e-3f);
}

// A camera fitted to a width sees the same sides on every screen at least as
// narrow as its aspect, and keeps its own field on wider ones; its frame can
// sit anywhere in a taller screen, or in the safe area.
TEST_F(GfxScene, CameraFittedToAWidthKeepsItsSidesOnNarrowerScreens)
{
    Node* n = Node::Create("cam");
    n->SetPosition({0.f, 0.f, -10.f});
    auto* cam = n->AddComponent<Camera>();
    cam->fieldOfView = 50.f;
    cam->fitWidthAspect = 9.f / 16.f;
    // The right edge of the reference view at distance 10: half the height is 10 * tan(25°), about
    // 4.66, and 9/16 of that is about 2.62.
    const glm::vec3 edge{10.f * std::tan(glm::radians(25.f)) * 9.f / 16.f, 0.f, 0.f};
    struct Case {
        int width, height;
        // Zero marks a screen narrower than the reference, where the test asks only for a field
        // wider than 50 degrees.
        float verticalFov;
    };
    const Case cases[] = {{1080, 1920, 50.f}, {1080, 2340, 0.f}, {1080, 2400, 0.f}, {1440, 1920, 50.f}, {1920, 1080, 50.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::platform::Screen::SetSize(c.width, c.height);
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        if (c.verticalFov > 0.f) EXPECT_FLOAT_EQ(cam->VerticalFieldOfView(aspect), c.verticalFov);
        else EXPECT_GT(cam->VerticalFieldOfView(aspect), 50.f);
        const glm::vec3 s = cam->WorldToViewportPoint(edge);
        // 1080/1920 and 9/16 are both exactly 0.5625 in a float, so the reference screen itself
        // takes this branch.
        if (aspect <= 9.f / 16.f) EXPECT_NEAR(s.x, 1.f, 1e-4f) << "the reference's right edge stays the screen's";
        else EXPECT_LT(s.x, 1.f);
        EXPECT_NEAR(s.y, 0.5f, 1e-4f);
    }
    // Anchored at the bottom, the reference frame's lower edge stays the screen's.
    const glm::vec3 low{0.f, -10.f * std::tan(glm::radians(25.f)), 0.f};
    for (const float anchor : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(anchor);
        cam->fitWidthAnchor = anchor;
        engine::platform::Screen::SetSize(1080, 2400);
        // The reference frame fills 0.8 of the taller screen, leaving 0.2 to share out: its lower
        // edge sits at 0, 0.1 or 0.2 for anchors 0, 0.5 and 1.
        const float share = 1920.f / 2400.f;
        EXPECT_NEAR(cam->WorldToViewportPoint(low).y, anchor * (1.f - share), 1e-4f);
        engine::platform::Screen::SetSize(1080, 1920);
        EXPECT_NEAR(cam->WorldToViewportPoint(low).y, 0.f, 1e-4f) << "the reference aspect itself is untouched";
    }
    // Fitted to the safe area, the reference's field spans it and the bars show more around it.
    cam->fitWidthAnchor = 0.5f;
    cam->frameSafeArea = true;
    engine::platform::Screen::SetSize(1080, 1920);
    // Leaves 1920 - 110 - 80 = 1730 pixels of height, from 80 to 1810. That area is wider in shape
    // than 9:16, so the 50 degree field spans its full height.
    engine::platform::Screen::SetSafeAreaInsets({0, 0, 110, 80});
    EXPECT_NEAR(cam->WorldToViewportPoint(low).y, 80.f / 1920.f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint(-low).y, 1810.f / 1920.f, 1e-4f);
    // The safe area's middle is at y = 945, not the screen's 960.
    const Ray middle = cam->ScreenPointToRay({540.f, 80.f + 1730.f * 0.5f});
    EXPECT_NEAR(glm::dot(middle.direction, glm::vec3(0, 0, 1)), 1.f, 1e-5f) << "the axis stays on the safe area's middle";
    engine::platform::Screen::SetSafeAreaInsets({});
    engine::platform::Screen::SetSize(540, 960);
}

// A state change costs a draw call only when a quad follows it. The five are: three plain quads,
// text mode, the clip rectangle, the other texture, and the first texture again.
TEST(GfxSpriteBatch, StateChangesSplitDrawCallsOnly)
{
    Texture atlas(4, 4), other(4, 4);
    SpriteBatch b;
    b.Begin(100, 100);
    b.SetTexture(&atlas);
    b.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    b.AddQuad({10, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    b.SetTexture(&atlas); // same state: still one call
    b.AddQuad({20, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    EXPECT_EQ(b.drawCallCount(), 1);
    b.SetTextMode({});
    b.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    b.SetClipRect({0, 0, 50, 50});
    b.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    // Three changes with no quad between them make one new call, not three.
    b.SetTexture(&other);
    b.SetImageMode();
    b.ClearClipRect();
    b.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    b.SetTexture(&atlas);
    b.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    b.End();
    EXPECT_EQ(b.drawCallCount(), 5);
    // Three quads at six indices each, all merged into the first call.
    EXPECT_EQ(b.commands()[0].indexCount, 18u);
    // More holes than a command keeps; the surplus is dropped and the count stops at kMaxHoles.
    std::vector<SpriteHole> holes(12);
    b.SetHoles(holes);
    b.AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.f));
    EXPECT_EQ(b.commands().back().holeCount, SpriteBatch::kMaxHoles);
    b.Begin(100, 100);
    EXPECT_EQ(b.drawCallCount(), 0);
}

// The 3x3 block placed at (2, -1) covers x 2 to 4 and y -1 to 1, of which only x 2 to 3 and y 0 to
// 1 lie in the 4x2 texture. The checks read one pixel in each row that was written and one just
// left of the block.
TEST(GfxTexture, SubRectanglesAreClipped)
{
    Texture t(4, 2);
    const std::vector<uint8_t> red(3 * 3 * 4, 200);
    t.SetPixels(2, -1, 3, 3, red.data());
    EXPECT_EQ(t.pixels()[(0 * 4 + 2) * 4], 200);
    EXPECT_EQ(t.pixels()[(1 * 4 + 3) * 4], 200);
    EXPECT_EQ(t.pixels()[(1 * 4 + 1) * 4], 0);
}

} // namespace
