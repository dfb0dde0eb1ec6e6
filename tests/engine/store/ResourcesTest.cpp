/*
 * Checks how Resources turns a path without extension into a file below its root folder. The
 * fixture builds a small folder tree for each test, points the global root at it and clears that
 * root afterwards. A path that finds nothing is expected to log a warning, a path that is refused
 * an error, and the tests tell the two apart by counting both. The last test, outside the fixture,
 * checks where the root comes from when none is set.
 */
#include "engine/store/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/ScopedEnv.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// An assets folder in a temp folder, with a secret file just outside it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = temp_.Path() / "assets";
        Put("Sounds/click.wav", "RIFF");
        Put("Localization/Chinese/ui.json", R"({"ok":"確定"})");
        // Two files share the stem "both", so loading "Data/both" shows which extension is tried
        // first.
        Put("Data/both.json", "json wins");
        Put("Data/both.txt", "txt loses");
        Put("Data/notes.txt", "plain");
        // The s suffix keeps the zero byte; a plain literal would end the string after \x01.
        Put("Data/raw.bytes", "\x01\x00\xff"s);
        Put("Data/bom.txt", "\xEF\xBB\xBFwith mark");
        // The two dots are part of a name, not a step up, so a search for ".." anywhere in the
        // path would wrongly refuse it.
        Put("Data/v1..2.txt", "dots inside a name");
        // A folder named like a resource: "Folder" plus ".json" exists but is no file, and must
        // count as missing.
        fs::create_directories(root_ / "Folder.json");
        std::ofstream(temp_.Path() / "secret.json") << "outside";
        Resources::SetRoot(root_);
    }
    // The root is global, so it is cleared here; otherwise later tests would still look in this
    // test's folder.
    void TearDown() override { Resources::SetRoot({}); }

    void Put(const std::string& relative, const std::string& data) {
        fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the data is in the file
        // before anything reads it.
        std::ofstream(file, std::ios::binary) << data;
    }

    test::TempFolder temp_;
    fs::path root_;
};

TEST_F(ResourcesTest, TextLoadsByPathWithoutExtension) {
    const std::pair<const char*, std::string> cases[] = {
        {"Localization/Chinese/ui", R"({"ok":"確定"})"},
        {"Data/both", "json wins"},
        {"Data/notes", "plain"},
        {"Data/raw", "\x01\x00\xff"s},
        {"Data/bom", "with mark"},
        {"Data/v1..2", "dots inside a name"},
        {"./Data/notes", "plain"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        auto text = Resources::LoadText(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, expected);
    }
}

TEST_F(ResourcesTest, FindFileTriesExtensionsInOrder) {
    EXPECT_EQ(Resources::FindFile("Sounds/click", {".ogg", ".wav", ".mp3"}), root_ / "Sounds/click.wav");
    // The caller's order decides: .txt comes first here and wins, though LoadText prefers .json
    // for the same stem.
    EXPECT_EQ(Resources::FindFile("Data/both", {".txt", ".json"}), root_ / "Data/both.txt");
    // An empty extension takes the path as the complete file name.
    EXPECT_EQ(Resources::FindFile("Sounds/click.wav", {""}), root_ / "Sounds/click.wav");
}

TEST_F(ResourcesTest, BytesAreLoadedRaw) {
    auto bytes = Resources::LoadBytes("Sounds/click", {".wav"});
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}));
    auto raw = Resources::LoadBytes("Data/raw");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(*raw, (std::vector<std::uint8_t>{0x01, 0x00, 0xff}));
}

TEST_F(ResourcesTest, MissingResourceIsNothingWithAWarning) {
    // In turn: no such file, a folder that matches only with ".json", and a folder that the empty
    // extension matches exactly.
    for (const char* path : {"Sounds/none", "Folder", "Sounds"}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the two warnings counted below are one from LoadText and
        // one from FindFile.
        test::LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::FindFile(path, {".wav", ""}).has_value());
        EXPECT_EQ(log.Count(LogType::Warning), 2);
        EXPECT_EQ(log.Count(LogType::Error), 0);
    }
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    const std::string secret = (temp_.Path() / "secret").string();
    // A ".." step is refused even where the path would stay inside: "Data/../notes" means "notes"
    // in the root. The last entry hides its steps behind a zero byte, which the s suffix keeps in
    // the string.
    const std::string refused[] = {
        secret, "../secret", "Data/../../secret", "..", "Data/..", "Data/../notes", "Data/..//x", "", "Data\0/../../secret"s,
    };
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        test::LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::LoadBytes(path).has_value());
        EXPECT_FALSE(Resources::FindFile(path, {".json", ""}).has_value());
        // Three calls give three errors and no warning, so a refused path is not reported as
        // merely missing.
        EXPECT_EQ(log.Count(LogType::Error), 3);
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    }
}

TEST(ResourcesRoot, EnvironmentElseTheSourceTreeAssets) {
    test::TempFolder temp;
    {
        test::ScopedEnv env("ZG_ASSETS_DIR", temp.Path().c_str());
        // The empty path drops any root set before, so the one read next comes from the
        // environment.
        Resources::SetRoot({});
        EXPECT_EQ(Resources::Root(), temp.Path());
    }
    {
        test::ScopedEnv env("ZG_ASSETS_DIR", (temp.Path() / "absent").c_str());
        test::LogCapture log;
        Resources::SetRoot({});
        // A variable that names an absent folder is passed over with one warning, and the source
        // tree's assets are used.
        EXPECT_EQ(Resources::Root(), fs::path(ZG_SOURCE_DIR) / "assets");
        EXPECT_EQ(log.Count(LogType::Warning), 1);
    }
    test::ScopedEnv env("ZG_ASSETS_DIR", nullptr);
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), fs::path(ZG_SOURCE_DIR) / "assets");
}

}  // namespace
}  // namespace engine
