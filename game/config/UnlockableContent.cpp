/*
 * Stamps each shop item with its array position and its info's content type, skipping null
 * entries.
 */
#include "game/config/UnlockableContent.h"

namespace Nimbo {

void UnlockableContentInfo::Validate()
{
    // A null entry still takes up its position, so the indices match the array.
    for (std::size_t i = 0; i < unlockableContentArray.size(); ++i)
        if (unlockableContentArray[i]) unlockableContentArray[i]->index = static_cast<int>(i);
    CopyTypeToContent();
}

void UnlockableContentInfo::CopyTypeToContent()
{
    for (auto& content : unlockableContentArray)
        if (content) content->unlockableContentType = unlockableContentType;
}

} // namespace Nimbo
