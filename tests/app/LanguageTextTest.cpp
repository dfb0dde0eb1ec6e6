/*
 * Checks the component that puts a localized text, and if wanted a font size, on a label. Labels
 * start with scene values, and one frame of the harness lets the component replace them with what
 * the language service finds in the app's own texts.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/utils/LanguageService.h"
#include "app/utils/LanguageText.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::testing::Harness;
using Language::LanguageInfo;
using Language::LanguageService;
using Language::LanguageText;

namespace {

class LanguageTextTest : public ::testing::Test {
protected:
    Harness h;

    // The file, key and sizes can be set after AddComponent because they are first read in the
    // next frame.
    engine::Text* Label(const std::string& key, const std::string& sceneText, int sceneSize = 30,
                        std::vector<LanguageText::LanguageFontSize> sizes = {}) {
        GameObject* g = GameObject::Create("Label_" + key);
        auto* text = g->AddComponent<engine::Text>();
        text->text = sceneText;
        text->fontSize = sceneSize;
        auto* localized = g->AddComponent<LanguageText>();
        localized->File = "screens";
        localized->Key = key;
        localized->fontSizeList = std::move(sizes);
        return text;
    }
};

TEST_F(LanguageTextTest, ShowsTheTextOfItsFileAndKeyWhenItStarts) {
    engine::Text* text = Label("unit", "scene");
    EXPECT_EQ(text->text, "scene");
    h.Step();
    EXPECT_EQ(text->text, "單元");
}

// The scene text serves as the fallback, so a label is never blanked.
TEST_F(LanguageTextTest, AMissingKeyKeepsTheSceneText) {
    engine::Text* text = Label("not_a_key", "場景文字");
    h.Step();
    EXPECT_EQ(text->text, "場景文字");
}

// In Chinese only the first label changes, to 40. A size of 0 and a list without the current
// language both leave the 30 of the scene.
TEST_F(LanguageTextTest, FontSizeFollowsTheLanguage) {
    engine::Text* sized = Label("unit", "", 30, {{"Chinese", 40}, {"English", 36}});
    engine::Text* zero = Label("test", "", 30, {{"Chinese", 0}});
    engine::Text* other = Label("no_login", "", 30, {{"English", 36}});
    h.Step();
    EXPECT_EQ(sized->fontSize, 40);
    EXPECT_EQ(zero->fontSize, 30);
    EXPECT_EQ(other->fontSize, 30);

    LanguageService::Instance()->Language(LanguageInfo("English"));
    // Reload applies the text and size of the language now chosen.
    sized->GetComponent<LanguageText>()->Reload();
    EXPECT_EQ(sized->text, "Unit");
    EXPECT_EQ(sized->fontSize, 36);
}

// Works on a plain Text without the component; an unknown key leaves the last text standing.
TEST_F(LanguageTextTest, UpdateTextFillsTheValuesOrKeepsTheText) {
    GameObject* g = GameObject::Create("Title");
    auto* text = g->AddComponent<engine::Text>();
    text->text = "old";
    LanguageService::Instance()->UpdateText(g, "user_password_title", {"小明"});
    EXPECT_EQ(text->text, "請輸入小明的密碼");
    LanguageService::Instance()->UpdateText(g, "not_a_key", {"x"});
    EXPECT_EQ(text->text, "請輸入小明的密碼");
}

}  // namespace
