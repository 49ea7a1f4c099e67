#include "engine/sdk/Reachability.h"

#include "engine/core/Clock.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine::sdk {
namespace {
std::optional<NetworkReachability> g_forced;
NetworkReachability g_cached = NetworkReachability::NotReachable;
double g_checkedAt = -1.0;
constexpr double kRecheckSeconds = 1.0;

NetworkReachability FromInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        up = it->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
} // namespace

NetworkReachability Reachability::Current()
{
    if (g_forced) return *g_forced;
    const double now = Clock::Current().RealSeconds();
    if (g_checkedAt < 0.0 || now - g_checkedAt >= kRecheckSeconds || now < g_checkedAt) {
        g_cached = FromInterfaces();
        g_checkedAt = now;
    }
    return g_cached;
}

void Reachability::Force(std::optional<NetworkReachability> forced) { g_forced = forced; }

} // namespace engine::sdk
