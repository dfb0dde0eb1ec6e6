/*
 * Downloads from a local server into a temporary folder and looks at what is left on disk. The
 * served folder supplies the files, the target folder receives them, and the Download helper pumps
 * the main-thread queue until the callback has come. An empty error text means success. The rule
 * checked throughout is that the target name holds either the complete new file or whatever stood
 * there before, with no partial or temporary file beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/net/CurlHttpClient.h"
#include "tests/engine/net/HttpTestSupport.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/standin-server/StandinServer.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using standin::Route;
using standin::StandinServer;

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps line ends untranslated, so the comparison is byte for byte. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists every entry in the folder, so a leftover under an unexpected name is caught as well.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class CurlDownloadTest : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        // With an empty path, the joins below would give names relative to the working directory.
        ASSERT_FALSE(served.Path().empty());
        ASSERT_FALSE(target.Path().empty());
        server.ServeFolder("/files/", served.Path().string());
        ASSERT_TRUE(server.Start());
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // Downloads into the target folder and returns the reported error text.
    std::string Download(const std::string& url, const std::string& fileName, double timeout = 10) {
        DownloadCatcher catcher;
        client.Download({url, target.Path().string(), fileName, timeout}, catcher.Callback());
        EXPECT_TRUE(PumpUntil([&] { return catcher.Arrived(); }));
        EXPECT_EQ(catcher.calls, 1);
        // The substitute text is not empty, so a callback that did not come cannot pass for
        // success.
        return catcher.error.value_or("no callback");
    }

    // Members are destroyed in reverse order: the client goes first, then the server, then the
    // folders that both of them use.
    TempFolder served;
    TempFolder target;
    StandinServer server;
    CurlHttpClient client{CurlHttpClient::Options{StandinServer::CaFile()}};
};

TEST_F(CurlDownloadTest, CompleteDownloadStandsUnderItsNameAlone) {
    std::string bytes(300000, '\0');
    // 31 is odd, so the pattern passes through all 256 byte values before it repeats; zeros and
    // line ends are among them.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    WriteFile(served.Path() / "word.mp3", bytes);

    EXPECT_EQ(Download(Url("files/word.mp3"), "word.mp3"), "");
    EXPECT_EQ(ReadFile(target.Path() / "word.mp3"), bytes);
    EXPECT_EQ(Names(target.Path()), std::set<std::string>{"word.mp3"}) << "a temporary file was left behind";
}

TEST_F(CurlDownloadTest, CompleteDownloadReplacesAnEarlierFile) {
    WriteFile(served.Path() / "data.json", "new");
    WriteFile(target.Path() / "data.json", "old");
    EXPECT_EQ(Download(Url("files/data.json"), "data.json"), "");
    EXPECT_EQ(ReadFile(target.Path() / "data.json"), "new");
}

TEST_F(CurlDownloadTest, FailedDownloadLeavesNoFileAndKeepsAnEarlierOne) {
    // The three routes fail at different points: after 70000 of 200000 bytes, before any reply,
    // and by a delay far longer than the 0.3 s the case allows.
    server.On("/files/cut.bin", Route::Text(200, std::string(200000, 'c'), "application/octet-stream").CutAfter(70000));
    server.On("/files/closed.bin", Route::Close());
    server.On("/files/slow.bin", Route::Text(200, "late", "application/octet-stream").Delayed(60));
    struct Case {
        std::string path;
        double timeout;
    };
    const Case cases[] = {
        {"files/cut.bin", 10},
        {"files/closed.bin", 10},
        {"files/missing.bin", 10},  // 404
        {"files/slow.bin", 0.3},
    };
    WriteFile(target.Path() / "kept.bin", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each failure is tried on a new name and on one already taken. The folder is shared by
        // the four cases, so a leftover from one would also fail those after it.
        EXPECT_NE(Download(Url(c.path), "fresh.bin", c.timeout), "");
        EXPECT_NE(Download(Url(c.path), "kept.bin", c.timeout), "");
        EXPECT_EQ(Names(target.Path()), std::set<std::string>{"kept.bin"});
        EXPECT_EQ(ReadFile(target.Path() / "kept.bin"), "old");
    }
}

TEST_F(CurlDownloadTest, FileNameThatIsNotOnePlainSegmentIsRefusedUnfetched) {
    WriteFile(served.Path() / "a.png", "png");
    fs::path outside = target.Path().parent_path() / "a.png";
    // This is where "../a.png" would land. It must be absent beforehand, or the check at the end
    // would prove nothing.
    ASSERT_FALSE(fs::exists(outside));
    // The explicit length of 3 keeps the zero byte inside the last name; read as a C string it
    // would end after "a". The backslash name is one segment on POSIX systems but a path on
    // Windows, and it is refused on both.
    const std::string names[] = {"", ".", "..", "../a.png", "sub/a.png", "..\\a.png", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(Download(Url("files/a.png"), name), "");
    }
    // The refusal comes through the callback like other errors, but before a request is made.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(Names(target.Path()).empty());
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(CurlDownloadTest, MissingFolderIsReportedAndNotCreated) {
    WriteFile(served.Path() / "a.png", "png");
    fs::path folder = target.Path() / "sound";
    DownloadCatcher catcher;
    // Calls the client directly, since the Download helper always uses the existing target folder.
    client.Download({Url("files/a.png"), folder.string(), "a.png", 10}, catcher.Callback());
    ASSERT_TRUE(PumpUntil([&] { return catcher.Arrived(); }));
    EXPECT_NE(*catcher.error, "");
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace engine::test
