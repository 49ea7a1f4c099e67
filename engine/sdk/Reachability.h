#pragma once
// Reachability: whether the device has a network connection. The answer comes
// from the machine's network interfaces (any interface up besides loopback);
// --offline and tests force it.

#include <optional>

namespace engine::sdk {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

namespace Reachability {
NetworkReachability Current();
inline bool IsOnline() { return Current() != NetworkReachability::NotReachable; }
// A forced answer replaces the machine's until cleared with nullopt.
void Force(std::optional<NetworkReachability> forced);
} // namespace Reachability

} // namespace engine::sdk
