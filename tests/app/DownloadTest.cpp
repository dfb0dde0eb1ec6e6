/*
 * Runs the download and save functions of Utils and checks three things together: the files left
 * on disk, the reports the caller gets and the requests the server saw. The fixture serves a
 * temporary folder under /files/, and its Download helper starts one transfer and pumps frames
 * until the report arrives, where an empty text means success. The address test at the end uses a
 * scripted client instead and looks only at the URLs asked for. It sets the shared client and base
 * URL itself, so it has to put both back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/app/StandinFixture.h"
#include "tests/engine/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using standin::Route;

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as an
// empty string, so comparing with real content also catches a missing file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the server is asked for them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists the folder itself without descending, so leftover temporary files show up under whatever
// name they have. The folder must exist, or the iterator throws.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A download's reports.
struct Reports {
    // One entry for each report in order of arrival, so a second report for the same download is
    // noticed. An empty entry is a success.
    std::vector<std::string> errors;
    // The callback holds a pointer to this object, which therefore has to outlive the download.
    Utils::DownloadReport Callback() {
        return [this](const std::string& error) { errors.push_back(error); };
    }
};

class DownloadTest : public apptest::StandinFixture {
protected:
    void SetUp() override {
        StandinFixture::SetUp();
        ASSERT_FALSE(served.Path().empty());
        // A file written to served.Path() / "image" / "apple.png" is answered at
        // /files/image/apple.png, the path a relative address resolves to.
        server.ServeFolder("/files/", served.Path().string());
        utils = Utils::Instance();
        h.Step();  // makes the download folder
        ASSERT_TRUE(fs::is_directory(downloads()));
    }
    static fs::path downloads() { return Define::DOWNLOAD_PATH(); }

    // Starts a download and waits for its report; the one error text it got.
    std::string Download(const std::string& url, const std::string& folderName = "") {
        Reports reports;
        utils->DownloadAndSaveImage(url, folderName, reports.Callback());
        // Callers may rely on the report coming after the call has returned, even for refused or
        // empty addresses that need no request.
        EXPECT_TRUE(reports.errors.empty()) << "reported inside the call";
        EXPECT_TRUE(PumpUntil([&] { return !reports.errors.empty(); })) << url;
        // One more frame gives a doubled report the chance to arrive before the count is checked.
        h.Step();
        EXPECT_EQ(reports.errors.size(), 1u);
        return reports.errors.empty() ? "no report" : reports.errors[0];
    }

    engine::test::TempFolder served;
    Utils* utils = nullptr;
};

TEST_F(DownloadTest, RelativeAddressComesFromTheFileServerAndIsFetchedOnce) {
    WriteFile(served.Path() / "image" / "apple.png", "png bytes");
    EXPECT_EQ(Download("image/apple.png"), "");
    EXPECT_EQ(ReadFile(downloads() / "apple.png"), "png bytes");
    EXPECT_TRUE(Utils::IsExist("image/apple.png"));
    EXPECT_TRUE(Utils::IsExist("https://elsewhere.example/any/apple.png")) << "the file name alone counts";

    // The second download also reports success, yet the server still counts one request: the file
    // already on disk is enough.
    EXPECT_EQ(Download("image/apple.png"), "");
    EXPECT_EQ(server.RequestsTo("/files/image/apple.png").size(), 1u);
}

TEST_F(DownloadTest, FolderNameSavesIntoTheSubFolder) {
    // The sub folder has to be there first, because a download into a missing folder fails.
    fs::create_directories(Define::SOUND_PATH());
    WriteFile(served.Path() / "sound" / "ba1.mp3", "mp3 bytes");
    EXPECT_EQ(Download("sound/ba1.mp3", "sound"), "");
    EXPECT_EQ(ReadFile(fs::path(Define::SOUND_PATH()) / "ba1.mp3"), "mp3 bytes");
    EXPECT_FALSE(fs::exists(downloads() / "ba1.mp3"));
}

TEST_F(DownloadTest, AbsoluteAddressIsRequestedUnchanged) {
    // This route lies outside /files/, so an address that got the file server's prefix added would
    // miss it.
    server.On("/elsewhere/data.json", Route::Json(R"({"k":1})"));
    EXPECT_EQ(Download(server.BaseUrl() + "elsewhere/data.json"), "");
    EXPECT_EQ(server.RequestsTo("/elsewhere/data.json").size(), 1u);
    EXPECT_EQ(ReadFile(downloads() / "data.json"), R"({"k":1})");
}

TEST_F(DownloadTest, ErrorStatusIsTriedThreeTimesAndLeavesNoFile) {
    server.On("/files/broken.png", Route::Text(500, "<html>down</html>"));
    EXPECT_NE(Download("broken.png"), "");
    // The three attempts end in a single report, which Download checks. The error page sent as the
    // body must not be saved as the picture.
    EXPECT_EQ(server.RequestsTo("/files/broken.png").size(), 3u);
    EXPECT_TRUE(Names(downloads()).empty());
}

TEST_F(DownloadTest, CutTransferNeverLeavesAHalfFile) {
    // The status is 200 but the connection ends after 5000 of 200000 bytes, so the status alone
    // cannot tell that the transfer failed.
    server.On("/files/cut.bin", Route::Text(200, std::string(200000, 'c'), "application/octet-stream").CutAfter(5000));
    EXPECT_NE(Download("cut.bin"), "");
    EXPECT_TRUE(Names(downloads()).empty()) << "a partial or temporary file was left";
    EXPECT_FALSE(Utils::IsExist("cut.bin"));
}

TEST_F(DownloadTest, ChainWithOneFailureReportsEachAndKeepsTheRest) {
    WriteFile(served.Path() / "a.png", "a");
    WriteFile(served.Path() / "c.png", "c");
    const std::vector<std::string> list = {"a.png", "missing.png", "c.png"};
    std::vector<std::string> errors;
    // Each report starts the next download, so the function refers to itself and must stay alive
    // until the last report. The index is captured by value because the parameter is gone by the
    // time the report arrives.
    std::function<void(size_t)> next = [&](size_t i) {
        if (i == list.size()) return;
        utils->DownloadAndSaveImage(list[i], "", [&, i](const std::string& error) {
            // Stored before the next download starts, so errors[i] belongs to list[i].
            errors.push_back(error);
            next(i + 1);
        });
    };
    next(0);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == list.size(); }));
    EXPECT_EQ(errors[0], "");
    EXPECT_NE(errors[1], "");
    EXPECT_EQ(errors[2], "");
    EXPECT_EQ(Names(downloads()), (std::set<std::string>{"a.png", "c.png"}));
}

TEST_F(DownloadTest, ChineseSpacesAndOtherPrintableNamesAreFetchedAndSavedDecoded) {
    struct Row {
        const char* url;
        const char* saved;
    };
    // Raw and percent-encoded addresses both end up under the decoded name: "green%20apple.png" is
    // saved as "green apple.png".
    const std::vector<Row> rows = {
        {"pics/蘋果.png", "蘋果.png"},
        {"pics/%E9%A6%99%E8%95%89.png", "香蕉.png"},
        {"pics/red apple.png", "red apple.png"},
        {"pics/green%20apple.png", "green apple.png"},
        {"pics/it's (1)+~!,a:b;c=d@e$f&g.png", "it's (1)+~!,a:b;c=d@e$f&g.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        // Each file contains its own name, so a mix-up between rows would show. The u8path call
        // makes the name count as UTF-8 on platforms whose narrow paths use another encoding.
        WriteFile(served.Path() / "pics" / fs::u8path(row.saved), row.saved);
        EXPECT_EQ(Download(row.url), "");
        EXPECT_EQ(ReadFile(downloads() / fs::u8path(row.saved)), row.saved);
        EXPECT_TRUE(Utils::IsExist(row.url));
    }
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning), 0);
}

TEST_F(DownloadTest, NamesThatCouldLeaveTheFolderAreRefusedUnfetched) {
    // Names are judged after decoding: "%2e%2e" becomes "..", and "%2F" and "%5C" become
    // separators. The others hold control characters, broken escapes, invalid UTF-8 or no name at
    // all. The last is 252 + 4 = 256 bytes long, one more than the 255 many file systems allow.
    const std::vector<std::string> refused = {
        "..",          "x/..",          "x/.",          "x/%2e%2e",    "x/%2E%2e",   "x/..%2F..%2Fsettings.db",
        "x/a%2Fb.png", "x/a%5Cb.png",   "x/a%00.png",   "x/a%0Ab.png", "x/a%7F.png", "x/a%C2%85.png",
        "x/",          "x/%zz.png",     "x/a%2",        "x/%FF.png",   "x/%C0%AF.png", "x/a\\..\\b.png",
        "x/" + std::string(252, 'n') + ".png",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Cleared for each address, so the one warning counted below belongs to this refusal.
        h.ClearLogged();
        EXPECT_NE(Download(url), "");
        EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "download refused"), 1);
    }
    EXPECT_TRUE(server.Requests().empty()) << "a refused name is bad data: no request, no error report";
    EXPECT_TRUE(Names(downloads()).empty());

    // The file really is served, so only the folder name can be the cause of the refusal.
    WriteFile(served.Path() / "ok.png", "ok");
    h.ClearLogged();
    EXPECT_NE(Download("ok.png", "../outside"), "") << "a folder name is checked too";
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "download refused"), 1);
    EXPECT_FALSE(fs::exists(downloads().parent_path().parent_path() / "outside"));
}

TEST_F(DownloadTest, EmptyAddressReportsSuccessWithoutARequest) {
    EXPECT_EQ(Download(""), "");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloadTest, MissingFolderIsAFailedWriteNotASuccess) {
    // The server has the file, so the fetch can succeed and the failure comes from saving into a
    // sound folder that was not created.
    WriteFile(served.Path() / "ba1.mp3", "x");
    h.ClearLogged();
    EXPECT_NE(Download("ba1.mp3", "sound"), "");
    EXPECT_EQ(h.CountLogged(engine::LogType::Error, "does not exist"), 1);
}

TEST_F(DownloadTest, HangingDownloadIsStoppedAfterThirtySecondsAndReported) {
    server.On("/files/slow.png", Route::Text(200, "late", "image/png").Delayed(120));
    Reports reports;
    utils->DownloadAndSaveImage("slow.png", "", reports.Callback());
    // The request must have reached the server before the clock moves, so that the timeout hits a
    // transfer already under way.
    ASSERT_TRUE(server.WaitForRequests(1, 20));

    // Stops half a second short of the limit, where nothing may be reported yet. The next advance
    // of one second ends half a second past it.
    h.Advance(Define::DOWNLOAD_TIMEOUT - 0.5);
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(MessagePanel::dataList().empty());
    h.Advance(1);
    // The message panel and the caller's report carry the same localized text.
    std::string timeout = Language::LanguageService::Instance()->GetStringByKey("timeout");
    ASSERT_EQ(MessagePanel::dataList().size(), 1u);
    EXPECT_EQ(MessagePanel::dataList()[0].message, timeout);
    EXPECT_EQ(reports.errors, std::vector<std::string>{timeout});

    // The abandoned request finishing later changes nothing for the caller.
    server.ReleaseDelayed();
    // The late answer is still saved to disk, but it brings no second report and no second
    // message. A timeout is not tried again either, so the server sees one request.
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(downloads() / "slow.png"); }));
    h.Advance(0.5);
    EXPECT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(MessagePanel::dataList().size(), 1u);
    EXPECT_EQ(server.RequestsTo("/files/slow.png").size(), 1u);
}

TEST_F(DownloadTest, SaveToFileWritesOnALaterFrameAndReportsThePath) {
    std::string path = (downloads() / "saved.json").string();
    std::vector<std::string> saved;
    // Three saves to one path in the same frame: no bytes writes nothing, a null callback is
    // allowed, and the later of the two real saves wins.
    utils->SaveToFile(std::nullopt, path, [&](const std::string& p) { saved.push_back(p); });
    utils->SaveToFile(std::string("old"), path, nullptr);
    utils->SaveToFile(std::string("new"), path, [&](const std::string& p) { saved.push_back(p); });
    // Nothing is written inside the calls; the files appear with the next step.
    EXPECT_FALSE(fs::exists(path));
    h.Step();
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(saved, std::vector<std::string>{path}) << "no bytes never calls back";

    h.ClearLogged();
    // The parent folder is not created on the way, so this write fails.
    utils->SaveToFile(std::string("x"), (downloads() / "no-folder" / "a.txt").string(),
                      [&](const std::string& p) { saved.push_back(p); });
    h.Step();
    EXPECT_EQ(saved.size(), 1u) << "a failed write does not call back";
    EXPECT_EQ(h.CountLogged(engine::LogType::Error, "could not write"), 1);
}

// Address resolution, on the scripted client: only a leading scheme makes an address absolute.
TEST(DownloadAddressTest, OnlyALeadingSchemeMakesAnAddressAbsolute) {
    engine::testing::Harness h;
    auto fake = std::make_shared<engine::FakeHttpClient>();
    fake->SetDefault(engine::FakeHttpClient::Reply::Ok("bytes"));
    // Set before any download starts, so no request here goes to a real network.
    engine::HttpClient::SetCurrent(fake);
    Restful::SetBaseUrl("https://research.test:8100/");
    Utils* utils = Utils::Instance();
    h.Step();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pics/a.png", "https://research.test:8100/files/pics/a.png"},
        {"https://cdn.test/b.png", "https://cdn.test/b.png"},
        {"HTTPS://cdn.test/c.png", "HTTPS://cdn.test/c.png"},
        {"http://cdn.test/d.png", "http://cdn.test/d.png"},
        {"pics/https://evil.test/e.png", "https://research.test:8100/files/pics/https://evil.test/e.png"},
        {"?u=https://evil.test/f.png", "https://research.test:8100/files/?u=https://evil.test/f.png"},
    };
    // The fetches, leaving out the error report of a refusal.
    auto fetches = [&] {
        std::vector<engine::HttpRequest> found;
        // A refusal may send its own report to an address ending in "/error", which would upset
        // the counts below.
        for (const engine::HttpRequest& request : fake->Requests())
            if (!request.url.ends_with("/error")) found.push_back(request);
        return found;
    };
    int reported = 0;
    for (const auto& [address, expected] : cases) {
        SCOPED_TRACE(address);
        // No frame runs between this count and the next, so the request has to be issued inside
        // the call itself.
        size_t before = fetches().size();
        utils->DownloadAndSaveImage(address, "", [&](const std::string&) { ++reported; });
        if (address.starts_with("?")) {
            EXPECT_EQ(fetches().size(), before) << "no file name: refused";
            continue;
        }
        // An assertion rather than an expectation, because back() on the next line needs at least
        // one fetch.
        ASSERT_EQ(fetches().size(), before + 1);
        EXPECT_EQ(fetches().back().url, expected);
    }
    h.Advance(0.5);
    // The refused address reports too, so all six cases must have called back.
    EXPECT_EQ(reported, static_cast<int>(cases.size()));
    // Client and base URL are shared by the whole process and would otherwise carry over into
    // tests that run later.
    engine::HttpClient::SetCurrent(nullptr);
    Restful::SetBaseUrl("");
}

}  // namespace
