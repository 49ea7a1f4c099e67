#pragma once
// Autoplay: a bot that plays as a person would, only through the screens.
// It reads the game's state to choose (which panel is open, the grid, the
// money) and acts with a finger: buttons found by name are tapped through
// the event system, turrets are dragged onto their twins through the main
// camera, the playfield is tapped to speed the game up, popups are answered
// and simulated videos watched to the end. On the main panel at launch and
// after each win it buys a shop item, a power's upgrade and upgrade cards
// with money it can spare, claims the goals done (after a win), takes a
// rebirth once it is worth it and spends its Shards on the rebirth perks,
// then starts the next level. It never calls a gameplay operation. Its
// choices draw on its own generator, seeded once, so a seeded headless run
// replays exactly. As a person (see PlayerProfile) it makes the same choices
// at a person's pace: it reacts, taps in bursts, looks away, and presses a
// video button only while its budget allows, keeping the last video for a
// boost.

#include <cstdint>
#include <random>
#include <span>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/runtime/InputDriver.h"
#include "game/autoplay/PlayerProfile.h"

namespace Nimbo::Autoplay {

class Bot {
public:
    Bot(engine::Engine& engine, std::uint64_t seed, Player player = Player::Bot);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Whether this player would sit through a rewarded video now: always for
    // the bot, for a person while the budget has one left.
    bool WouldWatchVideo() const;

private:
    void Think();
    bool PersonWaits(double now);
    bool TapButton(std::string_view name);
    bool TapNode(engine::Node* node);
    bool WouldWatch(const engine::Node& videoButton) const;
    bool TapButtonUnder(std::string_view root, std::string_view name);
    bool TapFirst(std::span<const std::string_view> names);
    bool Play();
    bool TryMerge();
    bool TryBuy();
    bool TapPlayfield();
    bool Spend();
    bool BuyCard();
    bool Shop();
    bool UpgradePowers();
    bool ClaimGoals();
    // The rebirth screens: perks while Shards allow, then the rebirth when
    // it is worth taking.
    bool WantsRebirthScreen() const;
    bool RebirthScreens();
    // The pause after an action, after a look that found nothing, after a
    // playfield tap: frames for the bot, the profile's own for a person.
    void Acted(int minFrames, int maxFrames);
    void Looked(int minFrames, int maxFrames);
    void TappedPlayfield(int minFrames, int maxFrames);
    void Wait(int minFrames, int maxFrames);

    engine::Engine& m_engine;
    engine::platform::InputDriver m_finger;
    engine::Engine::HookId m_hook = 0;
    std::mt19937_64 m_rng;
    PlayerProfile m_profile;
    int m_wait = 0;
    // Purchases left on this visit to the main panel (at launch, after each win).
    int m_purchasesLeft;
    bool m_shopVisited = false;
    bool m_leavingShop = false;
    bool m_popupVisited = false;
    bool m_leavingPopup = false;
    // The goals wait for the first win: a launch has its own popups to answer.
    bool m_goalsVisited = true;
    int m_goalPagesLeft = 0;
    int m_patience = 0;
};

} // namespace Nimbo::Autoplay
