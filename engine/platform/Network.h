#pragma once
#include <functional>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device has a way to the internet. It says nothing of a given
// server: that only a request can tell. On Linux the probe looks for a
// usable default route (IPv4 or IPv6); tests put their own answer in place.
class Network {
public:
    static NetworkReachability internetReachability();
    // Replaces the probe (tests); nullptr goes back to the real one, as does the end of an engine run.
    static void SetProbe(std::function<NetworkReachability()> probe);

    // Whether routing tables in the kernel's /proc/net/route and /proc/net/ipv6_route
    // formats hold a default route that is up, not a reject route, and not on the loopback.
    static bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);
};

}  // namespace engine
