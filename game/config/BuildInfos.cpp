/*
 * Supplies the build number and version from macros fixed at compile time.
 */
#include "game/config/BuildInfos.h"

namespace Nimbo {

BuildInfos::BuildInfos() : m_buildVersionNumber(SHARDFALL_BUILD_NUMBER) {}

std::string BuildInfos::GetApplicationVersion() { return SHARDFALL_VERSION; }

} // namespace Nimbo
