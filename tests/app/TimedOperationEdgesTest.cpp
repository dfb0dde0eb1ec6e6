// Edges of the timed operations that both managers share: the snap distance,
// the frame-by-frame values of the blends on ActionManager, and callbacks that
// start or stop work under their own key.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UtilsTestSupport.h"
#include "app/utils/ActionManager.h"
#include "app/utils/Utils.h"

using namespace engine;

namespace {

using Report = std::pair<float, bool>;

template <class Manager>
class TimedOperationEdgesTest : public QuarterSecondTest {
protected:
    Manager* manager = Manager::Instance();
    int calls = 0;
};

using Managers = ::testing::Types<Utils, ActionManager>;
TYPED_TEST_SUITE(TimedOperationEdgesTest, Managers);

// Utils calls back at once from a snap inside the call; ActionManager never does.
constexpr bool SnapCallsBack(const Utils*) { return true; }
constexpr bool SnapCallsBack(const ActionManager*) { return false; }

}  // namespace

TYPED_TEST(TimedOperationEdgesTest, AMoveSnapsWithinAThousandthOfItsTargetAndMovesFromFurther) {
    struct Case {
        float offset;
        bool snaps;
    };
    for (Case c : {Case{0.0005f, true}, Case{0.001f, true}, Case{0.0011f, false}}) {
        SCOPED_TRACE(c.offset);
        this->calls = 0;
        GameObject* moved = this->ObjectAt({0, c.offset, 0});
        RoutineHandle handle = this->manager->MoveOverSpeed(moved, {0, 0, 0}, 0.0001f, [this] { ++this->calls; });
        Vector3 at = moved->transform()->position();
        if (c.snaps) {
            EXPECT_FALSE(handle);
            EXPECT_EQ(at, Vector3(0, 0, 0));
            EXPECT_EQ(this->calls, SnapCallsBack(this->manager) ? 1 : 0);
            EXPECT_FALSE(this->manager->HasTween(moved->GetInstanceID()));
        } else {
            EXPECT_TRUE(handle);
            EXPECT_LT(at.y, c.offset);  // one step of speed x time step toward the target
            EXPECT_GT(at.y, 0);
            EXPECT_EQ(this->calls, 0);
            this->manager->StopTween(moved->GetInstanceID());
        }
    }
}

TYPED_TEST(TimedOperationEdgesTest, MoveOverSecondsBlendsAQuarterMoreOfWhatRemainsEachStep) {
    GameObject* moved = this->ObjectAt({0, 0, 0});
    this->manager->MoveOverSeconds(moved, {0, 16, 0}, 1, [this] { ++this->calls; });
    std::vector<float> ys{moved->transform()->position().y};
    std::vector<int> callsAfter{this->calls};
    for (int frame = 0; frame < 5; ++frame) {
        this->Step();
        ys.push_back(moved->transform()->position().y);
        callsAfter.push_back(this->calls);
    }
    // 0.25 of 16, 0.5 of 12, 0.75 of 6, all of 1.5; the fifth step sets the target and calls back.
    EXPECT_EQ(ys, (std::vector<float>{4, 10, 14.5f, 16, 16, 16}));
    EXPECT_EQ(callsAfter, (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

TYPED_TEST(TimedOperationEdgesTest, LerpReportsTheChaseThenTheEndWithTrue) {
    std::vector<Report> reports;
    this->manager->Lerp(0, 1, 1, [&](float value, bool done) { reports.emplace_back(value, done); });
    EXPECT_EQ(reports, (std::vector<Report>{{0.25f, false}}));
    for (int frame = 0; frame < 6; ++frame) this->Step();
    EXPECT_EQ(reports, (std::vector<Report>{{0.25f, false}, {0.625f, false}, {0.90625f, false}, {1, false}, {1, true}}));
}

TYPED_TEST(TimedOperationEdgesTest, ACallbackRestartingItsOwnKeyKeepsTheNewProcessRegistered) {
    std::vector<bool> registeredInCallback;
    this->manager->StartDelayProcess(
        0.25f,
        [&] {
            registeredInCallback.push_back(this->manager->HasProcess("again"));  // its own entry is gone
            ++this->calls;
            this->manager->StartDelayProcess(0.5f, [&] { ++this->calls; }, "again");
        },
        "again");
    this->Step();
    EXPECT_EQ(this->calls, 1);
    EXPECT_EQ(registeredInCallback, std::vector<bool>{false});
    EXPECT_TRUE(this->manager->HasProcess("again"));  // the finished one did not take the new entry with it
    this->manager->StopProcess("again");              // so the new one can still be cancelled
    for (int frame = 0; frame < 4; ++frame) this->Step();
    EXPECT_EQ(this->calls, 1);
}

TYPED_TEST(TimedOperationEdgesTest, StopAllProcessFromACallbackCancelsTheWaitingOnesOnly) {
    std::vector<std::string> ran;
    this->manager->StartDelayProcess(0.25f, [&] {
        this->manager->StopAllProcess();
        ran.push_back("stopper finished");
    });
    this->manager->StartDelayProcess(0.5f, [&] { ran.push_back("waiting"); }, "waiting");
    for (int frame = 0; frame < 4; ++frame) this->Step();
    EXPECT_EQ(ran, std::vector<std::string>{"stopper finished"});
    EXPECT_FALSE(this->manager->HasProcess("waiting"));
}

using ActionManagerKeysTest = TimedOperationEdgesTest<ActionManager>;

TEST_F(ActionManagerKeysTest, ARepeatingProcessAndADelayedOneReplaceEachOtherUnderOneKey) {
    std::vector<Report> reports;
    manager->StartDelayProcess(0.5f, [this] { ++calls; }, "shared");
    manager->StartRepeatProcess(0.25f, 0.5f, [&](float s, bool done) { reports.emplace_back(s, done); }, "shared");
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(calls, 0);  // replaced before its time
    EXPECT_EQ(reports, (std::vector<Report>{{0, false}, {0.25f, false}, {0.5f, true}}));

    manager->StartRepeatProcess(0.25f, -1, [&](float s, bool done) { reports.emplace_back(s, done); }, "shared");
    manager->StartDelayProcess(0.25f, [this] { ++calls; }, "shared");
    size_t reported = reports.size();
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reports.size(), reported);  // the repeat reported inside its start only
}
