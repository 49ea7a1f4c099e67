#pragma once
// Who plays an --autoplay run: the bot, or a person of one of three kinds.

#include <optional>
#include <string_view>

namespace Nimbo::Autoplay {

enum class Player { Bot, Engaged, Casual, Idle };

// "bot", "engaged", "casual", "idle"; nothing for another word.
inline std::optional<Player> ParsePlayer(std::string_view name)
{
    if (name == "bot") return Player::Bot;
    if (name == "engaged") return Player::Engaged;
    if (name == "casual") return Player::Casual;
    if (name == "idle") return Player::Idle;
    return std::nullopt;
}

} // namespace Nimbo::Autoplay
