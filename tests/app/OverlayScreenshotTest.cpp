// The busy overlay and a message dialog as a person sees them: drawn by the
// SDL renderer offscreen with the CJK font, over a bright screen, compared
// with their reference pictures, and used through the harness.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OverlayTestScene.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/Fonts.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/sdl/ReferencePicture.h"

using engine::SceneManager;
using engine::sdltest::OffscreenPicture;
using engine::sdltest::Rgb;
using engine::testing::Harness;

namespace {

const std::filesystem::path kReferences = std::filesystem::path(ZG_FIXTURE_DIR) / "app";
const char* kDetail = "LoadingPanel/Text_Detail";
const char* kContent = "MessagePanel/Panel_Message/Text_Content";
const char* kEnter = "MessagePanel/Panel_Message/Button_Enter";
const std::string kProgress = "下載資料中(sound)... 42.0%";
// Long enough to wrap onto a second line.
const std::string kMessage = "伺服器沒有回應，請稍後再試。如果一直無法連線，請告訴爸爸媽媽。";

// Half the reference size: 48-pixel texts are drawn 24 pixels high.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr engine::Color kMeadow{0.85f, 0.93f, 0.75f, 1};
// A picture point where only the screen's background is.
constexpr int kBareX = 40, kBareY = 40;

Rgb Scaled(engine::Color c, float factor) {
    auto channel = [factor](float v) { return static_cast<int>(v * factor * 255 + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

engine::Image* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
                    engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->sizeDelta = size;
    object->transform()->localPosition = {at.x, at.y, 0};
    auto* image = object->AddComponent<engine::Image>();
    image->fillWithoutSprite = true;
    image->color = color;
    return image;
}

engine::Text* Caption(engine::Transform* parent, const std::string& text, int size, engine::Color color) {
    auto* label = engine::GameObject::Create("Text", parent)->AddComponent<engine::Text>();
    label->transform()->sizeDelta = parent->sizeDelta;
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// A bright screen to lie under the overlays ("Backdrop"): a title, a row of
// coloured cards and a button "Canvas/Button_Start" that counts its taps.
class Backdrop {
public:
    Backdrop() { SceneManager::Register("Backdrop", [this](engine::Scene&) { Build(); }); }
    ~Backdrop() { SceneManager::Unregister("Backdrop"); }
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    int taps = 0;

private:
    void Build() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->ApplyScreenLayout();
        engine::Transform* root = canvas->transform();
        Rect("Background", root, {1920, 1080}, {}, kMeadow)->raycastTarget = false;
        Caption(Rect("Title", root, {1200, 140}, {0, 400}, {0.3f, 0.55f, 0.85f, 1})->transform(), "今天學注音", 80,
                {1, 1, 1, 1});
        const engine::Color cards[] = {{0.95f, 0.45f, 0.4f, 1}, {0.98f, 0.78f, 0.3f, 1}, {0.45f, 0.75f, 0.45f, 1},
                                       {0.55f, 0.5f, 0.9f, 1}};
        const char* letters[] = {"ㄅ", "ㄆ", "ㄇ", "ㄈ"};
        for (int i = 0; i < 4; ++i)
            Caption(Rect("Card", root, {260, 260}, {-480.0f + i * 320, 130}, cards[i])->transform(), letters[i], 160,
                    {1, 1, 1, 1});
        engine::Image* start = Rect("Button_Start", root, {360, 130}, {0, -380}, {0.93f, 0.56f, 0.24f, 1});
        start->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { ++taps; });
        Caption(start->transform(), "開始", 64, {1, 1, 1, 1});
    }
};

class OverlayScreenshotTest : public ::testing::Test {
protected:
    Harness h;
    Backdrop backdrop;
    // Made before any frame, so the UI breaks lines with the renderer's fonts.
    OffscreenPicture picture{kWidth, kHeight};

    void SetUp() override {
        engine::NullAudioBackend::Active()->Reset();
        engine::Fonts cjk;
        ASSERT_NE(cjk.Text(48), nullptr) << "the CJK font " << engine::Fonts::RegularPath() << " does not open";
        h.LoadScene("Backdrop");
    }
    void TearDown() override { EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0); }

    // Pixels in a band of picture rows brighter than the dimmed screen can be:
    // the overlay's own white text.
    int WhitePixelsInRows(int top, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Rgb p = picture.At(x, y);
                n += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return n;
    }
};

TEST_F(OverlayScreenshotTest, TheBusyOverlayDimsTheScreenAndShowsItsProgress) {
    picture.Draw();
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kBareX, kBareY), Scaled(kMeadow, 1)));

    LoadingPanel::Show("");
    LoadingPanel::SetDetail(kProgress);
    ASSERT_TRUE(h.RunUntil([] { return LoadingPanel::state() == LoadingPanel::State::Open; }, 1));
    ASSERT_EQ(apptest::TextAt(kDetail), kProgress);
    picture.Draw();
    // The cover lets 40 % of the screen through; the detail line sits 100 px below the centre.
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kBareX, kBareY), Scaled(kMeadow, 0.4f)));
    EXPECT_GT(WhitePixelsInRows(kHeight / 2 + 50 - 20, kHeight / 2 + 50 + 20), 300);
    engine::sdltest::ExpectMatchesReference(picture, kReferences / "loading.png");

    h.Tap("Canvas/Button_Start");
    EXPECT_EQ(backdrop.taps, 0);
    LoadingPanel::Close();
    h.Step();
    picture.Draw();
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kBareX, kBareY), Scaled(kMeadow, 1)));
    EXPECT_TRUE(h.Tap("Canvas/Button_Start"));
    EXPECT_EQ(backdrop.taps, 1);
}

TEST_F(OverlayScreenshotTest, AMessageDialogIsCentredWithItsButtonAndClosesOnOk) {
    bool ok = false;
    MessagePanel::ShowMessage(kMessage, [&] { ok = true; });
    ASSERT_TRUE(h.RunUntil([] { return MessagePanel::isShow() && apptest::TextAt(kContent) == kMessage; }, 1));
    auto* content = engine::GameObject::Find(kContent)->GetComponent<engine::Text>();
    EXPECT_EQ(content->GetLines().size(), 2u);
    picture.Draw();
    // Dimmed by half around the dialog; the paper at the dialog's corners, the
    // same distance from the centre on either side; the button below the text.
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kBareX, kBareY), Scaled(kMeadow, 0.5f)));
    const Rgb paper{255, 247, 224};
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kWidth / 2 - 270, kHeight / 2 - 150), paper));
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kWidth / 2 + 270, kHeight / 2 + 150), paper));
    EXPECT_FALSE(engine::sdltest::Near(picture.At(kWidth / 2 - 290, kHeight / 2), paper));
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kWidth / 2 - 65, kHeight / 2 + 100), {92, 179, 87}));
    engine::sdltest::ExpectMatchesReference(picture, kReferences / "message.png");

    EXPECT_TRUE(h.Tap(kEnter));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_MESSAGE); }, 1));
    EXPECT_FALSE(MessagePanel::isShow());
    picture.Draw();
    EXPECT_TRUE(engine::sdltest::Near(picture.At(kBareX, kBareY), Scaled(kMeadow, 1)));
    EXPECT_TRUE(h.Tap("Canvas/Button_Start"));
    EXPECT_EQ(backdrop.taps, 1);
}

}  // namespace
