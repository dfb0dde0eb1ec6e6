/*
 * Draws scenes into offscreen pictures and reads pixels back, to check what the renderer finally
 * shows. Pictures of 480 by 270 are a quarter of the reference screen, and Px() and Py() turn
 * reference points into their pixels. Samples are mostly taken well away from edges and compared
 * with Near(), which allows for small differences in colour; the blending test instead demands
 * equal pixels. A scene change shows in At() only after the next Draw().
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "OffscreenPicture.h"
#include "SdlTestScene.h"
#include "engine/sdl/ImageSprites.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::sdltest;
using engine::testing::Harness;

namespace {

const Rgb kBlack{0, 0, 0};
const Rgb kRedPixel{255, 0, 0};
const Rgb kBluePixel{0, 0, 255};

// A picture in memory, left half red and right half blue, as PNG bytes.
SpriteRef RedBlueSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
    SDL_FillRect(s, &left, 0xFFFF0000);
    SDL_FillRect(s, &right, 0xFF0000FF);
    // A fixed buffer for SDL to write into; it has to be large enough for the whole PNG, since a
    // memory stream cannot grow. An image of 8 by 4 pixels needs far less.
    std::vector<std::uint8_t> bytes(4096);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open after saving, so that its position can still be read as the
    // length of the PNG.
    IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    // Closed before the bytes are moved away below, as the stream points into their memory.
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return ImageSprites::FromBytes(std::move(bytes), "red_blue");
}

// Where a reference screen point lands in a 480x270 picture.
int Px(float reference) { return static_cast<int>(reference / 4); }
// Reference y points up and picture rows run down, hence the subtraction: 640 lands in row 110 and
// 440 in row 160, so the higher point has the smaller row.
int Py(float reference) { return static_cast<int>((1080 - reference) / 4); }

}  // namespace

TEST(Renderer, LetterboxesTheReferenceScreenBehindTheCamerasBackground) {
    Harness h;
    // A 16:9 screen fitted to a width of 400 is 225 high, which leaves bars of 37.5 pixels above
    // and below. Rows 20 and 280 fall inside them.
    OffscreenPicture picture(400, 300);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    Canvas* canvas = MakeCanvas("Canvas");
    MakePanel("Left", canvas->transform(), {960, 1080}, {-480, 0}, {1, 0, 0, 1});
    picture.Draw();
    EXPECT_TRUE(Near(picture.At(200, 20), kBlack));        // the bar above
    EXPECT_TRUE(Near(picture.At(200, 280), kBlack));       // the bar below
    EXPECT_TRUE(Near(picture.At(100, 150), kRedPixel));    // the panel on the left half
    EXPECT_TRUE(Near(picture.At(300, 150), kBluePixel));   // the camera's background
}

struct Orientation {
    const char* what;
    Vector3 euler;
    // Where the picture's red and blue halves are: sample points in reference space.
    Vector2 red, blue;
};

class PictureOrientation : public ::testing::TestWithParam<Orientation> {};

TEST_P(PictureOrientation, TurnedAndMirroredPicturesDrawTheirHalvesWhereTheyGo) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeRect("Picture", canvas->transform(), {400, 200})->AddComponent<Image>();
    image->sprite = RedBlueSprite();
    ASSERT_TRUE(image->sprite);
    // Set before the single Draw(), so the picture is drawn once, already turned.
    image->transform()->localEulerAngles = GetParam().euler;
    picture.Draw();
    Vector2 red = GetParam().red, blue = GetParam().blue;
    EXPECT_TRUE(Near(picture.At(Px(red.x), Py(red.y)), kRedPixel)) << GetParam().what;
    EXPECT_TRUE(Near(picture.At(Px(blue.x), Py(blue.y)), kBluePixel)) << GetParam().what;
}

// Each sample is the middle of a half, 100 units from the centre (960, 540). A quarter turn takes
// the red middle from (-100, 0) to (0, -100), which is (960, 440). A half turn and a mirroring
// swap the same two points, since each half is of one colour.
INSTANTIATE_TEST_SUITE_P(
    Turns, PictureOrientation,
    ::testing::Values(Orientation{"upright", {0, 0, 0}, {860, 540}, {1060, 540}},
                      Orientation{"mirrored", {0, 180, 0}, {1060, 540}, {860, 540}},
                      // A quarter turn anticlockwise takes the left edge to the bottom.
                      Orientation{"quarter turn", {0, 0, 90}, {960, 440}, {960, 640}},
                      Orientation{"half turn", {0, 0, 180}, {1060, 540}, {860, 540}}));

TEST(Renderer, ABlurMaterialBlursWhatLiesBehindTheImage) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    MakePanel("Left", canvas->transform(), {960, 1080}, {-480, 0}, {1, 0, 0, 1});
    MakePanel("Right", canvas->transform(), {960, 1080}, {480, 0}, {0, 0, 1, 1});
    Image* blur = MakeRect("Blur", canvas->transform(), {1920, 1080})->AddComponent<Image>();
    blur->material = std::make_shared<Material>("Custom/Blur");
    // A radius of 0 comes first as a check on the scene: 10 units left of the seam the picture
    // must still be pure red, so the mixing seen later is due to the blur.
    blur->material->SetFloat("_Size", 0);
    picture.Draw();
    EXPECT_TRUE(Near(picture.At(Px(950), Py(540)), kRedPixel));
    blur->material->SetFloat("_Size", 80);
    picture.Draw();
    Rgb edge = picture.At(Px(960), Py(540));
    // On the seam both colours must show through. The bounds are loose so that they don't depend
    // on the exact shape of the blur.
    EXPECT_GT(edge.r, 60);
    EXPECT_GT(edge.b, 60);
    EXPECT_TRUE(Near(picture.At(Px(300), Py(540)), kRedPixel));  // far from the edge: as it was
}

TEST(Renderer, MasksCutOffWhatLiesOutsideThem) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect("Viewport", canvas->transform(), {400, 400});
    viewport->AddComponent<RectMask2D>();
    MakePanel("Content", viewport->transform(), {1200, 200}, {}, {1, 0, 0, 1});
    picture.Draw();
    EXPECT_TRUE(Near(picture.At(Px(960), Py(540)), kRedPixel));
    // The content reaches from 360 to 1560 but the mask ends at 1160, so x = 1300 is black because
    // of the mask alone.
    EXPECT_TRUE(Near(picture.At(Px(1300), Py(540)), kBlack));
}

// The renderer blends translucent panels itself (SDL's blended fill is slow): exactly as SDL would,
// on the same pixels for a rectangle that ends inside pixels, and cut by a mask.
TEST(Renderer, TranslucentPanelsLookExactlyAsSdlBlendsThem) {
    Harness h;
    OffscreenPicture ours(480, 270), sdls(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    MakePanel("Back", canvas->transform(), {1920, 1080}, {}, {0.2f, 0.6f, 0.9f, 1});
    GameObject* viewport = MakeRect("Viewport", canvas->transform(), {1200, 400}, {100, 0});
    viewport->AddComponent<RectMask2D>();
    // The odd size makes the edges fall inside pixels. The left edge is 1060 - 500.5 = 559.5, a
    // quarter of which is 139.875; the top is (1080 - 840.5) / 4 = 59.875.
    Image* cover = MakePanel("Cover", viewport->transform(), {1001, 601}, {}, {0.8f, 0.1f, 0.3f, 0.6f});
    ours.Draw();
    // The first picture already holds the cover. Hidden now, it leaves just the backdrop in the
    // second, over which SDL's own fill is drawn by hand.
    cover->gameObject()->SetActive(false);
    sdls.Draw();
    // At a quarter of the reference size: the cover's rectangle and the mask's, in pixels.
    SDL_Renderer* renderer = sdls.window().renderer();
    SDL_Rect mask{115, 85, 300, 100};
    SDL_FRect rect{139.875f, 59.875f, 250.25f, 150.25f};
    SDL_RenderSetClipRect(renderer, &mask);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The cover's colour in bytes: 0.8, 0.1, 0.3 and 0.6 times 255, rounded to the nearest.
    SDL_SetRenderDrawColor(renderer, 204, 26, 77, 153);
    SDL_RenderFillRectF(renderer, &rect);
    SDL_Surface* expected = sdls.window().Capture();
    ASSERT_NE(expected, nullptr);
    int differing = 0;
    // Counts pixels that differ in any bit, with no tolerance. Each surface uses its own pitch, as
    // the two may pad their rows differently.
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x)
            differing += static_cast<const Uint32*>(expected->pixels)[y * (expected->pitch / 4) + x] !=
                         static_cast<const Uint32*>(ours.shot()->pixels)[y * (ours.shot()->pitch / 4) + x];
    SDL_FreeSurface(expected);
    EXPECT_EQ(differing, 0);
    // Guards against a match of two pictures that both lack the cover: green must differ between a
    // point under it and the bare backdrop.
    EXPECT_NE(ours.At(Px(1060), Py(540)).g, ours.At(Px(100), Py(540)).g);  // the cover shows
}

TEST(Renderer, ARadialFillSweepsClockwiseFromTheBottom) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeRect("Timer", canvas->transform(), {400, 400})->AddComponent<Image>();
    image->sprite = RedBlueSprite();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount = 0.25f;
    picture.Draw();
    // Clockwise from the bottom leads to the left first, so a quarter fill covers the bottom left,
    // which is in the sprite's red half.
    EXPECT_TRUE(Near(picture.At(Px(860), Py(440)), kRedPixel, 24));  // the bottom left quarter
    EXPECT_TRUE(Near(picture.At(Px(860), Py(640)), kBlack));         // top left: not yet
    EXPECT_TRUE(Near(picture.At(Px(1060), Py(440)), kBlack));        // bottom right: last
}

TEST(Renderer, APictureThatCannotBeReadDrawsNothingAndIsReportedOnce) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    auto missing = std::make_shared<Sprite>();
    missing->name = "gone";
    missing->texture = "file:/nonexistent/gone.png";
    missing->size = {10, 10};
    Image* image = MakeRect("Gone", canvas->transform(), {400, 400})->AddComponent<Image>();
    image->sprite = missing;
    // Drawn twice, so that a warning repeated on each frame would be counted as 2 below.
    picture.Draw();
    picture.Draw();
    EXPECT_TRUE(Near(picture.At(Px(960), Py(540)), kBlack));
    EXPECT_EQ(h.CountLogged(LogType::Warning, "gone.png"), 1);
}

TEST(Renderer, SymbolAndPlaceholderSpritesArePaintedOnceIntoTheAtlas) {
    Harness h;
    RegisterTestCast();
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    for (int i = 0; i < 3; ++i) {
        Image* image = MakeRect("Letter", canvas->transform(), {200, 200}, {-600.0f + i * 300, 0})->AddComponent<Image>();
        // Two images share one symbol and the third is another picture, so the atlas sees both a
        // repeated sprite and a new one.
        image->sprite = PlaceholderArt::Make(i < 2 ? "symbol_01" : "dolphin");
    }
    picture.Draw();
    picture.Draw();
    EXPECT_EQ(picture.renderer().textures().atlasPages(), 1);
    // The letter is white with a dark outline: both show within its square.
    bool white = false, dark = false;
    // Scans the first letter's square: its centre is 960 - 600 = 360, so it spans 260 to 460
    // across and 440 to 640 up. Rows start at Py(640) because the top has the smaller row.
    for (int y = Py(640); y < Py(440); ++y)
        for (int x = Px(260); x < Px(460); ++x) {
            Rgb p = picture.At(x, y);
            white = white || Near(p, {255, 255, 255}, 10);
            // Dark means a grey with nearly equal channels and red above 20, so the black
            // background does not pass for the outline.
            dark = dark || (p.r > 20 && p.r < 90 && Near(p, {p.r, p.r, p.r}, 20));
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(dark);
}

TEST(Renderer, TextsAreAlignedInTheirRectangle) {
    Harness h;
    OffscreenPicture picture(480, 270);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas->transform(), {1600, 200})->AddComponent<Text>();
    text->text = "注音符號";
    text->fontSize = 120;
    text->color = {1, 1, 1, 1};
    // Draws the scene afresh and returns the mean column of its bright pixels, or -1 when there
    // are none, which fails both checks below.
    auto inkCentre = [&] {
        picture.Draw();
        long sum = 0, count = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 480; ++x)
                if (picture.At(x, y).r > 128) sum += x, ++count;
        return count ? static_cast<float>(sum) / static_cast<float>(count) : -1.0f;
    };
    text->alignment = TextAnchor::MiddleLeft;
    float left = inkCentre();
    text->alignment = TextAnchor::MiddleRight;
    float right = inkCentre();
    // Four characters of 120 take about 480 reference pixels, 120 in the picture, in a box 400 wide.
    EXPECT_NEAR(left, Px(160 + 240), 12);
    EXPECT_NEAR(right, Px(1760 - 240), 12);
}

TEST(Renderer, TheUiMeasuresTextWithTheFontsWhileARendererLives) {
    Harness h;
    // Taken before a renderer exists, so this is the estimate made without fonts; it is the value
    // that must return at the end.
    float estimate = Text::MeasureWidth("ill", 40);
    {
        // The block bounds the renderer's life: measuring with fonts starts here and must end when
        // the picture is destroyed.
        OffscreenPicture picture(100, 100);
        float measured = Text::MeasureWidth("ill", 40);
        EXPECT_GT(measured, 0);
        EXPECT_LT(measured, estimate);  // narrow letters are narrower than half the size
        // These characters are as wide as the font size, so two of them at 40 take about 80.
        EXPECT_NEAR(Text::MeasureWidth("注音", 40), 80, 2);
    }
    EXPECT_FLOAT_EQ(Text::MeasureWidth("ill", 40), estimate);
}
