/*
 * Checks the language service twice over: against the app's own texts, and against a few small
 * files written by a fixture, where duplicates, gaps and broken files can be staged. The service
 * reads its configuration and the start language when a test first asks for the instance, so files
 * have to be written before that. Choosing a language replaces the loaded texts as a whole, and
 * look-ups then go either to the merged table or to the table of one file.
 */
#include "app/utils/LanguageService.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestAssets.h"
#include "engine/testing/Harness.h"

using engine::LogType;
using engine::testing::Harness;
using Language::LanguageInfo;
using Language::LanguageService;

namespace {

// Every key that a screen, dialog or service of the app looks up.
const std::vector<std::string> kAppKeys = {
    "crash", "timeout", "server_timeout", "cannot_save", "reconnecting", "disconnect", "notification", "no_game",
    "no_gamedata", "enter_hi", "no_login", "is_exit", "is_logout", "is_delete", "input_account", "input_password",
    "input_password_len", "input_password_check", "input_password_check_error", "input_password_error",
    "need_privacy", "register_success", "combine_success", "lab_connect_success", "user_input_password_len",
    "user_add_success", "user_is_remove", "user_password_title", "update_success", "user_register", "user_last",
    "user_today", "user_total", "unit", "test", "privacy_title", "privacy_content", "shop_confirm", "shop_owned",
    "shop_no_money", "shop_success", "learn_info_title",
    // Captions and hints of the home and account screens.
    "app_title", "menu", "back", "cancel", "exit_ok", "account_id", "lab_code_hint", "lab_join", "login",
    "logout", "login_account", "delete_account", "register", "offline", "login_title", "register_title",
    "account_hint", "password_hint", "password_len_hint", "password_check_hint", "lab_code_optional",
    "privacy_agree", "privacy_read", "next",
    // The home screen's learners, pads and map chooser.
    "user_manager", "user_new", "user_pick", "user_new_hint", "choose_map", "ok", "account_password_title",
    "account_password_hint", "delete_all", "backspace",
    // The new-learner form.
    "user_name", "user_name_hint", "user_code", "user_code_hint", "user_sex", "user_sex_1", "user_sex_2",
    "user_sex_3", "user_birth", "user_add",
    // The menu items of the home screen and the stage map.
    "menu_news", "menu_link", "menu_music", "menu_help", "menu_exit",
    // The picture help.
    "help_start", "help_id_1", "help_id_2", "help_id_3", "help_id_4", "help_user_1", "help_user_2", "help_user_3", "help_user_4", "help_user_5", "help_user_6", "help_user_7", "help_user_8", "help_user_9", "help_user_10", "help_user_11", "help_user_12", "help_user_13", "help_user_14", "help_user_15", "help_learn_1", "help_learn_2"};

// Two languages of unequal size: "twice" is in both Chinese files, "bye" only in Chinese, and
// "count" is a number rather than a string.
class LanguageServiceFixture : public ::testing::Test {
protected:
    Harness h;
    // Built from the harness's folder, so it has to stay declared after h.
    apptest::FixtureAssets assets{h.store().folder() / "assets"};

    void SetUp() override {
        assets.Write("LocalizationConfig.json", R"({"1": "English", "Default": "Chinese"})");
        assets.Write("Localization/Chinese/a.json", R"({"hello": "你好", "twice": "first", "count": 3})");
        assets.Write("Localization/Chinese/b.json", R"({"twice": "second", "bye": "再見"})");
        assets.Write("Localization/English/a.json", R"({"hello": "Hello"})");
    }
};

}  // namespace

// Works in both directions: a listed key missing from a language fails, and so does a text whose
// key is not listed. A new text therefore needs an entry in Chinese, in English and in kAppKeys.
TEST(LanguageServiceAppTexts, EveryLookedUpKeyExistsInBothLanguagesOnce) {
    Harness h;
    LanguageService* service = LanguageService::Instance();
    EXPECT_EQ(service->Language(), LanguageInfo::Chinese);
    EXPECT_EQ(service->LanguageNames, (std::vector<std::string>{"Chinese", "English"}));
    for (const char* name : {"Chinese", "English"}) {
        // The log is emptied before each switch, so that the counts below belong to this language
        // alone.
        h.ClearLogged();
        // Called with an argument, Language loads that language; called without one, it returns
        // the current one.
        service->Language(LanguageInfo(name));
        EXPECT_EQ(h.CountLogged(LogType::Error), 0) << name;
        EXPECT_EQ(h.CountLogged(LogType::Warning, "Duplicate string"), 0) << name;
        for (const std::string& key : kAppKeys) {
            EXPECT_TRUE(service->Strings.contains(key)) << name << " lacks " << key;
            EXPECT_FALSE(service->GetStringByKey(key).empty()) << name << " " << key;
        }
        // A set for the reverse check, which looks up every loaded key.
        std::set<std::string> expected(kAppKeys.begin(), kAppKeys.end());
        for (const auto& [key, text] : service->Strings) EXPECT_TRUE(expected.contains(key)) << name << " has stray " << key;
    }
}

// Runs the real texts through Format, so a text that lost its {0} in translation shows up here.
// Only the start language, Chinese, is covered.
TEST(LanguageServiceAppTexts, PlaceholdersAreFilled) {
    Harness h;
    LanguageService* service = LanguageService::Instance();
    EXPECT_EQ(LanguageService::Format(service->GetStringByKey("user_password_title"), {"小明"}), "請輸入小明的密碼");
    EXPECT_NE(LanguageService::Format(service->GetStringByKey("notification"), {"3"}).find("3"), std::string::npos);
}

// The start language is the one under "Default" in the configuration. Languages may name the same
// language more than once, as Chinese here, so its length is not the number of different
// languages. The JSON number 3 is served as the text "3".
TEST_F(LanguageServiceFixture, ReadsTheListAndTheStartLanguage) {
    LanguageService* service = LanguageService::Instance();
    EXPECT_EQ(service->Language().Name, "Chinese");
    std::vector<std::string> names;
    for (const LanguageInfo& info : service->Languages) names.push_back(info.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Chinese", "English", "Chinese"}));
    EXPECT_EQ(service->Files, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(service->GetStringByKey("hello"), "你好");
    EXPECT_EQ(service->GetStringByKey("count"), "3");
}

// In the merged table the first file wins: a.json comes before b.json, so "twice" stays "first",
// and the warning names b, the file whose text was passed over. GetFromFile reads the table of a
// single file, where the second text is still found.
TEST_F(LanguageServiceFixture, DuplicateKeyKeepsTheFirstFileAndEachFileItsOwn) {
    LanguageService* service = LanguageService::Instance();
    EXPECT_EQ(h.CountLogged(LogType::Warning, "Duplicate string : b : twice"), 1);
    EXPECT_EQ(service->GetStringByKey("twice"), "first");
    EXPECT_EQ(service->GetFromFile("b", "twice", "x"), "second");
    EXPECT_EQ(service->GetFromFile("a", "twice", "x"), "first");
}

// The two look-ups differ when the fallback is empty: GetStringByKey then returns the key itself,
// so a screen shows something, while GetFromFile hands back the fallback just as it came. Each
// kind of miss leaves a warning of its own.
TEST_F(LanguageServiceFixture, MissingKeysFallBack) {
    LanguageService* service = LanguageService::Instance();
    h.ClearLogged();
    EXPECT_EQ(service->GetStringByKey("crash", ""), "crash");
    EXPECT_EQ(h.CountLogged(LogType::Warning, "Localization Key Not Found Chinese : crash "), 1);
    EXPECT_EQ(service->GetStringByKey("crash", "Oops"), "Oops");

    struct Case {
        const char* file;
        const char* key;
        const char* fallback;
        const char* warning;
    };
    // A missing key and a missing file give the same result to the caller; only the warning tells
    // them apart.
    for (const Case& c : std::vector<Case>{{"a", "missing", "kept", "Localization Key Not Found : missing, fallback: kept"},
                                           {"a", "missing", "", "Localization Key Not Found : missing, fallback: "},
                                           {"zzz", "hello", "kept", "Localization File Not Found : zzz"}}) {
        h.ClearLogged();
        EXPECT_EQ(service->GetFromFile(c.file, c.key, c.fallback), c.fallback) << c.file << " " << c.key;
        EXPECT_EQ(h.CountLogged(LogType::Warning, c.warning), 1) << c.warning;
    }
}

// "bye" has no English text. It must give the fallback and not the Chinese text loaded before, and
// the list of files shrinks from two to one.
TEST_F(LanguageServiceFixture, SwitchingLanguageDropsTheOldTexts) {
    LanguageService* service = LanguageService::Instance();
    service->Language(LanguageInfo("English"));
    EXPECT_EQ(service->GetStringByKey("hello"), "Hello");
    EXPECT_EQ(service->GetStringByKey("bye", "-"), "-");
    EXPECT_EQ(service->Files, (std::vector<std::string>{"a"}));
}

// The service does not fall back to another language by itself. It takes over the unknown name,
// logs two errors and ends with empty tables, so each look-up needs a usable fallback.
TEST_F(LanguageServiceFixture, UnknownLanguageIsLoggedAndLeavesEveryLookUpToItsFallback) {
    LanguageService* service = LanguageService::Instance();
    for (const char* name : {"Klingon", "../Chinese", ""}) {
        // The first pass starts with Chinese loaded, so it is the one that proves the old texts
        // are dropped.
        h.ClearLogged();
        service->Language(LanguageInfo(name));
        EXPECT_EQ(service->Language().Name, name);
        EXPECT_EQ(h.CountLogged(LogType::Error, std::string("Invalid Language ") + name), 1) << name;
        EXPECT_EQ(h.CountLogged(LogType::Error, std::string("Localization Files Not Found : ") + name), 1) << name;
        EXPECT_TRUE(service->Strings.empty() && service->StringsByFile.empty() && service->Files.empty()) << name;
        EXPECT_EQ(service->GetStringByKey("hello", "fb"), "fb");
    }
}

// Both files are written before the instance is first asked for, as it would not see them
// otherwise. One is valid JSON of the wrong kind, the other no JSON at all, and each costs one
// error.
TEST_F(LanguageServiceFixture, BadFilesAreLoggedNotFatal) {
    assets.Write("Localization/Chinese/c.json", "[1, 2]");
    assets.Write("LocalizationConfig.json", "not json");
    LanguageService* service = LanguageService::Instance();
    EXPECT_EQ(h.CountLogged(LogType::Error, "\"LocalizationConfig\" is not a JSON object"), 1);
    EXPECT_EQ(h.CountLogged(LogType::Error, "\"c\" of Chinese is not a JSON object"), 1);
    // Chinese is the start language even when the configuration gives none.
    EXPECT_EQ(service->Language().Name, "Chinese");
    // A file without usable texts still appears in the list, and the texts of the other files load
    // as usual.
    EXPECT_EQ(service->Files, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(service->GetStringByKey("hello"), "你好");
}

// An index without an argument stays as written, and so do braces that hold no number or never
// close. Arguments are put in once and not searched again: the argument "{0}" comes out as "{0}".
// With a and b, "{0}{0}-{1}" gives "aa-b".
TEST(LanguageServiceFormat, PutsArgumentsInByIndex) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* result;
    };
    for (const Case& c : std::vector<Case>{{"{0} days", {"3"}, "3 days"},
                                           {"{0}{0}-{1}", {"a", "b"}, "aa-b"},
                                           {"{1} stays", {"a"}, "{1} stays"},
                                           {"{x} {} { {0", {"a"}, "{x} {} { {0"},
                                           {"no args", {}, "no args"},
                                           {"{0}", {"{0}"}, "{0}"}}) {
        EXPECT_EQ(LanguageService::Format(c.format, c.args), c.result) << c.format;
    }
}
