// E01 as a child sees it at the reference size: twelve cards in two rows on
// the board, all on screen and legible. With ZG_SCREENSHOT_DIR set, each
// moment is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/minigames/listening/Game_E01.h"
#include "engine/sdl/Fonts.h"
#include "tests/app/ListeningTestSupport.h"
#include "tests/engine/sdl/OffscreenPicture.h"

using namespace apptest;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;

namespace {

class E01ScreenshotTest : public ListeningRunTest<Game_E01> {
protected:
    void Shoot(const std::string& moment) {
        picture.Draw();
        if (const char* dir = std::getenv("ZG_SCREENSHOT_DIR"))
            picture.window().SaveScreenshot(std::filesystem::path(dir) / ("E01_" + moment + ".png"));
    }
    static std::string CardPath(int card) {
        return std::string("Canvas_Game/Panel_Answer/") + (card < Game_E01::kRowCards ? "Row_1" : "Panel_Answer2") +
               "/Card_" + std::to_string(card);
    }

    OffscreenPicture picture{1920, 1080};
};

TEST_F(E01ScreenshotTest, TwelveCardsStandOnTheBoardInTwoRows) {
    UseEntry(R"({"code":"E01","question":["ㄅ","ㄆ","ㄇ","ㄈ","ㄉ","ㄊ","ㄋ","ㄌ","ㄍ","ㄎ","ㄏ","ㄐ"],"size":12,"intro":"E01"})");
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->optionList.empty() && InputOn(); }, 30));
    h.Advance(0.5);  // the panel's appearance is over
    Shoot("question");
    for (int card = 0; card < Game_E01::kMostCards; ++card) {
        auto point = h.ScreenPointOf(CardPath(card));
        ASSERT_TRUE(point) << card;
        // Whole cards on screen, the second row below the first.
        EXPECT_GT(point->x, 100) << card;
        EXPECT_LT(point->x, 1820) << card;
        EXPECT_GT(point->y, 180) << card;
        EXPECT_LT(point->y, 900) << card;
        // The card's paper beside its letter.
        const Rgb paper = picture.At(static_cast<int>(point->x) - 60, 1080 - 1 - static_cast<int>(point->y));
        EXPECT_GT(paper.r, 220) << card;
    }
    EXPECT_GT(h.ScreenPointOf(CardPath(0))->y, h.ScreenPointOf(CardPath(6))->y + 300);
}

}  // namespace
