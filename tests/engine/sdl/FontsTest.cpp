#include "engine/sdl/Fonts.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

// SDL_ttf keeps one FreeType library, whose face list two threads opening or closing faces at once can
// lose a face from (it then never closes). Every face SDL_ttf opens or closes in this program passes
// through the two functions below, which note whether one ever began while another was under way.
std::atomic<int> facesChanging{0};
std::atomic<int> facesChanged{0};
std::atomic<bool> facesChangedAtOnce{false};

template <typename Function, typename... Args>
int ChangeFaces(const char* name, Args... args) {
    static auto real = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
    if (facesChanging.fetch_add(1) != 0) facesChangedAtOnce = true;
    int error = real(args...);
    ++facesChanged;
    facesChanging.fetch_sub(1);
    return error;
}

}  // namespace

extern "C" int FT_Open_Face(void* library, const void* args, long index, void** face) {
    return ChangeFaces<int(void*, const void*, long, void**)>("FT_Open_Face", library, args, index, face);
}

extern "C" int FT_Done_Face(void* face) { return ChangeFaces<int(void*)>("FT_Done_Face", face); }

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

// As in a screenshot test: a second Fonts opens and closes its faces while the first one's worker opens its own.
TEST(FontsTest, TwoFontsNeverOpenOrCloseFacesAtOnce) {
    facesChangedAtOnce = false;
    facesChanged = 0;
    {
        engine::Fonts first;
        {
            engine::Fonts second;
            EXPECT_NE(second.Text(48), nullptr);
        }
        EXPECT_NE(first.Text(20, true), nullptr);
        EXPECT_NE(first.Emoji(), nullptr);
    }
    EXPECT_GE(facesChanged, 10) << "five faces opened and closed through the functions above";
    EXPECT_FALSE(facesChangedAtOnce);
}

TEST(FontsTest, TheInstalledFontHasNoProblem) {
    engine::Fonts fonts;
    EXPECT_NE(fonts.Text(20), nullptr);
    EXPECT_EQ(fonts.problem(), "");
}

}  // namespace
