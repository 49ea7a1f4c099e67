// The win panel's bonus gauge and the reward multiplier on a bare UI [screens][widgets].

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "engine/core/Core.h"
#include "engine/runtime/Harness.h"
#include "engine/uikit/UI.h"
#include "game/session/Session.h"
#include "game/app/Scenes.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/screens/ItemUnlockGauge.h"
#include "game/screens/RewardGaugeMultiplier.h"
#include "game/screens/VsPlayerDisplay.h"
#include "game/ui/PushButton.h"

using namespace Nimbo::Scene::MainScene::UI;

namespace {

// The services root alone, so the gauge reads and writes a real save.
class ScreensWidgets : public ::testing::Test {
protected:
    // Boots the init scene and waits for the main scene to become active, so saves and config
    // exist before a test touches them. Hooks are cleared before the scenes are registered, and
    // each test then builds its widget by hand under a bare canvas.
    void SetUp() override
    {
        Nimbo::Scene::ClearHooks();
        Nimbo::Scene::RegisterGameScenes();
        harness.Boot(Nimbo::Scene::kInitScene);
        ASSERT_TRUE(harness.StepUntil([this] { return harness.engine().activeSceneName() == Nimbo::Scene::kMainScene; }, 5.0));
        // A fixed screen size keeps the layout the same on whatever machine runs the tests.
        engine::ui::UiSystem::Get().SetScreenSize(1080, 1920);
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override
    {
        harness.Shutdown();
    }
    // Places a node of the given size at the centre of its parent, so x runs from minus half the
    // parent's width to plus half.
    engine::Node* Box(const char* name, engine::Node* parent, glm::vec2 size)
    {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::ui::Rt(n)->Place({0.5f, 0.5f}, {0.f, 0.f}, size);
        return n;
    }

    // Declared ahead of the harness, so it is built before it and destroyed after it.
    engine::LogCapture quiet;
    engine::platform::Harness harness;
    engine::Node* canvas = nullptr;
};

TEST_F(ScreensWidgets, BonusGaugeFillsInFourWinsThenStartsAgain)
{
    // Four wins to a bonus make each win worth a quarter of the bar.
    Nimbo::Session::config().meta.levelCountToUnlockBonus = 4;
    ItemUnlockGauge* gauge;
    engine::Node* complete;
    {
        // The gauge and the nodes it points to are wired inside one scope, which closes before the
        // gauge is first used. The other tests build their widgets the same way.
        engine::ConstructionScope scope;
        engine::Node* root = Box("Gauge", canvas, {600.f, 100.f});
        gauge = root->AddComponent<ItemUnlockGauge>();
        engine::Node* bar = Box("Bar", root, {0.f, 40.f});
        gauge->m_gaugeBarRect = engine::ui::Rt(bar);
        gauge->m_completionPercentTxt = Box("Percent", root, {200.f, 40.f})->AddComponent<engine::ui::Text>();
        complete = Box("Complete", root, {10.f, 10.f});
        gauge->m_completeNodes = {complete};
    }
    const char* percents[] = {"25%", "50%", "75%", "100%"};
    // On the fourth win label and save part ways: the text reads 100% while the stored progress is
    // already back at 0 for the next round.
    const float stored[] = {0.25f, 0.5f, 0.75f, 0.f};
    for (int win = 0; win < 4; ++win) {
        bool finished = false, completed = false;
        // Set anew in each pass because it captures that pass's flags by reference; the previous
        // callback refers to variables that are gone.
        gauge->onAnimationFinishAction = [&](bool c) {
            finished = true;
            completed = c;
        };
        gauge->SetInstantInitValue(nullptr);
        EXPECT_FALSE(complete->activeSelf()) << win;
        gauge->AnimateGauge();
        ASSERT_TRUE(harness.StepUntil([&] { return finished; }, 5.0));
        EXPECT_EQ(gauge->m_completionPercentTxt->text(), percents[win]);
        EXPECT_EQ(completed, win == 3);
        EXPECT_EQ(complete->activeSelf(), win == 3);
        EXPECT_FLOAT_EQ(Nimbo::Session::datas().levelGiftProgression(), stored[win]);
    }
}

TEST_F(ScreensWidgets, LineMultiplierFollowsItsCursorAndStopsOnClick)
{
    LineRewardGaugeMultiplier* gauge;
    Nimbo::UI::PushButton* reward;
    {
        engine::ConstructionScope scope;
        engine::Node* b = Box("Reward", canvas, {300.f, 120.f});
        b->AddComponent<engine::ui::Image>();
        reward = b->AddComponent<Nimbo::UI::PushButton>();
        engine::Node* root = Box("Gauge", canvas, {800.f, 100.f});
        gauge = root->AddComponent<LineRewardGaugeMultiplier>();
        engine::Node* cursor = Box("Cursor", root, {20.f, 80.f});
        // The gauge is 800 wide and centred, so -400 is its left end and the cursor starts in the
        // first zone.
        engine::ui::Rt(cursor)->anchoredPosition({-400.f, 0.f});
        gauge->m_cursorRect = engine::ui::Rt(cursor);
        gauge->m_rewardButton = reward;
        // Four bounds cut the bar into five zones of 160: -400 to -240 pays 2, up to -80 pays 3,
        // up to 80 pays 5, then 3 and 2 again.
        gauge->m_xPosStepValuesArray = {-240.f, -80.f, 80.f, 240.f};
        gauge->m_multiplierValueArray = {2, 3, 5, 3, 2};
    }
    std::vector<int> seen;
    gauge->onMultiplierUpdateAction = [&](int m) { seen.push_back(m); };
    harness.Step(2);
    EXPECT_EQ(gauge->currentMultiplier, 2);
    // Half the loop time brings the cursor from -400 to about 0, inside the zone that pays 5. On
    // the way it enters the 3 zone and then the 5 zone, hence at least two reports.
    harness.StepSeconds(Nimbo::Session::config().ui.gaugeMultiplierRVLoopDuration * 0.5);
    EXPECT_EQ(gauge->currentMultiplier, 5) << "half way across: the middle zone";
    EXPECT_EQ(seen.back(), 5);
    EXPECT_GE(seen.size(), 2u) << "each zone crossed is reported";

    reward->isInteractable(false);
    // Lets the disabled state take effect before the position is read, so later movement would be
    // a real failure.
    harness.Step(2);
    const float x = gauge->m_cursorRect->anchoredPosition().x;
    harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(gauge->m_cursorRect->anchoredPosition().x, x) << "the cursor waits for the button";

    reward->isInteractable(true);
    harness.StepSeconds(0.2);
    // The button is still enabled here, so the cursor stays put because of the stop itself and not
    // the pause tested above.
    gauge->StopOnClick();
    const int chosen = gauge->currentMultiplier;
    const float stoppedAt = gauge->m_cursorRect->anchoredPosition().x;
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(gauge->m_cursorRect->anchoredPosition().x, stoppedAt);
    EXPECT_EQ(gauge->currentMultiplier, chosen);
}

} // namespace

namespace {

TEST_F(ScreensWidgets, VersusInfoNamesBothSidesAndSlidesIn)
{
    // With no level progress the player must be shown as Rank 1, and the opponent's rank is
    // expected between 1 and 4.
    Nimbo::Session::datas().levelProgression(0);
    VsPlayerInfo* info;
    {
        engine::ConstructionScope scope;
        engine::Node* root = Box("Versus", canvas, {1000.f, 300.f});
        info = root->AddComponent<VsPlayerInfo>();
        for (size_t i = 0; i < 2; ++i) {
            engine::Node* side = Box(i == 0 ? "Player" : "Opponent", root, {400.f, 200.f});
            info->m_infoRects[i] = engine::ui::Rt(side);
            info->m_playerNameTextArray[i] = Box("Name", side, {300.f, 60.f})->AddComponent<engine::ui::Text>();
            info->m_playerRankTextArray[i] = Box("Rank", side, {300.f, 60.f})->AddComponent<engine::ui::Text>();
            info->m_scoreTextArray[i] = Box("Score", side, {300.f, 60.f})->AddComponent<engine::ui::Text>();
        }
    }
    info->Init("Me");
    // Init leaves the sides at their hidden positions; the slide to the shown ones runs over the
    // following steps and must be done within a second.
    EXPECT_FLOAT_EQ(info->m_infoRects[0]->anchoredPosition().x, info->m_hiddenX[0]);
    EXPECT_EQ(info->m_playerNameTextArray[0]->text(), "Me");
    EXPECT_EQ(info->m_playerRankTextArray[0]->text(), "Rank 1");
    const std::string opponent = info->m_playerNameTextArray[1]->text();
    EXPECT_FALSE(opponent.empty());
    for (char c : opponent) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << opponent;
    // Skips the five characters of "Rank ", so "Rank 3" parses as 3.
    const int rank = std::stoi(info->m_playerRankTextArray[1]->text().substr(5));
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 4);
    EXPECT_EQ(info->m_scoreTextArray[1]->text(), "0");
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(info->m_infoRects[0]->anchoredPosition().x, info->m_shownX[0]);
    EXPECT_FLOAT_EQ(info->m_infoRects[1]->anchoredPosition().x, info->m_shownX[1]);
    // Index 1 is the opponent. The update must reach both the label and the stored score.
    info->UpdateValues(1, 7);
    EXPECT_EQ(info->m_scoreTextArray[1]->text(), "7");
    EXPECT_EQ(info->m_scores[1], 7);
}

TEST_F(ScreensWidgets, VersusGaugeSharesTheBarByScore)
{
    VsPlayerGauge* gauge;
    {
        engine::ConstructionScope scope;
        engine::Node* root = Box("VersusGauge", canvas, {600.f, 60.f});
        gauge = root->AddComponent<VsPlayerGauge>();
        engine::Node* bar = engine::Node::Create("PlayerShare", root);
        // Placed from the left edge, unlike the centred nodes Box makes, because its width is the
        // player's share of the bar.
        engine::ui::Rt(bar)->Place({0.f, 0.5f}, {0.f, 0.f}, {10.f, 60.f}, {0.f, 0.5f});
        gauge->m_playerGaugeRect = engine::ui::Rt(bar);
        gauge->m_gaugeSize = 600.f;
    }
    gauge->Init("Me");
    // With no score on either side the bar is split evenly: half of 600 is 300.
    EXPECT_FLOAT_EQ(gauge->m_playerGaugeRect->sizeDelta().x, 300.f) << "an even start";
    // The width goes to a quarter of 600, that is 150, in line with the last two arguments, 1 out
    // of 4. The change is animated, hence the wait and the half-unit tolerance.
    gauge->UpdateValues(0, 3, 1.f, 4.f);
    harness.StepSeconds(1.2);
    EXPECT_NEAR(gauge->m_playerGaugeRect->sizeDelta().x, 150.f, 0.5f);
}

} // namespace
