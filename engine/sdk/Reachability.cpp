#include "engine/sdk/Reachability.h"

#include <chrono>

#include "engine/core/ContextState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace engine::sdk {
namespace {
struct State {
    std::optional<NetworkReachability> forced;
    NetworkReachability cached = NetworkReachability::NotReachable;
    // The machine's own clock, not the game's: a headless run steps game time far
    // faster than the network can change, and each look costs a netlink dump.
    std::optional<std::chrono::steady_clock::time_point> checkedAt;
};
State& S() { return ContextState::State<State>(); }
constexpr std::chrono::seconds kRecheck{5};

#ifdef __EMSCRIPTEN__
// The page keeps Module.online from navigator.onLine and its online/offline
// events; the browser has no interfaces to list.
NetworkReachability FromInterfaces()
{
    const int online = EM_ASM_INT({ return Module.online === false ? 0 : 1; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
#else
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
#endif
} // namespace

NetworkReachability Reachability::Current()
{
    State& s = S();
    if (s.forced) return *s.forced;
    const auto now = std::chrono::steady_clock::now();
    if (!s.checkedAt || now - *s.checkedAt >= kRecheck) {
        s.cached = FromInterfaces();
        s.checkedAt = now;
    }
    return s.cached;
}

void Reachability::Force(std::optional<NetworkReachability> forced) { S().forced = forced; }

} // namespace engine::sdk
