/*
 * Checks StageMap::Read, which turns a map's question list and the learner's star list into units,
 * levels and pages without an engine. Two of the tests share kQuestions: it gives six levels,
 * ordinals 0 to 5, in three units, with cards at ordinals 2 and 4. Stars are indexed by ordinal,
 * so the numbering decides which star belongs to which level.
 */
#include "app/screens/stage/StageMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utils/JsonValue.h"

namespace {

// Passed to Read as the title source for units without a unit_text. The sign marks a test unit, so
// -1 becomes 測驗1.
std::string Title(int unit) { return (unit < 0 ? "測驗" : "單元") + std::to_string(unit < 0 ? -unit : unit); }

StageMap Read(const std::string& questions, const std::string& stars, bool showAll = false) {
    return StageMap::Read(JsonValue::Parse(questions), JsonValue::Parse(stars), showAll, Title);
}

// Unit 1: two entries of level 1, level 2, a card level; unit -1 (a test) of one level; unit 2 beginning with a card.
const char* kQuestions = R"([
    {"code":"T01","unit":1,"level":1,"unit_text":"第一單元"},
    {"code":"T01","unit":1,"level":1},
    {"code":"T02","unit":1,"level":2.7},
    {"code":"Card","unit":1,"level":3},
    {"code":"E01","unit":-1,"level":3},
    {"code":"card","unit":2,"level":1},
    {"code":"T03","unit":2,"level":2}])";

struct OpenRow {
    const char* name;
    const char* stars;
    bool showAll;
    // Per level ordinal 0 to 5.
    std::vector<bool> open;
};

// An entry of 0 opens the next level as well as a 3 does: [3,0] has entries for ordinals 0 and 1,
// so 0, 1 and 2 are open. A drawn card's negative entry counts too.
TEST(StageMapTest, LevelsOpenOnceTheLevelBeforeHasAnEntry) {
    const std::vector<OpenRow> rows = {
        {"no stars: the first level alone", "[]", false, {true, false, false, false, false, false}},
        {"[3, 0] opens ordinals 0 to 2", "[3,0]", false, {true, true, true, false, false, false}},
        {"a drawn card opens the next ordinal", "[3,2,-20]", false, {true, true, true, true, false, false}},
        {"show-all opens everything", "[]", true, {true, true, true, true, true, true}},
    };
    for (const OpenRow& row : rows) {
        SCOPED_TRACE(row.name);
        StageMap map = Read(kQuestions, row.stars, row.showAll);
        std::vector<bool> open;
        // Walking the units in order lines the levels up with their ordinals.
        for (const auto& unit : map.units)
            for (const auto& level : unit.levels) open.push_back(level.open);
        EXPECT_EQ(open, row.open);
    }
}

TEST(StageMapTest, EntriesFormUnitsLevelsAndOrdinals) {
    StageMap map = Read(kQuestions, "[3,2,-20,0]");
    ASSERT_EQ(map.units.size(), 3u);
    // Six levels less the two cards.
    EXPECT_EQ(map.gameLevelCount, 4);
    EXPECT_EQ(map.pageCount, 1);

    const StageMap::Unit& first = map.units[0];
    EXPECT_EQ(first.title, "第一單元");
    ASSERT_EQ(first.levels.size(), 3u);
    // The question index counts entries, not levels: level 1 takes entries 0 and 1.
    EXPECT_EQ(first.levels[1].questionIndex, 2) << "2.7 is level 2";
    EXPECT_TRUE(first.levels[2].card);
    EXPECT_TRUE(first.levels[2].drawn());
    // The card adds nothing to the unit's stars.
    EXPECT_EQ(first.sum, 5);
    // Two game levels at three stars each.
    EXPECT_EQ(first.maximum, 6);

    const StageMap::Unit& test = map.units[1];
    EXPECT_TRUE(test.test());
    EXPECT_EQ(test.title, "測驗1");
    EXPECT_EQ(test.levels.front().ordinal, 3) << "a unit's first entry starts a level whatever its \"level\"";

    const StageMap::Unit& second = map.units[2];
    EXPECT_EQ(second.levels.front().ordinal, 4);
    EXPECT_TRUE(second.levels.front().card);
    EXPECT_FALSE(second.levels.front().drawn());
    EXPECT_EQ(second.maximum, 3) << "only its game levels count";
    EXPECT_EQ(second.levels.back().ordinal, 5);
}

// Pages and places count from 0, so the sixth unit, index 5, opens page 1 at place 0.
TEST(StageMapTest, FiveUnitsToAPage) {
    std::string questions = "[";
    for (int unit = 1; unit <= 6; ++unit)
        questions += (unit > 1 ? "," : "") + std::string(R"({"code":"T01","level":1,"unit":)") + std::to_string(unit) + "}";
    StageMap map = Read(questions + "]", "[]");
    ASSERT_EQ(map.units.size(), 6u);
    EXPECT_EQ(map.pageCount, 2);
    EXPECT_EQ(map.units[4].page, 0);
    EXPECT_EQ(map.units[4].place, 4);
    EXPECT_EQ(map.units[5].page, 1);
    EXPECT_EQ(map.units[5].place, 0);
    EXPECT_EQ(map.units[5].index(), 5);
}

// A switch in the map's data wins whether it is on or off; the learner's is used when the map has
// none, and with neither the answer is no.
TEST(StageMapTest, TheMapsShowAllSwitchReplacesTheLearners) {
    const JsonValue learnerOn = JsonValue::Parse(R"({"show_all_level":true})");
    EXPECT_TRUE(StageMap::ShowAll(learnerOn, JsonValue::Parse("{}")));
    EXPECT_FALSE(StageMap::ShowAll(learnerOn, JsonValue::Parse(R"({"show_all_level":false})")));
    EXPECT_TRUE(StageMap::ShowAll(JsonValue::Object(), JsonValue::Parse(R"({"show_all_level":true})")));
    EXPECT_FALSE(StageMap::ShowAll(JsonValue::Object(), JsonValue::Object()));
}

}  // namespace
