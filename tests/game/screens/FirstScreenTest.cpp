// What a player first sees: no frame of the boot (no black launch cover, no
// half-built scene) is ever drawn or shown; the first frame is the main panel
// over the first planet, with the opening cover already lifting.

#include "ScreensFixture.h"

#include "engine/runtime/EngineSystems.h"
#include "engine/uikit/Image.h"
#include "game/ui/FadeManager.h"
#include "game/ui/SimpleFade.h"

namespace screenstest {
namespace {

class ScreensFirstScreen : public ScreensFixture {
protected:
    bool presentable() { return harness->engine().systems()->presentable(); }
    float coverAlpha() const
    {
        const Nimbo::FadeManager* fades = Nimbo::FadeManager::Instance();
        const Nimbo::SimpleFade* simple = fades ? fades->m_simpleFadeEffect : nullptr;
        if (!simple || !simple->node()->activeInHierarchy()) return 0.f;
        return simple->m_image ? simple->m_image->color().a : 1.f;
    }
};

} // namespace

TEST_F(ScreensFirstScreen, NoFrameIsShownBeforeTheLevelAndTheSaveAreReady)
{
    harness = std::make_unique<engine::platform::Harness>();
    harness->Boot(Nimbo::Scene::kInitScene);
    EXPECT_FALSE(presentable()) << "the first frame of the boot would be shown";
    int frames = 0;
    while (!presentable() && frames < 600) {
        EXPECT_FALSE(Nimbo::GameManager::levelLoaded && Nimbo::GameDatas::isInitialized())
            << "the level and the save were ready at frame " << frames << " and the screen still held";
        harness->Step();
        ++frames;
    }
    ASSERT_TRUE(presentable()) << "the screen never became presentable";
    EXPECT_GT(frames, 1);

    // The frame that lets the screen be seen has the whole first screen.
    EXPECT_TRUE(Nimbo::GameManager::levelLoaded);
    EXPECT_TRUE(Nimbo::GameDatas::isInitialized());
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_NE(harness->Find("Planet_Ember"), nullptr);
    const engine::Node* launch = harness->Find("LaunchGameFade");
    const auto* launchImage = launch ? launch->GetComponent<engine::ui::Image>() : nullptr;
    EXPECT_FALSE(launchImage && launch->activeInHierarchy() && launchImage->color().a > 0.f)
        << "the opaque launch cover would be the first sight";

    // The opening cover lifts from the first frame seen, without a wait on black.
    EXPECT_EQ(config().ui.fadeTransitionDelay, 0.f);
    const float first = coverAlpha();
    harness->Step(3);
    EXPECT_LT(coverAlpha(), first);
    ASSERT_TRUE(harness->StepUntil([this] { return coverAlpha() == 0.f; }, config().ui.fadeTransitionDuration + 0.2));
    EXPECT_TRUE(presentable());
}

// A second services root (a reload of the first scene) dies at once: it must
// not hide a game already on screen.
TEST_F(ScreensFirstScreen, ReloadingTheFirstSceneKeepsTheGameOnScreen)
{
    Boot();
    ASSERT_TRUE(presentable());
    harness->engine().LoadScene(Nimbo::Scene::kInitScene);
    harness->Step(3);
    EXPECT_TRUE(presentable());
}

} // namespace screenstest
