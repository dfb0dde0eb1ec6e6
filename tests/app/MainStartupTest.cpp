// The home screen's start-up: the content update, its downloads and the entry step.
#include <filesystem>
#include <fstream>
#include <set>

#include "HomeScreenFixture.h"
#include "app/screens/main/ContentUpdate.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Application.h"

using apptest::HomeScreenFixture;
using apptest::TextAt;
using engine::SceneManager;
using standin::Route;
namespace fs = std::filesystem;

namespace {

// The progress text of the busy overlay, polled while the downloads run.
constexpr const char* kDetail = "LoadingPanel/Text_Detail";

// Adds files to download and a record of the progress texts to the home screen fixture. A test
// sets the stored values and the replies first, then starts the screen, because the update request
// goes out during the start.
class MainStartupTest : public HomeScreenFixture {
protected:
    // Files under the stand-in's "/files/", by their path there.
    void Serve(const std::vector<std::string>& paths) {
        // Each file is created with its parent folders, such as served/sound for sound/ba1.mp3,
        // and holds its own path as content. A path that is not listed here has no file behind it,
        // which is how a test makes a download fail.
        fs::path folder = h.store().folder() / "served";
        for (const std::string& path : paths) {
            fs::create_directories((folder / path).parent_path());
            std::ofstream(folder / path) << "bytes of " << path;
        }
        server.ServeFolder("/files/", folder.string());
    }
    // Starts the home screen of a signed-in account, noting each progress
    // text the busy overlay shows until the online entry, held back, waits.
    void StartNotingDetails() {
        SignedIn();
        // The held reply keeps the start from finishing, so the last progress text stays up long
        // enough to be polled.
        server.On("/account/enter", Route::Json("{}").Delayed(20));
        h.LoadScene(Define::SCENE_MAIN);
        // The condition also collects: it runs repeatedly and notes a text only when it differs
        // from the last one noted. A missing or empty text is skipped. It ends once the entry
        // request is out and the last text noted reads 100.0%.
        ASSERT_TRUE(PumpUntil([this] {
            std::string detail = TextAt(kDetail);
            if (detail != "<none>" && !detail.empty() && (details.empty() || details.back() != detail))
                details.push_back(detail);
            return Posts("account/enter") == 1 && !details.empty() && details.back().ends_with("100.0%");
        }));
        // Without the release the entry would keep waiting and the flag below would not change.
        server.ReleaseDelayed();
        ASSERT_TRUE(PumpUntil([] { return !MainPanel::isFirstInit; }));
    }
    static fs::path Downloaded(const std::string& name) { return fs::path(Define::DOWNLOAD_PATH()) / name; }

    // The progress texts in the order shown, without repeats in a row.
    std::vector<std::string> details;
};

// Without network and without an account, the start skips the update request and goes to the
// account screen, with the main panel hidden behind it. Choosing to go on offline then finishes
// the start on built-in content.
TEST_F(MainStartupTest, AFreshInstallWithoutNetworkOffersTheAccountScreenAndThenTheBuiltInMap) {
    network = false;
    StartHome();
    EXPECT_EQ(Posts("update"), 0u);
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
    EXPECT_FALSE(Active("Canvas/MainPanel"));
    SystemManager* content = SystemManager::Instance();
    // The bare symbols make 42 entries, so a larger count shows that the built-in words were
    // loaded too.
    EXPECT_GT(content->singleWordDict.size(), 42u);  // the built-in word data and the bare symbols
    EXPECT_TRUE(content->gameDataList.empty());

    ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Offline"));
    ASSERT_TRUE(PumpUntil([] { return !SceneManager::IsLoaded(Define::SCENE_LAUNCH); }));
    EXPECT_TRUE(Active("Canvas/MainPanel/Panel_Home"));
    EXPECT_EQ(TextAt("Canvas/MainPanel/Panel_Home/Text_Account"), Say("no_login"));
    EXPECT_FALSE(MainPanel::isFirstInit);
    // The choice to play offline is written to the store.
    EXPECT_EQ(Store().GetInt("offline"), 1);
    // A map to play is there, although no online entry ever brought one.
    ASSERT_EQ(content->maps.Count(), 1);
    EXPECT_EQ(content->maps[0]["name"].ToString(), "晴天小花園");
    EXPECT_GT(content->maps[0]["questions"].Count(), 0);
    // Only the home screen's own back action is left; the account screen has taken its action
    // along.
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u);
}

// The stored word version is older than the one it ends with, while the system version is newer: 6
// becomes 5. The server's number is thus taken as it comes, not only when it is higher.
TEST_F(MainStartupTest, NewListsDownloadOneAfterAnotherAndStoreTheirVersions) {
    Store().SetInt("pp_version_word", 3);
    Store().SetInt("pp_version_system", 6);
    Serve({"sound/ba1.mp3", "image/apple.png"});
    StartNotingDetails();

    // Versions without a stored value go out as 0, the stored ones as they are.
    JsonValue body = Body("update");
    EXPECT_EQ(body.ToJson(), R"({"version":"","version_word":3,"version_sound":0,"version_game_data":0,)"
                             R"("version_system":6})");
    EXPECT_EQ(Store().GetInt("pp_version_word"), 4);
    EXPECT_EQ(Store().GetInt("pp_version_sound"), 2);
    EXPECT_EQ(Store().GetInt("pp_version_game_data"), 3);
    EXPECT_EQ(Store().GetInt("pp_version_system"), 5);
    EXPECT_EQ(Store().GetString("pp_sound"), R"([{"name":"ba1","url":"sound/ba1.mp3"}])");
    EXPECT_EQ(Store().GetString("pp_game_data"), R"(["image/apple.png"])");
    EXPECT_TRUE(fs::exists(Downloaded("sound/ba1.mp3")));
    // The sound keeps its folder below the download path, but the picture image/apple.png is
    // stored as plain apple.png. The list itself keeps the full path.
    EXPECT_TRUE(fs::exists(Downloaded("apple.png")));
    SystemManager* content = SystemManager::Instance();
    EXPECT_EQ(content->gameDataList, std::vector<std::string>{"image/apple.png"});
    EXPECT_EQ(content->GetInt("timeout_seconds", 0), 45);
    // Two files make steps of one half: 50.0% after the sound and 100.0% after the picture.
    EXPECT_EQ(details, (std::vector<std::string>{"下載資料中...0%", "下載資料中(sound)...50.0%",
                                                 "下載資料中(image)...100.0%"}));
    const std::vector<std::string> greeting = {"parent@example.test " + Say("enter_hi"), "第一行\n第二行"};
    // The greeting comes before the news, and both wait until the downloads are over.
    EXPECT_EQ(Dialogs(), greeting);
}

// The sound is listed but not served, so its download fails. The two lists are independent: the
// pictures are still fetched and their version is stored.
TEST_F(MainStartupTest, AFailedSoundLeavesItsVersionUnstoredWhileThePicturesGoOn) {
    server.On("/update", Route::Json(R"({"version_sound":2,"sounds":[{"name":"ba1","url":"sound/ba1.mp3"}],)"
                                     R"("version_game_data":3,"game_datas":["image/a.png","image/b.png"]})"));
    // An old sound file goes with the old list.
    fs::create_directories(Define::SOUND_PATH());
    // Put in place before the start, to show that it is removed even though the new sound does not
    // arrive.
    std::ofstream(fs::path(Define::SOUND_PATH()) / "old.mp3") << "old";
    Serve({"image/a.png", "image/b.png"});
    StartNotingDetails();

    // One sound and two pictures make steps of a third: 33.3%, 66.7% and 100.0%. The failed file
    // counts as done, otherwise the progress would not reach 100.0%.
    EXPECT_EQ(details, (std::vector<std::string>{"下載資料中...0%", "下載資料中(sound)...33.3%",
                                                 "下載資料中(image)...66.7%", "下載資料中(image)...100.0%"}));
    // The failure is the first dialog, ahead of those of the entry.
    EXPECT_EQ(Dialogs().at(0), ContentUpdate::kDownloadFailed);
    // With no version stored, the next update request reports 0 again for the sounds.
    EXPECT_EQ(Store().GetInt("pp_version_sound"), 0);
    EXPECT_EQ(Store().GetInt("pp_version_game_data"), 3);
    EXPECT_FALSE(fs::exists(fs::path(Define::SOUND_PATH()) / "old.mp3"));
    EXPECT_EQ(SystemManager::Instance()->gameDataList, (std::vector<std::string>{"image/a.png", "image/b.png"}));
}

// Replies that are not the server's content: an HTTP status without the
// server's body, no reply at all, an unreadable text, an empty success.
class StoredContentTest : public MainStartupTest, public ::testing::WithParamInterface<Route> {};

// The test runs once per reply. The stored lists must be loaded as they are, without a message to
// the user, and the start goes on to the account screen.
TEST_P(StoredContentTest, ServesAndTheEntryFollows) {
    server.On("/update", GetParam());
    // An empty list of singles makes this stored data recognisable: the built-in words would give
    // more than 42 entries.
    Store().SetString("pp_word_data", R"({"singles":[]})");
    Store().SetString("pp_sound", R"([{"name":"ba1","url":"sound/ba1.mp3"}])");
    Store().SetString("pp_game_data", R"(["image/apple.png"])");
    Store().SetString("pp_system", R"([{"key":"timeout_seconds","value":"50"}])");
    StartHome();
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
    SystemManager* content = SystemManager::Instance();
    EXPECT_EQ(content->singleWordDict.size(), 42u);  // no singles stored: the bare symbols only
    EXPECT_EQ(content->gameDataList, std::vector<std::string>{"image/apple.png"});
    EXPECT_EQ(content->GetInt("timeout_seconds", 0), 50);
    // An unusable reply must leave the stored list and its version untouched.
    EXPECT_EQ(Store().GetString("pp_sound"), R"([{"name":"ba1","url":"sound/ba1.mp3"}])");
    EXPECT_EQ(Store().GetInt("pp_version_sound"), 0);
    EXPECT_FALSE(MessagePanel::isShow());
}

// Names the runs by position, so the list must keep the order of the values below. A value added
// without a name makes at() throw. The test framework allows only letters, digits and underscores
// here, and no duplicates.
std::string ReplyName(const ::testing::TestParamInfo<Route>& info) {
    static const std::vector<std::string> names = {"Status502", "NoReply", "Unreadable", "Empty"};
    return names.at(info.index);
}

// The last two replies have status 200 but a cut-off or empty body, so a good status alone does
// not make a reply usable.
INSTANTIATE_TEST_SUITE_P(Replies, StoredContentTest,
                         ::testing::Values(Route::Text(502, "<html>bad gateway</html>"), Route::Close(),
                                           Route::Json("{\"words\":", 200), Route::Json("", 200)),
                         ReplyName);

// Unlike the unusable replies above, this one carries the server's own error, and the start stops
// at it. The account screen does not appear, and the application quits only after the button is
// tapped.
TEST_F(MainStartupTest, TheServersErrorIsShownAndItsOkQuits) {
    server.On("/update", Route::Json(R"({"errcode":3,"msg":"系統維護中"})"));
    StartHome();
    EXPECT_EQ(Dialog(), "系統維護中");
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
    EXPECT_FALSE(engine::Application::quitRequested());
    h.Tap(kDialogEnter);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainStartupTest, WithoutNetworkASignedInAccountEntersOfflineOnItsOwnContent) {
    network = false;
    SignedIn(R"([{"name":"小明","id":"u-1"}])");
    Store().SetString("pp_maps", R"([{"id":"m1","name":"森林","questions":[{"code":"T01","unit":1,"level":1}]}])");
    Store().SetString("pp_system", R"([{"key":"timeout_seconds","value":"50"}])");
    // The same setting is stored twice, plain with 50 and under the account's name with 70. The 70
    // expected below shows that the account's own entry wins.
    Store().SetString("pp_system_parent@example.test", R"([{"key":"timeout_seconds","value":"70"}])");
    Store().SetString("pp_game_data_parent@example.test", R"(["image/own.png"])");
    StartHome();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LAUNCH));
    // Without network, not even the update may be requested.
    EXPECT_EQ(server.Requests().size(), 0u);
    // The account is known but not signed in online, so the menu offers the login and hides logout
    // and delete.
    EXPECT_EQ(TextIn("Panel_Menu/Text_ID"), Say("no_login"));
    EXPECT_TRUE(Shown("Panel_Menu/Button_Login"));
    EXPECT_FALSE(Shown("Panel_Menu/Button_Logout"));
    EXPECT_FALSE(Shown("Panel_Menu/Button_Delete"));
    SystemManager* content = SystemManager::Instance();
    ASSERT_EQ(content->maps.Count(), 1);
    EXPECT_EQ(content->maps[0]["name"].ToString(), "森林");
    EXPECT_EQ(content->GetInt("timeout_seconds", 0), 70);
    EXPECT_EQ(content->gameDataList, std::vector<std::string>{"image/own.png"});
    EXPECT_EQ(UserInfo::Instance()->users.Count(), 1);
}

// A download that never reports is abandoned after its time-out; the chain
// goes on to the entry all the same.
TEST(MainStartupTimeout, ADownloadThatTimesOutStillReachesTheEntry) {
    // This test uses a fake client instead of the local server, so that a download can stay
    // unanswered. It is put in place before the scene loads, since the start sends its first
    // request right away.
    auto fake = std::make_shared<engine::FakeHttpClient>();
    engine::HttpClient::SetCurrent(fake);
    engine::testing::Harness h;
    AppScenes::RegisterAll();
    // The flag is static, so an earlier test may have left it false, and the start-up would not
    // run as a first one.
    MainPanel::isFirstInit = true;
    engine::Network::SetProbe([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    fake->On("/update", engine::FakeHttpClient::Reply::Ok(
                            R"({"version_sound":2,"sounds":[{"name":"ba1","url":"sound/ba1.mp3"}]})"));
    // Requests other than the update get a reply that is held back, here the sound download.
    fake->SetDefault(engine::FakeHttpClient::Reply::Ok("bytes").Held());
    h.LoadScene(Define::SCENE_MAIN);
    // The limit is a little longer than the download's own time-out, so the message has to come
    // from that time-out.
    EXPECT_TRUE(h.RunUntil([] { return MessagePanel::isShow(); }, Define::DOWNLOAD_TIMEOUT + 2));
    // The message is still up at this point: the start does not wait for the user to close it.
    EXPECT_TRUE(h.RunUntil([] { return SceneManager::IsLoaded(Define::SCENE_LAUNCH); }, 2));
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_EQ(MessagePanel::dataList().at(0).message, Language::LanguageService::Text("timeout"));
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("pp_version_sound"), 0);
    // The probe, the client and the flag are global and outlive the test, so they are put back for
    // the next one.
    engine::Network::SetProbe(nullptr);
    engine::HttpClient::SetCurrent(nullptr);
    MainPanel::isFirstInit = true;
}

}  // namespace
