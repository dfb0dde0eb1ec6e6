/*
 * Checks how the server addresses and download folders are put together. The host comes from an
 * environment variable when that holds a plain host name or address, and otherwise from the build
 * setting; the URLs add their own scheme, port and path. ScopedServerHost changes the variable for
 * one scope, so a test's setting does not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/utils/Define.h"
#include "engine/store/DataFolder.h"
#include "engine/testing/Harness.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedServerHost {
public:
    explicit ScopedServerHost(const char* value) {
        // Copied into a string at once, because the pointer from getenv may not outlast the setenv
        // below. An empty optional records that the variable was not set, which differs from set
        // but empty.
        if (const char* old = std::getenv("ZG_SERVER_HOST")) old_ = old;
        if (value)
            setenv("ZG_SERVER_HOST", value, 1);
        else
            unsetenv("ZG_SERVER_HOST");
    }
    ~ScopedServerHost() {
        if (old_)
            setenv("ZG_SERVER_HOST", old_->c_str(), 1);
        else
            unsetenv("ZG_SERVER_HOST");
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

TEST(Define, TheEnvironmentPointsEveryServerAddressAtItsHost) {
    ScopedServerHost host("127.0.0.1");
    EXPECT_EQ(Define::HOST(), "127.0.0.1");
    EXPECT_EQ(Define::HOST_IPV6(), "127.0.0.1");
    EXPECT_EQ(Define::RESTFUL_URL(), "https://127.0.0.1:8100/");
    // An override replaces both hosts, so the IPv6 form of each address equals the ordinary one.
    EXPECT_EQ(Define::RESTFUL_URL_IPV6(), Define::RESTFUL_URL());
    EXPECT_EQ(Define::WEBSOCKET_URL(), "wss://127.0.0.1:8010/train");
    EXPECT_EQ(Define::WEBSOCKET_URL_IPV6(), Define::WEBSOCKET_URL());
    EXPECT_EQ(Define::FILE_URL(), "https://127.0.0.1:8100/files/");
    EXPECT_EQ(Define::FILE_URL_IPV6(), Define::FILE_URL());
}

TEST(Define, WithoutTheEnvironmentTheBuildSettingIsTheHost) {
    ScopedServerHost host(nullptr);
    // Outside quotes this name is the build's macro, not the environment variable.
    EXPECT_EQ(Define::HOST(), ZG_SERVER_HOST);
}

TEST(Define, AHostThatIsNotPlainIsIgnored) {
    engine::testing::Harness h;
    // Each value carries more or less than a bare host: a path, a user, a port, a leading dash, an
    // unclosed bracket or a space.
    for (const char* bad : {"evil.example/path?", "user@host", "host:9999", "-x", "[::1", "a b"}) {
        ScopedServerHost host(bad);
        EXPECT_EQ(Define::HOST(), ZG_SERVER_HOST) << bad;
    }
    // Six refused values, each read once, give one error apiece.
    EXPECT_EQ(h.CountLogged(engine::LogType::Error, "ZG_SERVER_HOST"), 6);
    // A bracketed IPv6 address counts as plain, and the port follows its closing bracket.
    ScopedServerHost loopback6("[::1]");
    EXPECT_EQ(Define::RESTFUL_URL(), "https://[::1]:8100/");
}

TEST(Define, TheDownloadFoldersLieInTheDataFolder) {
    engine::testing::Harness h;
    std::string data = engine::DataFolder::Path().string();
    // Both folders end in a slash, so a file name can be appended directly.
    EXPECT_EQ(Define::DOWNLOAD_PATH(), data + "/Downloads/");
    EXPECT_EQ(Define::SOUND_PATH(), data + "/Downloads/sound/");
}
