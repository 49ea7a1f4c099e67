/*
 * Answers calls from the rest of the game by forwarding them to the bound root, and keeps
 * launch-time bookkeeping in statics beside it. Some calls cope with having no root, returning
 * null, false or a default, while the others assert that one is bound. A currency operation gives
 * its feedback, edits the balance in the save data, marks that data changed and then raises its
 * events. The launch check compares stored times with the clock and has to run before the focus
 * check, which overwrites the stored launch time.
 */
#include "game/session/Session.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/sdk/Reachability.h"
#include "game/config/GameAssets.h"
#include "game/config/GameConfig.h"
#include "game/save/GameDatas.h"
#include "game/services/AAdsAgent.h"
#include "game/services/HapticPlayer.h"
#include "game/sound/SoundManager.h"

#include <ctime>

namespace Nimbo {
namespace {

std::uint32_t NowTimeStamp()
{
    return static_cast<std::uint32_t>(engine::Clock::ToUnixSeconds(engine::Clock::UtcNow()));
}

// Day of the year, 1 to 366, of a UTC time stamp.
int DayOfYear(std::uint32_t timeStamp)
{
    // gmtime_r writes into the caller's own tm, so no static buffer is shared. tm_yday counts from
    // 0, hence the added 1: stamp 0, which is 1 January 1970, gives day 1.
    std::time_t t = static_cast<std::time_t>(timeStamp);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_yday + 1;
}

std::chrono::seconds Between(std::uint32_t from, std::uint32_t to)
{
    // Both stamps are widened before subtracting, so a clock set back gives a negative span: from
    // 100 to 40 is -60 seconds, where unsigned arithmetic would wrap to over four billion.
    return std::chrono::seconds(static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from));
}

} // namespace

GameDatas& Session::datas()
{
    ENGINE_ASSERT(s_root, "Session::datas without a services root");
    return s_root->rootDatas();
}

GameConfig& Session::config()
{
    ENGINE_ASSERT(s_root, "Session::config without a services root");
    return s_root->rootConfig();
}

const GameConfig& Session::settings()
{
    // Built on the first call and kept until exit, so the returned reference stays valid for
    // callers that hold it.
    static const GameConfig defaults;
    return s_root ? s_root->rootConfig() : defaults;
}

GameAssets& Session::assets()
{
    ENGINE_ASSERT(s_root, "Session::assets without a services root");
    return s_root->rootAssets();
}

AdsManagement::AAdsAgent* Session::adsAgent() { return s_root ? s_root->rootAdsAgent() : nullptr; }

// The scene's own main camera stands in until one is assigned.
engine::gfx::Camera* Session::mainCamera()
{
    auto* assigned = s_root ? s_root->rootMainCamera() : nullptr;
    return assigned ? assigned : engine::gfx::Camera::main();
}

APublisherInterface* Session::publisher() { return s_root ? s_root->rootPublisher() : nullptr; }

const engine::NumberCulture& Session::currentCulture()
{
    return s_currentCulture ? *s_currentCulture : engine::NumberCulture::Current();
}

std::uint32_t Session::utcTime()
{
    // Counts on from the launch stamp by engine time and does not read the device clock again. A
    // launch stamp of 1000 and 12.7 elapsed seconds give 1012, the fraction being cut. Until
    // CheckAppLaunchTimes has run the base is 0, so the result is no real date.
    return s_utcLaunchTime + static_cast<std::uint32_t>(engine::Time::realtimeSinceStartupAsDouble());
}

engine::UtcTime Session::ConvertTimeStampToDateTime(std::uint32_t timeStamp)
{
    return engine::FakeClock::UtcFromUnixSeconds(timeStamp);
}

void Session::SaveGameDatas()
{
    if (s_root) s_root->rootDatas().Changed();
}

bool Session::isSavePending() { return s_root && s_root->rootDatas().hasUnsavedChanges(); }

void Session::LoadScene(const std::string& sceneName)
{
    // The save is requested before the scene change, and also when there is no engine instance to
    // do the loading.
    SaveGameDatas();
    if (auto* engine = engine::Engine::Instance()) engine->LoadScene(sceneName);
}

void Session::Quit()
{
    if (auto* engine = engine::Engine::Instance()) engine->Quit();
}

bool Session::isAdsEnabled() { return s_root && config().application.enableAds; }

bool Session::CanWatchRewardedVideo(const std::string& placement)
{
    // Also false without a root, so the checks run from configuration to agent to network, and the
    // agent is asked about the placement only once all of those hold.
    if (!isAdsEnabled()) return false;
    auto* agent = adsAgent();
    if (!agent || !agent->IsAlive()) return false;
    if (!engine::sdk::Reachability::IsOnline()) return false;
    return agent->IsRewardedAdReady(placement);
}

void Session::ShowRatebox()
{
    if (!s_root || !config().ratebox.useRatebox) return;
    s_root->ShowRatebox();
}

void Session::AddCurrency(const std::string& currency, std::uint64_t value)
{
    // The default feedback comes from config(), so this overload needs a bound root even for a
    // value of 0.
    AddCurrency(currency, value, config().game.gainCurrencyDefaultFeedback);
}

void Session::AddCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags)
{
    // Adding nothing stays silent: no feedback, no change mark and no events.
    if (value == 0) return;
    if (HasFlag(feedbackFlags, FeedbackFlags::Sound)) {
        auto asset = assets().GetCurrencyAsset(currency);
        auto* sounds = asset && asset->soundToPlay ? SoundManager::Instance() : nullptr;
        if (sounds) sounds->PlaySound(asset->soundToPlay.get(), PlaySoundOptions{}, 1.f, 1.f);
    }
    if (HasFlag(feedbackFlags, FeedbackFlags::Haptic)) HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    // A reference into the dictionary, so the assignment below edits the save data directly.
    std::uint64_t& balance = datas().currencyDictionary()[currency];
    const std::uint64_t before = balance;
    balance = engine::SaturatingAdd(balance, value);
    // The real gain is smaller than asked when the sum hits the 64-bit limit: with room for only 3
    // more, adding 10 gains 3, and the difference exposes it.
    if (balance - before != value)
        engine::Log::Error("AddCurrency: adding " + std::to_string(value) + " " + currency + " to a balance of " +
            std::to_string(before) + "; the balance stops at " + std::to_string(balance));
    // Copied before any handler runs, so both events carry this call's result even if a handler
    // changes the same balance.
    const std::uint64_t newBalance = balance;
    datas().Changed();
    onCurrencyChange.Invoke(currency, newBalance);
    // Reports what was really gained, not what was asked for; that is 0 if the balance was already
    // full.
    onCurrencyAdded.Invoke(currency, newBalance - before);
}

void Session::RemoveCurrency(const std::string& currency, std::uint64_t value)
{
    RemoveCurrency(currency, value, config().game.loseCurrencyDefaultFeedback);
}

void Session::RemoveCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags)
{
    if (value == 0) return;
    if (HasFlag(feedbackFlags, FeedbackFlags::Haptic)) HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    std::uint64_t& balance = datas().currencyDictionary()[currency];
    const std::uint64_t before = balance;
    // Checked before subtracting because the balance is unsigned. Removing 8 from 5 leaves 0, and
    // the removal event then reports 5.
    if (value > balance) {
        engine::Log::Error("RemoveCurrency: removing " + std::to_string(value) + " " + currency + " from a balance of " +
            std::to_string(balance) + "; the balance stops at 0");
        balance = 0;
    } else {
        balance -= value;
    }
    const std::uint64_t newBalance = balance;
    datas().Changed();
    onCurrencyChange.Invoke(currency, newBalance);
    // Taking from an empty balance still raises onCurrencyChange above, but not this event, since
    // nothing came off.
    if (before > newBalance) onCurrencyRemoved.Invoke(currency, before - newBalance);
}

void Session::SetCurrency(const std::string& currency, std::uint64_t value, FeedbackFlags feedbackFlags)
{
    if (HasFlag(feedbackFlags, FeedbackFlags::Haptic)) HapticPlayer::PlayGlobalHaptic(HapticTypes::LightImpact, false);
    // Unlike adding and removing, a value of 0 or an unchanged value goes through here, and only
    // onCurrencyChange is raised.
    datas().currencyDictionary().Set(currency, value);
    datas().Changed();
    onCurrencyChange.Invoke(currency, value);
}

void Session::CheckAppLaunchTimes()
{
    GameDatas& d = datas();
    const std::uint32_t now = NowTimeStamp();
    // Zero means no first launch is stored yet; filling it in first makes the span below 0 on that
    // launch.
    if (d.firstApplicationLaunchTime() == 0) d.firstApplicationLaunchTime(now);
    s_timeSinceFirstLaunch = Between(d.firstApplicationLaunchTime(), now);
    s_utcLaunchTime = now;
    const int today = DayOfYear(now);
    if (DayOfYear(d.lastApplicationQuitTime()) != today) s_newDay = true;
    // Reads the previous launch time, which CheckAppFocusTimes replaces with the current one; run
    // after it, the difference would be 0 and the streak would not move.
    const int days = today - DayOfYear(d.lastApplicationLaunchTime());
    // With the last launch on day 41, a launch on day 42 adds one to the streak, one on day 44
    // restarts it at 1, and a second on day 41 leaves it alone.
    if (days == 1) d.consecutiveDaysLaunches(d.consecutiveDaysLaunches() + 1);
    else if (days >= 2) d.consecutiveDaysLaunches(1);
    // Without a stored quit time the span would reach back to 1970, so it keeps its previous
    // value.
    if (d.lastApplicationQuitTime() != 0) s_timeSinceLastAppQuit = Between(d.lastApplicationQuitTime(), now);
    // Set before the event, so handlers that ask utcInitialized() already get true.
    s_utcInitialized = true;
    onUTCTimeUpdated.Invoke();
}

void Session::CheckAppFocusTimes()
{
    GameDatas& d = datas();
    const std::uint32_t now = NowTimeStamp();
    d.lastApplicationLaunchTime(now);
    // Only ever raised here: once a new day is seen, the flag holds until ResetStatics clears it.
    if (DayOfYear(d.lastApplicationQuitTime()) != DayOfYear(now)) s_newDay = true;
    s_timeSinceLastAppQuit = Between(d.lastApplicationQuitTime(), now);
    onUTCTimeUpdated.Invoke();
}

void Session::ResetStatics()
{
    // The root is only let go, not destroyed, because it is not owned here. Handlers subscribed to
    // the events are left in place.
    s_root = nullptr;
    s_currentCulture = nullptr;
    s_utcInitialized = false;
    s_utcLaunchTime = 0;
    s_newDay = false;
    s_timeSinceLastAppQuit = std::chrono::seconds{0};
    s_timeSinceFirstLaunch = std::chrono::seconds{0};
}

} // namespace Nimbo
