/*
 * Tells whether a default route exists by reading the kernel's two route tables as text and
 * scanning them row by row. internetReachability asks the replacement probe when one is set and
 * otherwise reads the tables afresh, so no answer is cached between calls. HasDefaultRoute works
 * on plain strings and touches no files.
 */
#include "engine/platform/Network.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// A file that cannot be opened gives an empty text, which then counts as a table with no routes.
std::string ReadText(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A usable default route is reported as a local network whatever its device; the carrier value
// never comes from here.
NetworkReachability ProbeRoutes() {
    return Network::HasDefaultRoute(ReadText("/proc/net/route"), ReadText("/proc/net/ipv6_route"))
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

std::function<NetworkReachability()>& Probe() {
    static std::function<NetworkReachability()>& probe = [] () -> std::function<NetworkReachability()>& {
        static std::function<NetworkReachability()> p;
        Engine::AddShutdownHook([] { p = nullptr; });
        return p;
    }();
    return probe;
}

// flagsHex must be hexadecimal to its last character. On eth0, 0003 has the up bit and no reject
// bit and passes; 0201 is up but rejecting and fails.
bool Usable(const std::string& device, const std::string& flagsHex) {
    unsigned long flags = 0;
    auto [end, error] = std::from_chars(flagsHex.data(), flagsHex.data() + flagsHex.size(), flags, 16);
    if (error != std::errc{} || end != flagsHex.data() + flagsHex.size()) return false;
    return device != "lo" && (flags & kRouteUp) && !(flags & kRouteReject);
}

}  // namespace

bool Network::HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ... (hex fields), after a heading line.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string device, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> device >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) continue;
        if (destination == "00000000" && mask == "00000000" && Usable(device, flags))
            return true;
    }
    // Destination PrefixLength Source SourcePrefix NextHop Metric RefCnt Use Flags Device.
    std::istringstream v6{std::string(ipv6Routes)};
    // This table has no heading line, so its first row is already a route.
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, device;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >>
              flags >> device))
            continue;
        if (destination == std::string(32, '0') && prefix == "00" && Usable(device, flags))
            return true;
    }
    return false;
}

NetworkReachability Network::internetReachability() {
    auto& probe = Probe();
    return probe ? probe() : ProbeRoutes();
}

void Network::SetProbe(std::function<NetworkReachability()> probe) { Probe() = std::move(probe); }

}  // namespace engine
