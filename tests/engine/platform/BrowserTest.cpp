/*
 * Checks which addresses Browser accepts and how it hands them to an external opener program. The
 * first test calls the filter alone. The fixture then replaces the opener with a small shell
 * script that records its arguments in the harness's data folder, so the tests can read what a
 * started process really received. Because the opener is shared static state, the fixture resets
 * it after each test.
 */
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scheme of http or https in any letter case and a host are required, and spaces or control
// characters anywhere refuse the address. Characters outside ASCII are allowed.
TEST(Browser, OnlyPlainWebAddressesAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/cogit/index.html", true},
        {"http://example.org", true},
        {"HTTPS://Example.org:8100/a?b=c#d", true},
        {"https://例子.測試/頁", true},
        {"https://example.org/a?q='x';echo|cat&r=$(id)`id`", true},  // odd, but one argument all the same
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"-https://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Browser::IsWebAddress(url), accepted);
    }
    // Every character here is acceptable, so the total of 9020 characters is the reason for
    // refusal.
    EXPECT_FALSE(Browser::IsWebAddress("https://example.org/" + std::string(9000, 'a')));
}

// A stand-in opener that writes the arguments it was given, one a line.
class BrowserOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = h_.store().folder();
        fs::path script = folder_ / "opener";
        // The script writes the argument count and then each argument on its own line. It fills
        // args.tmp first and renames it, so a reader that sees "args" never finds it half written.
        // The temporary ofstream closes at the end of this statement, before the script can be
        // run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (folder_ / "args.tmp").string()
                              << "'\nmv '" << (folder_ / "args.tmp").string() << "' '" << (folder_ / "args").string()
                              << "'\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(script, fs::perms::owner_all);
        Browser::SetOpener(script);
    }
    void TearDown() override { Browser::SetOpener({}); }

    // The opener runs as its own process; wait for its record with a bounded deadline.
    std::string AwaitArguments() {
        // If the opener never runs, the wait ends after ten seconds and the missing file reads as
        // an empty string, which fails the caller's comparison instead of hanging the test.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(folder_ / "args") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(folder_ / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::Harness h_;
    fs::path folder_;
};

TEST_F(BrowserOpenTest, TheAddressReachesTheOpenerAsOneArgument) {
    // If a shell parsed this address, the semicolon would end the command and touch would create
    // the file "pwned", with ${IFS} supplying the space that the filter would refuse.
    const std::string url = "https://example.org/a?q='x';touch${IFS}" + (folder_ / "pwned").string() + "&r=$(id)";
    ASSERT_TRUE(Browser::OpenURL(url));
    // The leading 1 is the argument count: the address was neither split nor expanded.
    EXPECT_EQ(AwaitArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "pwned"));
}

TEST_F(BrowserOpenTest, RefusedAddressesStartNothing) {
    for (const char* url : {"file:///etc/passwd", "https://a b", "mailto:x@example.org"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Browser::OpenURL(url));
    }
    EXPECT_EQ(h_.CountLogged(LogType::Error, "refused"), 3);
    // A good address after them is the first thing the opener ever sees.
    ASSERT_TRUE(Browser::OpenURL("https://example.org/"));
    EXPECT_EQ(AwaitArguments(), "1\nhttps://example.org/\n");
}

TEST_F(BrowserOpenTest, AMissingOpenerIsALoggedFailure) {
    // Replaces the script installed by SetUp; TearDown clears this path as well.
    Browser::SetOpener(folder_ / "no-such-opener");
    EXPECT_FALSE(Browser::OpenURL("https://example.org/"));
    EXPECT_EQ(h_.CountLogged(LogType::Error, "cannot start"), 1);
}

}  // namespace
}  // namespace engine
