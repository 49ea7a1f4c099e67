#include "game/config/GameConfig.h"

#include "engine/core/Log.h"
#include "game/services/HapticPlayer.h"

namespace Nimbo {

void GameConfig::Initialize()
{
    s_isInitialized = false;
    OnRemoteSettingsUpdate();
}

void GameConfig::OnRemoteSettingsUpdate()
{
    if (s_isInitialized) return;
    HapticPlayer::SetGlobalMinInterval(game.hapticMinInterval);
    s_isInitialized = true;
    engine::Log::Info("GameConfig - OnRemoteSettingsUpdate()");
    // Taken out first: a callback that registers another sees the ready flag
    // and runs it at once.
    auto pending = std::move(s_onInitialized);
    s_onInitialized.clear();
    for (auto& callback : pending)
        if (callback) callback();
}

void GameConfig::RegisterOnInitializedCallback(std::function<void()> callback)
{
    if (!callback) return;
    if (s_isInitialized) callback();
    else s_onInitialized.push_back(std::move(callback));
}

void GameConfig::ResetStatics()
{
    s_isInitialized = false;
    s_onInitialized.clear();
}

} // namespace Nimbo
