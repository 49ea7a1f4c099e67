#pragma once
// Unlocking content in the running game's save data; each unlock is reported
// as "content_unlocked".

#include "game/config/ContentEnums.h"

namespace Nimbo {
class UnlockableContent;
}

namespace Nimbo::Unlocks {

// True when this call unlocked it; a video price counts one claim a call.
bool Unlock(UnlockableContentType type, int index, int videoPrice);
bool Unlock(const UnlockableContent& content);
// A random locked shop item of the type, unlocked; null when none is left.
UnlockableContent* UnlockRandom(UnlockableContentType type, int remainingCount);

} // namespace Nimbo::Unlocks
