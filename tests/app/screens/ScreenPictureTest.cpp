// The reward and record screens as a person sees them: drawn by the SDL
// renderer offscreen with the CJK font and realistic learners, and compared
// with their reference pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenTestSupport.h"
#include "app/screens/rewards/ShopPanel.h"
#include "app/utils/PlayDate.h"
#include "engine/sdl/Fonts.h"
#include "tests/engine/sdl/ReferencePicture.h"

namespace {

const std::filesystem::path kReferences = std::filesystem::path(ZG_FIXTURE_DIR) / "app";

// Half the reference size.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

class ScreenPictureTest : public apptest::ScreenTest {
protected:
    // Made before any frame, so the UI breaks lines with the renderer's fonts.
    engine::sdltest::OffscreenPicture picture{kWidth, kHeight};

    void SetUp() override {
        ScreenTest::SetUp();
        engine::Fonts cjk;
        ASSERT_NE(cjk.Text(48), nullptr) << "the CJK font " << engine::Fonts::RegularPath() << " does not open";
        PlayDate::SetToday(PlayDate(std::chrono::year{2026} / 3 / 14));
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        ScreenTest::TearDown();
    }
    void Expect(const std::string& file) {
        h.Advance(0.5);
        picture.Draw();
        engine::sdltest::ExpectMatchesReference(picture, kReferences / file);
    }
};

TEST_F(ScreenPictureTest, Shop) {
    Store()->SetString(ShopPanel::kLastShopDateKey, "2026-03-14");
    Store()->SetString(ShopPanel::kShopItemNamesKey,
                       "cloth_6,cloth_3,pants_3,pants_8,acc_8_2,glasses_1,hair_3_2,hair_5,hat_3,hat_5");
    UseLearners(R"([{"name":"小明","sex":1,"money":12345,"items":["pants_8","hat_5"],"shop_item_off":0.5}])");
    Open(Define::SCENE_SHOP);
    Expect("shop.png");
}

}  // namespace

namespace {

TEST_F(ScreenPictureTest, AvatarEditor) {
    UseLearners(R"([{"name":"小華","sex":0,"items":["cloth_3","cloth_4","cloth_5","cloth_6","cloth_7","cloth_9",)"
                R"("cloth_10","cloth_11","cloth_12","cloth_13","cloth_14","hat_5","acc_8_2"]}])");
    Open(Define::SCENE_AVATAR);
    ASSERT_TRUE(h.Tap("AvatarPanel/Panel_Menu/Button_7"));
    h.Step();
    ASSERT_TRUE(h.Tap("AvatarPanel/Scroll View/Viewport/Content/cloth_4"));
    Expect("avatar.png");
}

}  // namespace
