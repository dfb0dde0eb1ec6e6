// The arc mover's path, frame by frame: the centre worked out again from the
// position reached, the arms turned by the share t of their angle.
#include <gtest/gtest.h>

#include "UtilsTestSupport.h"
#include "app/components/Tween.h"

using namespace engine;

namespace {

class TweenCurveTest : public AppManagerTest {};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

}  // namespace

TEST_F(TweenCurveTest, EachStepFollowsTheCurveThatItsCentreAndOffsetGive) {
    GameObject* card = GameObject::Create("card");
    auto* tween = card->AddComponent<Tween>();
    tween->offset = {0, 0, 0};
    h.Step();  // starting sets the offset, whatever the scene gave
    EXPECT_EQ(tween->offset, Vector3(100, -280, 0));

    // From (0, 0) to (0, -500) at speed 5 with 1/60 s frames: t = 1/12 a frame.
    // Frame 1: centre (-100, 30), arms (100, -30) and (100, -530).
    // Frame 2: centre (-84.758, 18.750) from the point reached.
    tween->Play(5, {0, 0, 0}, {0, -500, 0}, nullptr);
    h.Step();
    ExpectNear(card->transform()->position(), {30.4832f, -22.4995f, 0});
    ExpectNear(tween->nowPos, {30.4832f, -22.4995f, 0});
    h.Step();
    ExpectNear(card->transform()->position(), {56.8814f, -46.6363f, 0});
}
