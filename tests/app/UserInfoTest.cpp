/*
 * Exercises UserInfo, which keeps the signed-in account and the learners in memory and mirrors
 * them to the settings store. The first use of its instance in an engine run restores the stored
 * values, so tests that prepare settings write them before calling learners(). Later tests compare
 * the fields in memory with the stored text, since several calls change just one of them. The
 * restart tests build two engines one after the other over one settings folder.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/utils/SystemManager.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempStore.h"

using engine::LogType;
using Keys = std::vector<std::string>;

namespace {

// Asks for the current store each time, because tests replace or reopen it and a kept pointer
// would go on reading the old one.
std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters and the closing null fit in the 16.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The loop starts at 1 because the first zero is already in the text; 42 more make 43.
std::string Zeros43() {
    std::string text = "[0";
    for (int i = 1; i < 43; ++i) text += ",0";
    return text + "]";
}

// Every message logged while it lives, from any thread.
class LogRecorder {
public:
    // The callback holds this object's address, so the destructor has to unsubscribe before the
    // list goes away. logged_ is declared ahead of id_ and therefore exists when the subscription
    // starts.
    LogRecorder()
        : id_(engine::Log::Subscribe(
              [this](const std::string& text, const std::string&, LogType type) { logged_.push_back({type, text}); },
              true)) {}
    ~LogRecorder() { engine::Log::Unsubscribe(id_); }
    int Count(LogType type, const std::string& fragment) const {
        int n = 0;
        // An empty fragment is found in every text, so Count(type, "") counts all messages of that
        // type.
        for (const auto& [t, text] : logged_) n += t == type && text.find(fragment) != std::string::npos;
        return n;
    }
    bool Mentions(const std::string& fragment) const {
        for (const auto& entry : logged_)
            if (entry.second.find(fragment) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::pair<LogType, std::string>> logged_;
    int id_;
};

class UserInfoTest : public ::testing::Test {
protected:
    // Creates the instance on its first call in a test, which is also the moment when the stored
    // account is read.
    UserInfo& learners() { return *UserInfo::Instance(); }

    // Two learners and one content map "m1", with learner 0 and the map current.
    void TwoLearnersOnOneMap() {
        // SetUsers also saves the list, and CurrentUserIndex(0) stores the index; the maps and
        // currentMapIndex are set in memory directly.
        learners().SetUsers(JsonValue::Parse(R"([{"name": "小明", "password": "1234"}, {"name": "小華"}])"));
        SystemManager::Instance()->maps = JsonValue::Parse(R"([{"id": "m1", "name": "Map", "questions": []}])");
        learners().CurrentUserIndex(0);
        learners().currentMapIndex = 0;
    }

    engine::testing::Harness h;
};

// With nothing stored, -1 stands for no choice, and User and UserMap give null instead of a first
// entry. The authorization is still set, as the prefix with an empty token.
TEST_F(UserInfoTest, AFreshInstallRestoresNothing) {
    EXPECT_EQ(learners().AccessToken(), "");
    EXPECT_EQ(learners().RefreshToken(), "");
    EXPECT_EQ(learners().Account(), "");
    EXPECT_EQ(learners().CurrentUserIndex(), -1);
    EXPECT_EQ(learners().currentMapIndex, -1);
    EXPECT_TRUE(learners().users.IsArray());
    EXPECT_EQ(learners().users.Count(), 0);
    EXPECT_EQ(learners().User(), nullptr);
    EXPECT_EQ(learners().UserMap(), nullptr);
    EXPECT_EQ(Restful::Instance()->Authorization(), "Bearer ");
    EXPECT_EQ(learners().Offline(), 0);
    EXPECT_EQ(learners().room.questionIndex, -1);
    EXPECT_EQ(learners().room.gameCode, "");
    EXPECT_EQ(h.CountLogged(LogType::Error), 0);
}

TEST_F(UserInfoTest, RestoresTheAccountAndSetsTheAuthorization) {
    // Written before the first learners() call; after it, the account in memory would no longer
    // follow these settings.
    Store()->SetString("access_token", "tok-1");
    Store()->SetString("refresh_token", "ref-1");
    Store()->SetString("account", "teacher");
    Store()->SetInt("current_user_index", 5);
    Store()->SetString("users", R"([{"name": "小明"}])");

    EXPECT_EQ(learners().AccessToken(), "tok-1");
    EXPECT_EQ(learners().RefreshToken(), "ref-1");
    EXPECT_EQ(learners().Account(), "teacher");
    EXPECT_EQ(Restful::Instance()->Authorization(), "Bearer tok-1");
    // An index past the end is no current learner.
    EXPECT_EQ(learners().CurrentUserIndex(), 5);
    EXPECT_EQ(learners().User(), nullptr);
    // Without a current learner InitUser adds no fields to anyone, so the list comes out as it
    // went in.
    learners().InitUser();
    EXPECT_EQ(learners().users.ToJson(), R"([{"name":"小明"}])");
}

// The record is made under the learner's "maps" by the map's id, here "m1". The returned pointer
// leads into the learners' own JSON, so writing through it changes users.
TEST_F(UserInfoTest, UserMapMakesTheRecordAndSavesOnce) {
    TwoLearnersOnOneMap();
    JsonValue* record = learners().UserMap();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsObject());
    EXPECT_EQ(Store()->GetString("users"), R"([{"name":"小明","password":"1234","maps":{"m1":{}}},{"name":"小華"}])");

    // A second call finds the record and writes nothing: the stored text stays as a stand-in left it.
    Store()->SetString("users", "stand-in");
    // The same pointer comes back because the record already exists. The marker text in the store
    // survives, which proves that no save took place.
    EXPECT_EQ(learners().UserMap(), record);
    EXPECT_EQ(Store()->GetString("users"), "stand-in");
}

// Each missing part is tried alone: no map chosen, a map index past the single map, then no
// learner. A lookup that fails must not leave an empty "maps" behind.
TEST_F(UserInfoTest, UserMapNeedsALearnerAndAMapWithAnId) {
    TwoLearnersOnOneMap();
    learners().currentMapIndex = -1;
    EXPECT_EQ(learners().UserMap(), nullptr);
    learners().currentMapIndex = 3;  // past the maps
    EXPECT_EQ(learners().UserMap(), nullptr);
    learners().currentMapIndex = 0;
    learners().CurrentUserIndex(-1);
    EXPECT_EQ(learners().UserMap(), nullptr);
    EXPECT_EQ(learners().users.ToJson().find("maps"), std::string::npos);
}

TEST_F(UserInfoTest, InitUserAddsTheMissingFieldsInTheirOrder) {
    TwoLearnersOnOneMap();
    learners().InitUser();

    const JsonValue& learner = *learners().User();
    // Keys come in the order they were added, so this pins the order of the saved text as well:
    // the existing fields first, then "maps" and the rest.
    EXPECT_EQ(learner.Keys(), (Keys{"name", "password", "maps", "last_percents", "medals", "game_days", "game_last_date"}));
    EXPECT_EQ(learner["medals"].ToJson(), Zeros43());
    EXPECT_EQ(learner["game_days"], JsonValue(0));
    EXPECT_EQ(learner["game_last_date"].ToString(), Today());

    const JsonValue& record = learner["maps"]["m1"];
    EXPECT_EQ(record.Keys(), (Keys{"stars", "levels", "units", "symbols", "pinyins", "medals", "game_total_w1w2",
                                   "confuses"}));
    EXPECT_EQ(record["stars"].ToJson(), "[]");
    EXPECT_EQ(record["pinyins"].ToJson(), "{}");
    // Symbols and confuses have 42 entries and medals 43, so their sizes cannot be swapped. A
    // symbol starts as the pair [0,0], and confuses is a square of 42 rows by 42.
    EXPECT_EQ(record["symbols"].Count(), 42);
    EXPECT_EQ(record["symbols"][41].ToJson(), "[0,0]");
    EXPECT_EQ(record["medals"].ToJson(), Zeros43());
    EXPECT_EQ(record["confuses"].Count(), 42);
    for (const JsonValue& row : record["confuses"].Items()) EXPECT_EQ(row.Count(), 42);
    // The text in the store equals the list in memory, so InitUser has saved what it added.
    EXPECT_EQ(Store()->GetString("users"), learners().users.ToJson());
    // The other learner is left alone.
    EXPECT_EQ(learners().users[1].ToJson(), R"({"name":"小華"})");
}

TEST_F(UserInfoTest, InitUserTouchesNoFieldThatExistsAndSavesAnyway) {
    TwoLearnersOnOneMap();
    // These values differ from the defaults of 0, today and an empty list, so an overwritten field
    // would show. Fields still missing, such as medals, are filled in around them.
    learners().users[0]["game_days"] = 9;
    learners().users[0]["game_last_date"] = "2020-01-01";
    learners().users[0]["maps"]["m1"]["stars"] = JsonValue::Parse("[3,2]");
    learners().InitUser();

    const JsonValue& learner = *learners().User();
    EXPECT_EQ(learner["game_days"], JsonValue(9));
    EXPECT_EQ(learner["game_last_date"].ToString(), "2020-01-01");
    EXPECT_EQ(learner["medals"].Count(), 43);
    EXPECT_EQ(learner["maps"]["m1"]["stars"].ToJson(), "[3,2]");

    const std::string full = learners().users.ToJson();
    // A marker in the store shows the difference from UserMap: InitUser saves even when it had
    // nothing to add, so the marker is replaced by the full list.
    Store()->SetString("users", "stand-in");
    learners().InitUser();
    EXPECT_EQ(learners().users.ToJson(), full);
    EXPECT_EQ(Store()->GetString("users"), full);
}

// Fills both the fields in memory and the settings before Clear, so that each value which should
// go and each which should stay has something to lose.
TEST_F(UserInfoTest, ClearSignsOutAndKeepsWhatItShould) {
    TwoLearnersOnOneMap();
    Restful::Instance()->Authorization("Bearer tok-1");
    learners().access_token = "tok-1";
    learners().refresh_token = "ref-1";
    learners().Account("teacher");
    for (const char* key : {"access_token", "refresh_token", "account", "lab_code", "lab_name"})
        Store()->SetString(key, "set");
    ASSERT_TRUE(learners().LocalPassword("correct horse"));
    // Read back as the stored check value, since the setter takes the password but does not keep
    // it as text.
    const std::string checkValue = learners().LocalPassword();
    learners().Offline(1);
    Store()->SetInt("pp_question_version", 7);
    learners().room.gameCode = "T01";
    learners().levelCount = 11;
    learners().isFinish = true;
    SystemManager::Instance()->SetValue("timeout_seconds", "30");

    learners().Clear();

    EXPECT_EQ(learners().User(), nullptr);
    EXPECT_EQ(learners().AccessToken(), "");
    EXPECT_EQ(learners().RefreshToken(), "");
    EXPECT_EQ(learners().Account(), "");
    EXPECT_EQ(learners().CurrentUserIndex(), -1);
    EXPECT_EQ(learners().currentMapIndex, -1);
    EXPECT_EQ(Store()->GetString("users"), "[]");
    // The default "absent" tells a stored empty text from a removed key: these keys remain, with
    // empty text. The -1 defaults below do the same for numbers.
    for (const char* key : {"access_token", "refresh_token", "account", "lab_code", "lab_name"})
        EXPECT_EQ(Store()->GetString(key, "absent"), "") << key;
    EXPECT_EQ(Store()->GetInt("offline", -1), 0);
    EXPECT_EQ(Store()->GetInt("pp_question_version", -1), 0);
    // Kept: the check value, the stored learner index, the authorization, the play selection, the content.
    EXPECT_EQ(learners().LocalPassword(), checkValue);
    // The index in memory is -1 by now, but the setting still holds the 0 that TwoLearnersOnOneMap
    // stored. The two are reset separately.
    EXPECT_EQ(Store()->GetInt("current_user_index", -1), 0);
    EXPECT_EQ(Restful::Instance()->Authorization(), "Bearer tok-1");
    EXPECT_EQ(learners().room.gameCode, "T01");
    EXPECT_EQ(learners().levelCount, 11);
    EXPECT_TRUE(learners().isFinish);
    EXPECT_EQ(SystemManager::Instance()->maps.Count(), 1);
    EXPECT_TRUE(SystemManager::Instance()->HasValue("timeout_seconds"));
}

// Null and an object are both refused, and the two learners stay in memory and in the store. The
// refusal sits in SetUsers as well as in the save.
TEST_F(UserInfoTest, AListThatIsNotAnArrayNeverReplacesTheLearners) {
    TwoLearnersOnOneMap();
    const std::string saved = Store()->GetString("users");
    EXPECT_FALSE(learners().SetUsers(JsonValue()));
    EXPECT_FALSE(learners().SetUsers(JsonValue::Object()));
    EXPECT_EQ(learners().users.Count(), 2);

    // Assigning the field goes around the check in SetUsers. UpdateUsersJSON then declines to
    // save, so the last good list in the store is not lost.
    learners().users = JsonValue();  // a writer's slip
    EXPECT_FALSE(learners().UpdateUsersJSON());
    EXPECT_EQ(Store()->GetString("users"), saved);
    EXPECT_EQ(h.CountLogged(LogType::Warning, "not an array"), 2) << "refused lists are bad data";
    EXPECT_EQ(h.CountLogged(LogType::Error, "not an array"), 1) << "the app's own list in the wrong shape is a fault";
}

TEST_F(UserInfoTest, ASaveThatStoresNothingIsReportedAsFailed) {
    // A folder where the store's file should be: the store lives in memory.
    const std::filesystem::path blocked = h.store().folder() / "in the way";
    // Makes both levels at once, so the path of the settings file is a folder with something in it
    // and cannot be written as a file.
    std::filesystem::create_directories(blocked / "inside");
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(blocked));
    // False here means that the list was taken but not stored, unlike a refused list, where the
    // old learners stay. Callers have to look at users to tell the two apart.
    EXPECT_FALSE(learners().SetUsers(JsonValue::Parse(R"([{"name": "小明"}])")));
    EXPECT_EQ(learners().users.Count(), 1) << "the run goes on with the learners";
    EXPECT_FALSE(learners().UpdateUsersJSON());
}

// The keys are spelled out because installed apps find their data by them; a renamed key would
// read as empty. Each value is checked through the store and again through its getter.
TEST_F(UserInfoTest, AccountFieldsLiveUnderTheirSettingsKeys) {
    learners().LocalAccessToken("tok");
    learners().LocalRefreshToken("ref");
    learners().LocalAccount("teacher");
    learners().LabCode("LAB1");
    learners().LabName("實驗室");
    learners().Offline(1);
    learners().CurrentUserIndex(2);
    const std::pair<const char*, const char*> texts[] = {
        {"access_token", "tok"}, {"refresh_token", "ref"}, {"account", "teacher"}, {"lab_code", "LAB1"},
        {"lab_name", "實驗室"}};
    for (auto [key, value] : texts) EXPECT_EQ(Store()->GetString(key), value) << key;
    EXPECT_EQ(Store()->GetInt("offline"), 1);
    EXPECT_EQ(Store()->GetInt("current_user_index"), 2);
    EXPECT_EQ(learners().LocalAccessToken(), "tok");
    EXPECT_EQ(learners().LocalRefreshToken(), "ref");
    EXPECT_EQ(learners().LocalAccount(), "teacher");
    EXPECT_EQ(learners().LabCode(), "LAB1");
    EXPECT_EQ(learners().LabName(), "實驗室");
    EXPECT_EQ(learners().Offline(), 1);
    // The stored texts are not the ones in memory.
    EXPECT_EQ(learners().AccessToken(), "");
}

// Only a salted check value is stored, so a password is tested by matching and cannot be read
// back. Nothing stored matches nothing, not even an empty password.
TEST_F(UserInfoTest, TheCheckValueMatchesOnlyTheRightPasswordAndIsNeverThePassword) {
    EXPECT_FALSE(learners().MatchesLocalPassword(""));  // nothing stored

    ASSERT_TRUE(learners().LocalPassword("s3cret-Pass"));
    const std::string checkValue = Store()->GetString("password");
    EXPECT_EQ(checkValue.find("s3cret"), std::string::npos);
    EXPECT_TRUE(learners().MatchesLocalPassword("s3cret-Pass"));
    // Near misses: empty, one letter in another case, a trailing space, and one character short.
    // Comparison is exact, without trimming or folding case.
    for (const char* wrong : {"", "s3cret-pass", "s3cret-Pass ", "s3cret-Pas"})
        EXPECT_FALSE(learners().MatchesLocalPassword(wrong)) << wrong;

    // A fresh salt each time: the same password never gives the same value.
    ASSERT_TRUE(learners().LocalPassword("s3cret-Pass"));
    EXPECT_NE(Store()->GetString("password"), checkValue);
    EXPECT_TRUE(learners().MatchesLocalPassword("s3cret-Pass"));
    for (const auto& message : h.logged()) EXPECT_EQ(message.text.find("s3cret"), std::string::npos);
}

// Indexes go back to -1 because 0 is a usable position; the room id goes back to 0.
TEST(RoomTest, ClearLeavesNoSelection) {
    Room room;
    room.roomId = 3;
    room.gameCode = "T05";
    room.questionIndex = room.questionStartIndex = room.starIndex = 4;
    room.Clear();
    EXPECT_EQ(room.roomId, 0);
    EXPECT_EQ(room.gameCode, "");
    EXPECT_EQ(room.questionIndex, -1);
    EXPECT_EQ(room.questionStartIndex, -1);
    EXPECT_EQ(room.starIndex, -1);
}

// Sets the learners in one run of the app and reads them in the next, through
// the real settings file.
TEST(UserInfoRestartTest, LearnersSurviveARestart) {
    // Declared outside both engine scopes, so the folder outlives the two runs.
    engine::testing::TempStore folder;
    JsonValue saved;
    {
        // The engine's scope is one run of the app. The instance pointer belongs to that run, so
        // the next scope asks for it again; the saved copy is what crosses over.
        engine::Engine run;
        UserInfo* learners = UserInfo::Instance();
        // The values are chosen to catch losses on the way through text: a negative number, a
        // fraction, nesting, and 1.0, which must come back as a float and not as the integer 1.
        learners->SetUsers(JsonValue::Parse(R"([{"name": "小明", "password": "1234", "money": 12,
            "shop_item_off": 1.0, "maps": {"m1": {"stars": [3, 0, -20], "levels": [0.5]}}}, {"name": "小明"}])"));
        learners->CurrentUserIndex(1);
        saved = learners->users;
    }
    // Opens the settings again from the file, so the second run cannot be reading values left in
    // memory.
    folder.ReopenSettings();
    {
        engine::Engine run;
        UserInfo* learners = UserInfo::Instance();
        EXPECT_EQ(learners->users, saved);
        EXPECT_TRUE(learners->users[0]["shop_item_off"].IsFloat());
        // Both learners have the same name, so the index is what tells them apart.
        EXPECT_EQ(learners->CurrentUserIndex(), 1);
        ASSERT_NE(learners->User(), nullptr);
        EXPECT_EQ((*learners->User())["name"].ToString(), "小明");
    }
}

// The text breaks off inside an array and cannot be parsed. The learners then start empty, while
// the broken text moves to a key of its own, so the next save does not destroy it.
TEST(UserInfoRestartTest, AnUnreadableListIsKeptAsideNotOverwritten) {
    engine::testing::TempStore folder;
    const std::string truncated = R"([{"name":"小明","password":"1234","maps":{"m1":{"stars":[3,)";
    engine::SettingsStore::Current()->SetString("users", truncated);
    for (int start = 0; start < 2; ++start) {
        // Built before the engine and destroyed after it, so messages from the start of the run
        // are caught too.
        LogRecorder log;
        engine::Engine run;
        UserInfo* learners = UserInfo::Instance();
        EXPECT_EQ(learners->users.Count(), 0);
        EXPECT_EQ(log.Count(LogType::Warning, "kept under \"users_unreadable\""), 1);
        EXPECT_EQ(log.Count(LogType::Error, ""), 0);
        // The unreadable text contains a password, so the warning may name the key but not quote
        // the text.
        EXPECT_FALSE(log.Mentions("1234"));
        // A new learner is saved over "users"; the unreadable text stays aside.
        learners->SetUsers(JsonValue::Parse(R"([{"name": "小華"}])"));
        EXPECT_EQ(engine::SettingsStore::Current()->GetString("users_unreadable"), truncated);
        // Puts the broken text back in place of the new learner, so the second start meets the
        // same text again and must neither copy it twice nor skip the warning.
        engine::SettingsStore::Current()->SetString("users", truncated);
        folder.ReopenSettings();
    }
    // The same text is kept once however often it is found.
    EXPECT_FALSE(engine::SettingsStore::Current()->HasKey("users_unreadable_2"));
}

}  // namespace
