/*
 * Checks how Network turns the text of Linux's IPv4 and IPv6 routing tables into a yes or no
 * answer, and how a test can replace the probe behind internetReachability. The table cases call
 * HasDefaultRoute with text of their own, so they don't depend on the machine's network. The probe
 * test does touch the real system at its end, and so accepts either answer that Linux can give.
 */
#include "engine/platform/Network.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

constexpr const char* kV4Heading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default destination with prefix length 00, but with the reject bit 0200 in the flags and "lo"
// as the device, so it must not count as a connection.
constexpr const char* kV6Loopback =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200 lo\n";

struct RouteCase {
    const char* what;
    std::string v4;
    std::string v6;
    bool reachable;
};

TEST(Network, DefaultRoutesDecideReachability) {
    // A std::string, because the rows append to it with + and two C strings cannot be added.
    const std::string h = kV4Heading;
    // IPv4 addresses are hex in little-endian order: 010200C0 is 192.0.2.1. A default route has
    // destination and mask zero, and flag bit 1 means up, so 0003 counts and 0002 does not. The
    // tunnel's 0001 shows that the gateway bit 2 isn't needed. For IPv6 the up bit is not enough:
    // 00200201 is up but carries the reject bit 0200.
    const RouteCase cases[] = {
        {"IPv4 default route", h + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", kV6Loopback, true},
        {"only a local subnet", h + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", kV6Loopback, false},
        {"default route down", h + "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"default route without a gateway (a tunnel)", h + "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
         "", true},
        {"IPv6 default route",
         h,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 "
         "00000400 00000002 00000000 00000003 eth0\n",
         true},
        {"IPv6 reject route on the loopback only", h, kV6Loopback, false},
        {"IPv6 reject route on a device",
         h,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
         "ffffffff 00000001 00000000 00200201 eth0\n",
         false},
        {"malformed lines", h + "eth0 zz\n\n" + "eth0\t00000000\t0\tXYZ\t0\t0\t0\t00000000\n", "garbage\n", false},
        {"nothing readable", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Network::HasDefaultRoute(c.v4, c.v6), c.reachable);
    }
}

TEST(Network, TestsPutTheirOwnAnswerForTheRun) {
    {
        testing::Harness h;
        // The probe is asked at each call, so setting another one changes the next answer at once.
        // Both last only as long as the Harness.
        Network::SetProbe([] { return NetworkReachability::NotReachable; });
        EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
        Network::SetProbe([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
        EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    // Back to the real probe, which on Linux answers one of these two.
    auto real = Network::internetReachability();
    EXPECT_TRUE(real == NetworkReachability::NotReachable || real == NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace engine
