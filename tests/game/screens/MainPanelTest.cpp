// The home screen and the rank widgets [screens][main].

#include "ScreensFixture.h"

#include "engine/core/ContextState.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/LayoutGroup.h"
#include "game/config/TextResources.h"
#include "game/content/screens/ScreenContent.h"
#include "game/screens/LevelProgressionContainer.h"
#include "game/screens/NicknameGenerator.h"
#include "game/screens/VsPlayerDisplay.h"

using namespace screenstest;
using Nimbo::Scene::MainScene::UI::LevelProgressionContainer;
using Nimbo::Scene::MainScene::UI::NicknameGenerator;
using Nimbo::Scene::MainScene::UI::VsPlayerDisplay;

namespace {

// Boots the game to its home screen and reads the name, the world and the progress dots off the
// nodes, then restarts it to see that the name holds. The nickname list and the opponent's rank
// are checked below as plain functions, without this fixture.
class ScreensMainPanel : public ScreensFixture {};

TEST_F(ScreensMainPanel, ShowsNameRankAndTheDotsOfTheWorld)
{
    // Progress is set through Boot's callback, so the launch itself has to bring the panel up for
    // it.
    Boot([] {
        datas().levelProgression(2);
        datas().CurrentPlanetIndex(5);
    });
    EXPECT_FALSE(Covered()) << "the launch cover has opened on the main panel";
    EXPECT_EQ(game()->gameState(), Nimbo::GameManager::GameState::InMenu);
    const std::string name = Text("PlayerNameText");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, datas().playerName()) << "a new player's name is kept";
    EXPECT_EQ(Text("PlayerRankText"), "WORLD 2") << "planet 6 is in the second world";

    // The current dot blinks, and this wait catches it between its two end colours. A different
    // length could land on one of them and fail the checks on blink.
    harness->StepSeconds(0.6);
    auto* strip = Component<LevelProgressionContainer>("LevelProgressionContainer");
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->m_layoutElements.size(), 4u);
    // Index 5 with four planets to a world: 5 / 4 gives the second world and 5 % 4 gives 1, the
    // second dot, which is the wide one.
    EXPECT_FLOAT_EQ(strip->m_layoutElements[1]->preferredWidth, LevelProgressionContainer::kCurrentWidth) << "planet 6 is the second of its world";
    for (size_t i : {0u, 2u, 3u}) EXPECT_FLOAT_EQ(strip->m_layoutElements[i]->preferredWidth, LevelProgressionContainer::kOtherWidth) << i;
    // The dot behind the player has the first colour, and the two ahead share the last one.
    EXPECT_EQ(strip->m_fillImgArray[0]->color(), strip->m_fillColors[0]);
    EXPECT_EQ(strip->m_fillImgArray[2]->color(), strip->m_fillColors[3]);
    EXPECT_EQ(strip->m_fillImgArray[3]->color(), strip->m_fillColors[3]);
    const glm::vec4 blink = strip->m_fillImgArray[1]->color();
    EXPECT_NE(blink, strip->m_fillColors[0]);
    EXPECT_NE(blink, strip->m_fillColors[3]);

    StartPlaying();
    harness->StepSeconds(0.5);
    EXPECT_FALSE(Shown("MainPanel"));
    EXPECT_EQ(game()->gameState(), Nimbo::GameManager::GameState::InGame);
}

TEST_F(ScreensMainPanel, NameSurvivesARestart)
{
    Boot();
    const std::string name = Text("PlayerNameText");
    harness->Restart(Nimbo::Scene::kInitScene);
    ASSERT_TRUE(harness->StepUntil([this] { return Shown("MainPanel") && !Covered(); }, 10.0));
    EXPECT_EQ(Text("PlayerNameText"), name);
}

TEST(ScreensNicknameGenerator, SplitsTheResourceAtLineFeedsKeepingEmptyEntries)
{
    {
        // The list is read once per context: each resource gets its own.
        const engine::ContextState context;
        Nimbo::TextResources::Register("nicknames", "Ace\n\nBolt");
        // Two line feeds in a row leave an empty name between them, so the text gives three
        // entries.
        EXPECT_EQ(NicknameGenerator::NickNames(), (std::vector<std::string>{"Ace", "", "Bolt"}));
        // The pick is random, so the draws can only be checked for belonging to the list.
        for (int i = 0; i < 20; ++i) {
            const std::string n = NicknameGenerator::GetRandomNickname();
            EXPECT_TRUE(n == "Ace" || n.empty() || n == "Bolt") << n;
        }
    }
    const engine::ContextState context;
    Nimbo::TextResources::Register("nicknames", Nimbo::Content::screens::NicknameList());
    EXPECT_GE(NicknameGenerator::NickNames().size(), 100u);
    for (const std::string& n : NicknameGenerator::NickNames()) EXPECT_FALSE(n.empty());
}

TEST(ScreensVsPlayerDisplay, OpponentRankIsNeverBelowOne)
{
    for (int draw = -2; draw <= 1; ++draw) EXPECT_EQ(VsPlayerDisplay::OpponentRank(0, draw), 1) << draw;
    for (int draw = 2; draw <= 4; ++draw) EXPECT_EQ(VsPlayerDisplay::OpponentRank(0, draw), draw) << draw;
    // The draw is added to the player's rank and the sum is held at 1 or more: 0 - 2 becomes 1,
    // while 10 - 2 stays 8.
    EXPECT_EQ(VsPlayerDisplay::OpponentRank(10, -2), 8);
}

} // namespace
