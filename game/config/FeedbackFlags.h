#pragma once
// Feedback played when a currency changes, and the haptic types it may use.

#include "engine/sdk/Haptics.h"

namespace Nimbo {

using HapticTypes = engine::sdk::HapticTypes;

enum class FeedbackFlags : int { None = 0, Haptic = 1, Sound = 16 };

constexpr FeedbackFlags operator|(FeedbackFlags a, FeedbackFlags b)
{
    return static_cast<FeedbackFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr FeedbackFlags operator&(FeedbackFlags a, FeedbackFlags b)
{
    return static_cast<FeedbackFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(FeedbackFlags flags, FeedbackFlags flag) { return (flags & flag) == flag; }

} // namespace Nimbo
