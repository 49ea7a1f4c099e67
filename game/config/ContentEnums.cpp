/*
 * Gives content types their text names; a value outside the enum reads "UNKNOWN".
 */
#include "game/config/ContentEnums.h"

namespace Nimbo {

const char* ToString(UnlockableContentType type)
{
    switch (type) {
    case UnlockableContentType::CHARACTER_SKIN: return "CHARACTER_SKIN";
    case UnlockableContentType::HAIRCUT: return "HAIRCUT";
    case UnlockableContentType::ACCESSORIES: return "ACCESSORIES";
    }
    return "UNKNOWN";
}

} // namespace Nimbo
