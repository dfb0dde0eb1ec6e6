/*
 * Checks that two image components take taps only within a collider's shape, not in their whole
 * rectangle. Each test builds a canvas with one area on it, steps once, then raycasts at offsets
 * from the screen centre, (960, 540), and compares the name that was hit. Both run with the canvas
 * in screen space and through a camera, so the change from screen to world units is covered too.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/components/ColliderImage.h"
#include "app/components/NonRectangularButtonImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

using engine::GameObject;
using engine::Vector2;
using engine::testing::Harness;

namespace {

// The canvas: screen space, or drawn by an orthographic "Main Camera" (world scale 10/1080).
engine::Canvas* MakeCanvas(bool throughCamera) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    if (throughCamera) {
        GameObject* eye = GameObject::Create("Main Camera");
        // Ten units back with a plane distance of 10 puts the canvas at z = 0.
        eye->transform()->localPosition = {0, 0, -10};
        canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = eye->AddComponent<engine::Camera>();
        canvas->planeDistance = 10;
    }
    // Comes last, so that the layout sees the render mode and camera set above.
    canvas->ApplyScreenLayout();
    return canvas;
}

GameObject* MakeArea(engine::Canvas* canvas, const std::string& name) {
    GameObject* g = GameObject::Create(name, canvas->transform());
    g->transform()->sizeDelta = {400, 400};
    return g;
}

std::string HitAt(Vector2 screen) {
    GameObject* hit = engine::GraphicRaycaster::Raycast(screen).gameObject.Get();
    return hit ? hit->name() : "nothing";
}

struct Case {
    Vector2 offset;  // from the screen centre, in screen pixels
    bool inside;
};

class HitImageTest : public ::testing::TestWithParam<bool> {
protected:
    Harness h;
};

TEST_P(HitImageTest, ColliderImageTakesTapsOnlyInsideItsCollider) {
    GameObject* area = MakeArea(MakeCanvas(GetParam()), "Round");
    auto* circle = area->AddComponent<engine::CircleCollider2D>();
    circle->radius = 150;
    area->AddComponent<ColliderImage>();
    h.Step();
    // The misses lie inside the 400 by 400 area, which reaches 200 each way, but outside the
    // radius of 150: (180, 180) is about 255 from the centre.
    for (const Case& c : {Case{{0, 0}, true}, Case{{140, 0}, true}, Case{{0, -140}, true}, Case{{180, 180}, false},
                          Case{{-190, 190}, false}}) {
        EXPECT_EQ(HitAt({960 + c.offset.x, 540 + c.offset.y}), c.inside ? "Round" : "nothing")
            << c.offset.x << "," << c.offset.y;
    }
}

TEST_P(HitImageTest, NonRectangularImageTakesTapsInsideItsPolygonAndDrawsNothing) {
    GameObject* area = MakeArea(MakeCanvas(GetParam()), "Triangle");
    area->AddComponent<engine::PolygonCollider2D>()->points = {{-200, -200}, {200, -200}, {-200, 200}};
    auto* image = area->AddComponent<NonRectangularButtonImage>();
    h.Step();
    EXPECT_FALSE(image->drawsContent());
    // The slanted side runs along x + y = 0. (-10, -10) sums to -20 and is just inside, while
    // (150, -100) sums to 50 and is outside, though still within the rectangle.
    for (const Case& c : {Case{{-150, -150}, true}, Case{{-10, -10}, true}, Case{{150, 150}, false},
                          Case{{150, -100}, false}}) {
        EXPECT_EQ(HitAt({960 + c.offset.x, 540 + c.offset.y}), c.inside ? "Triangle" : "nothing")
            << c.offset.x << "," << c.offset.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Canvases, HitImageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughCamera" : "ScreenSpace";
                         });

}  // namespace
