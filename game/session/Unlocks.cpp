/*
 * Passes unlock requests to the save data and sends an analytics event for those that succeed.
 * Both direct and random unlocks end in the same report.
 */
#include "game/session/Unlocks.h"

#include "game/config/UnlockableContent.h"
#include "game/save/GameDatas.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/Session.h"

namespace Nimbo::Unlocks {

namespace {

void Report(UnlockableContentType type, int index)
{
    // Looks the content up by type and index to get its name, so the pair must exist in the save
    // data.
    AnalyticsManager::SendEvent("content_unlocked",
        {{"content_type", ToString(type)}, {"content_index", index},
            {"content_name", Session::datas().GetUnlockableContent(type, index)->name()}},
        false);
}

} // namespace

bool Unlock(UnlockableContentType type, int index, int videoPrice)
{
    // A refused claim returns before the report, so repeated claims on one item do not send extra
    // events.
    if (!Session::datas().UnlockContent(type, index, videoPrice)) return false;
    Report(type, index);
    return true;
}

bool Unlock(const UnlockableContent& content)
{
    return Unlock(content.unlockableContentType, content.index, content.itemRVCountPrice);
}

UnlockableContent* UnlockRandom(UnlockableContentType type, int remainingCount)
{
    auto [content, index] = Session::datas().UnlockRandomUnlockableContent(type, remainingCount);
    if (content) Report(type, index);
    return content;
}

} // namespace Nimbo::Unlocks
