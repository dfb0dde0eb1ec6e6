#include "engine/sdl/Fonts.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

using engine::LogType;

// Without its font the game cannot write a word: the log says so once, and the window shows the problem.
TEST(FontsTest, AMissingTextFontIsOneClearErrorAndAProblemToShow) {
    engine::testing::Harness h;
    const std::string missing = "/nonexistent/NotoSansCJK-Regular.ttc";
    engine::Fonts fonts(missing);
    EXPECT_EQ(fonts.problem(), "");
    EXPECT_EQ(fonts.Text(20), nullptr);
    EXPECT_EQ(fonts.Text(40), nullptr);
    EXPECT_NE(fonts.problem().find(missing), std::string::npos) << fonts.problem();
    EXPECT_NE(fonts.problem().find("fonts-noto-cjk"), std::string::npos) << fonts.problem();
    EXPECT_EQ(h.CountLogged(LogType::Error, "fonts-noto-cjk"), 1);
}

// Faces opened ahead go to the next Fonts of that face; one of another face opens its own.
TEST(FontsTest, FacesOpenedAheadAreTakenByTheNextFontsOfThatFace) {
    engine::testing::Harness h;
    const std::string missing = "/nonexistent/NotoSansCJK-Regular.ttc";
    engine::Fonts::OpenAhead();
    {
        engine::Fonts other(missing);
        EXPECT_EQ(other.Text(20), nullptr);
    }
    engine::Fonts fonts;
    EXPECT_NE(fonts.Text(20), nullptr);
    EXPECT_NE(fonts.Text(20, true), nullptr);
    EXPECT_EQ(fonts.problem(), "");
}

TEST(FontsTest, TheInstalledFontHasNoProblem) {
    engine::Fonts fonts;
    EXPECT_NE(fonts.Text(20), nullptr);
    EXPECT_EQ(fonts.problem(), "");
}

}  // namespace
