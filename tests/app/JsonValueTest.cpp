/*
 * Pins down how JsonValue reads, changes and writes JSON, mostly by comparing the text that ToJson
 * gives back. Reading is forgiving: bad input or a missing path gives null or the caller's
 * default. Writing through a non-const value creates what is missing, and a write that does not
 * fit the value's kind is dropped with a warning. Integers and floats, field order and the
 * independence of copies survive every step, as records are read, changed and written again.
 */
#include "app/utils/JsonValue.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Counts the messages of one level logged while it lives.
class LogCounter {
public:
    // The callback holds this object's address, so a counter has to stay where it was built.
    explicit LogCounter(engine::LogType level)
        : id_(engine::Log::Subscribe(
              [this, level](const std::string&, const std::string&, engine::LogType type) {
                  if (type == level) ++count_;
              },
              true)) {}
    // Without this the log would go on calling into a counter that is gone.
    ~LogCounter() { engine::Log::Unsubscribe(id_); }
    int Count() const { return count_; }

private:
    // Declared before id_, so it is already zero when the subscription made in id_'s initializer
    // can first call back.
    int count_ = 0;
    int id_;
};

// One input with the outcome expected of it.
struct ReadCase {
    const char* text;
    const char* json;  // what the value writes back as
    bool error;        // whether the reader reports an error
};

// Text that does not look like JSON from its start, such as an HTML error page or plain words,
// reads as null without an error. Text that starts like JSON but breaks off, has something
// trailing or uses single quotes reads as null with an error. A leading byte order mark is
// skipped, and of two equal keys the last value wins.
TEST(JsonValueTest, ReadsLeniently) {
    const std::vector<ReadCase> cases = {
        {"", "null", false},
        {"  \r\n\t", "null", false},
        {"<html><body>502 Bad Gateway</body></html>", "null", false},
        {"Internal Server Error", "null", false},
        {"nope", "null", false},
        {"{\"errcode\":", "null", true},
        {"{\"users\":[{\"name\":\"a\"}", "null", true},
        {"[1,2", "null", true},
        {"\"unterminated", "null", true},
        {"{\"a\":1}trailing", "null", true},
        {"{'a':1}", "null", true},
        {"-", "null", true},
        {"null", "null", false},
        {"0", "0", false},
        {"\"text\"", "\"text\"", false},
        {" [1, 2.5, \"x\", true, false, null] ", "[1,2.5,\"x\",true,false,null]", false},
        {"{\"errcode\": 3, \"msg\": \"x\"}", "{\"errcode\":3,\"msg\":\"x\"}", false},
        {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}", false},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}", false},
    };
    for (const ReadCase& c : cases) {
        // Starts non-empty, so the cases without an error also prove that Parse clears the string.
        std::string error = "stale";
        const JsonValue v = JsonValue::Parse(c.text, error);
        EXPECT_EQ(v.ToJson(), c.json) << c.text;
        EXPECT_EQ(!error.empty(), c.error) << c.text << " -> " << error;
        // The overload without an error string has to give the same value.
        EXPECT_EQ(JsonValue::Parse(c.text), v) << c.text;
    }
}

TEST(JsonValueTest, ParseErrorNamesTheProblem) {
    std::string error;
    JsonValue::Parse("{\"a\":", error);
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

// A reply of 100000 open brackets must end in an error, not in a stack overflow. The limit is
// inclusive: exactly kMaxDepth arrays inside each other still read and write back unchanged.
TEST(JsonValueTest, DeepNestingIsRefusedWithoutCrashing) {
    std::string error;
    const JsonValue deep = JsonValue::Parse(std::string(100000, '['), error);
    EXPECT_TRUE(deep.IsNull());
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;

    const int depth = JsonValue::kMaxDepth;
    const std::string fits = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(JsonValue::Parse(fits, error).ToJson(), fits);
    EXPECT_TRUE(error.empty()) << error;
}

// Lookups can be chained without a check at every step, because a field or element of null is null
// again.
TEST(JsonValueTest, NullHasNoFieldsOrElements) {
    const JsonValue null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_TRUE(null["errcode"].IsNull());
    EXPECT_TRUE(null[0].IsNull());
    EXPECT_FALSE(null.Has("errcode"));
    EXPECT_EQ(null.Count(), 0);
    EXPECT_TRUE(null.Keys().empty());
    EXPECT_TRUE(null.Items().empty());
    EXPECT_TRUE(null.Members().empty());
    EXPECT_EQ(null["errcode"].ToInt(0), 0);
}

// On a non-const value the index operator may create fields, so pure reads go through a const
// reference or Get. The text taken before and after proves that nothing was added.
TEST(JsonValueTest, ReadingMissingPathsChangesNothing) {
    JsonValue user = JsonValue::Parse(R"({"name":"小明","maps":{"m1":{"stars":[3,2]}},"items":["hair_1"]})");
    const std::string before = user.ToJson();
    const JsonValue& c = user;

    EXPECT_EQ(c["maps"]["m1"]["stars"][1].ToInt(-1), 2);
    EXPECT_EQ(c["maps"]["m1"]["stars"][2].ToInt(-1), -1);
    // A negative index is a missing element; it does not count from the end.
    EXPECT_EQ(c["maps"]["m1"]["stars"][-1].ToInt(-1), -1);
    EXPECT_TRUE(c["maps"]["m2"]["stars"][0].IsNull());
    EXPECT_TRUE(c["name"]["first"].IsNull());
    EXPECT_TRUE(c["name"][0].IsNull());
    // An array is not searched for a name, even when it holds that string as an element.
    EXPECT_TRUE(c["items"]["hair_1"].IsNull());
    EXPECT_TRUE(c[0].IsNull());
    EXPECT_FALSE(c["maps"].Has("m2"));
    EXPECT_EQ(c["money"].ToInt(0), 0);
    // Get reads without creating even on a non-const value.
    EXPECT_TRUE(user.Get("money").IsNull());
    EXPECT_TRUE(user.Get("items").Get(5).IsNull());

    EXPECT_EQ(user.ToJson(), before);
}

TEST(JsonValueTest, WritingCreatesFieldsAndElements) {
    JsonValue user;
    // Each step turns a null into the kind its index asks for: names make objects, numbers make
    // arrays. Index 2 on an empty array fills places 0 and 1 with null, hence [null,null,3].
    user["maps"]["m1"]["stars"][2] = 3;
    user["maps"]["m1"]["pinyins"]["22-29"][1] = 4;
    user["medals"].Add(0);
    user["medals"].Add(1);
    // Add returns a reference to the stored element, so the field set next lands inside user.
    JsonValue& record = user["history"].Add(JsonValue::Object());
    record["success"] = true;
    EXPECT_EQ(user.ToJson(),
              R"({"maps":{"m1":{"stars":[null,null,3],"pinyins":{"22-29":[null,4]}}},)"
              R"("medals":[0,1],"history":[{"success":true}]})");
}

// A record or reply of another shape than the code expects is bad data, not a fault: a warning.
TEST(JsonValueTest, WritesThatDoNotFitAreDroppedAndLogged) {
    JsonValue v = JsonValue::Parse(R"({"name":"a","list":[1]})");
    const std::string before = v.ToJson();
    LogCounter warnings(engine::LogType::Warning);
    LogCounter errors(engine::LogType::Error);

    v["name"]["x"] = 1;
    v["name"][0] = 1;
    v["name"].Add(1);
    v["list"]["x"] = 2;
    v["list"][-1] = 3;
    // kMaxGrowIndex itself is already refused for this one-element list, so a wild index cannot
    // make it grow without bound.
    v["list"][JsonValue::kMaxGrowIndex] = 4;
    v[0] = 5;
    v.Add(6);
    // A refused lookup still returns something writable, a scratch value outside the tree, so the
    // caller needs no check and the write after it is lost.
    JsonValue& scratch = v["list"]["y"];
    scratch["deeper"] = 7;

    EXPECT_EQ(v.ToJson(), before);
    // Eight refused writes and the lookup of "y" make nine. Writing into the scratch value adds no
    // tenth.
    EXPECT_EQ(warnings.Count(), 9);
    EXPECT_EQ(errors.Count(), 0);
    // A null value does not turn into an array for an index it cannot hold.
    JsonValue null;
    null[-1] = 1;
    EXPECT_TRUE(null.IsNull());
}

// Fields are written in the order they were added, not sorted, so a record that is read and saved
// again keeps its layout.
TEST(JsonValueTest, FieldOrderIsKept) {
    const std::string text = R"({"zeta":1,"alpha":{"b":2,"a":1},"mid":[3]})";
    const JsonValue read = JsonValue::Parse(text);
    EXPECT_EQ(read.ToJson(), text);
    EXPECT_EQ(read.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));

    JsonValue record;
    record["name"] = "a";
    record["password"] = "1234";
    record["sex"] = 1;
    record["birth"] = 2019;
    record["name"] = "b";  // an existing field keeps its place
    record.Remove("password");
    record["password"] = "9999";  // a field added again goes last
    EXPECT_EQ(record.ToJson(), R"({"name":"b","sex":1,"birth":2019,"password":"9999"})");

    std::vector<std::string> keys;
    for (const JsonValue::Member& m : record.Members()) keys.push_back(m.key);
    EXPECT_EQ(keys, record.Keys());
}

// The kind follows the spelling, not the value: 1 is an Int, while 1.0 and 1e2 are Floats and keep
// a decimal part when written. The largest signed 64-bit number is still an Int;
// 18446744073709551615 does not fit and becomes a Float, losing digits.
TEST(JsonValueTest, IntegersAndFloatsStayApart) {
    struct Case {
        const char* text;
        const char* json;
        JsonType type;
    };
    const std::vector<Case> cases = {
        {"1", "1", JsonType::Int},
        {"1.0", "1.0", JsonType::Float},
        {"-7", "-7", JsonType::Int},
        {"2.50", "2.5", JsonType::Float},
        {"0.8", "0.8", JsonType::Float},
        {"1e2", "100.0", JsonType::Float},
        {"9223372036854775807", "9223372036854775807", JsonType::Int},
        {"18446744073709551615", "1.8446744073709552e+19", JsonType::Float},
    };
    for (const Case& c : cases) {
        const JsonValue v = JsonValue::Parse(c.text);
        EXPECT_EQ(v.Type(), c.type) << c.text;
        EXPECT_EQ(v.ToJson(), c.json) << c.text;
    }

    EXPECT_EQ(JsonValue(1).ToJson(), "1");
    EXPECT_EQ(JsonValue(1.0).ToJson(), "1.0");
    // The float is written with its own short form, not with the digits that 0.8f shows once
    // widened to double.
    EXPECT_EQ(JsonValue(0.8f).ToJson(), "0.8");
    EXPECT_EQ(JsonValue(std::size_t{42}).ToJson(), "42");
    EXPECT_EQ(JsonValue(std::numeric_limits<std::uint64_t>::max()).Type(), JsonType::Float);
    // Equality compares the kind too, so an Int never equals a Float of the same size.
    EXPECT_NE(JsonValue(1), JsonValue(1.0));
    EXPECT_EQ(JsonValue::Parse("[1,1.0]").ToJson(), "[1,1.0]");
}

// JSON has no notation for NaN or infinity, and writing one out would make the whole text
// unreadable.
TEST(JsonValueTest, NonFiniteNumbersAreWrittenAsNull) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    JsonValue report;
    report["average_ms"] = nan;
    report["ratio"] = inf;
    report["low"] = -inf;
    report["single"] = std::numeric_limits<float>::infinity();
    report["list"].Add(nan);
    EXPECT_EQ(report.ToJson(), R"({"average_ms":null,"ratio":null,"low":null,"single":null,"list":[null]})");
    // The value is null as soon as it is stored, not just when written, so readers get their
    // default.
    EXPECT_TRUE(report["ratio"].IsNull());
    EXPECT_EQ(report["ratio"].ToFloat(0.6), 0.6);
    // The reader refuses a number too large for a double, so no infinity is read either.
    std::string error;
    EXPECT_TRUE(JsonValue::Parse("[1e999]", error).IsNull());
    EXPECT_NE(error.find("overflow"), std::string::npos) << error;
}

TEST(JsonValueTest, StringsAreEscaped) {
    const std::string raw = "say \"hi\" \\ /\n\t\r\b\f\x01\x1f 注音ㄅㄆˇ 乳牛";
    JsonValue v;
    v[raw] = raw;
    const std::string expected =
        "\"say \\\"hi\\\" \\\\ /\\n\\t\\r\\b\\f\\u0001\\u001f 注音ㄅㄆˇ 乳牛\"";
    EXPECT_EQ(v.ToJson(), "{" + expected + ":" + expected + "}");
    EXPECT_EQ(JsonValue::Parse(v.ToJson()), v);
    // Broken UTF-8 is replaced, never thrown over.
    EXPECT_EQ(JsonValue("a\xff" "b").ToJson(), "\"a\xEF\xBF\xBD" "b\"");
}

// A copy shares nothing with its source, at any depth: not a whole record, not a part taken out of
// it, not an assigned one.
TEST(JsonValueTest, CopiesAreDeep) {
    const JsonValue original = JsonValue::Parse(R"({"maps":{"m1":{"symbols":[[0,0],[1,2]],"stars":[3]}}})");
    const std::string before = original.ToJson();

    JsonValue user = original;
    user["maps"]["m1"]["stars"][0] = 1;
    user["maps"]["m2"] = JsonValue::Object();

    JsonValue symbols = original["maps"]["m1"]["symbols"];
    symbols[1][0] = 9;
    symbols.Add(JsonValue::Array());

    EXPECT_EQ(original.ToJson(), before);
    EXPECT_EQ(user["maps"]["m1"]["stars"][0].ToInt(), 1);
    EXPECT_EQ(symbols.ToJson(), "[[0,0],[9,2],[]]");

    user = original;  // assignment copies as well
    EXPECT_EQ(user, original);
    user["maps"].Remove("m1");
    EXPECT_EQ(original.ToJson(), before);
}

// Conversions never guess across kinds: the string "60" is no number, and neither a bool nor an
// int stands in for the other. Floats are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, and
// 1e300 is held at the largest value of the integer type. ToString is wider and takes numbers and
// bools, but null, arrays and objects give the default.
TEST(JsonValueTest, ConversionsGiveTheDefaultForOtherKinds) {
    const JsonValue v = JsonValue::Parse(
        R"({"s":"60","i":60,"f":2.9,"neg":-2.9,"big":1e300,"b":true,"n":null,"a":[1],"o":{"k":1}})");
    EXPECT_EQ(v["s"].ToInt(7), 7);
    EXPECT_EQ(v["s"].ToFloat(0.5), 0.5);
    EXPECT_EQ(v["i"].ToInt(7), 60);
    EXPECT_EQ(v["i"].ToFloat(), 60.0);
    EXPECT_EQ(v["f"].ToInt(), 2);
    EXPECT_EQ(v["neg"].ToInt(), -2);
    EXPECT_EQ(v["big"].ToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(v["big"].ToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(v["b"].ToInt(7), 7);
    EXPECT_TRUE(v["b"].ToBool());
    // Asked with both defaults, which shows that the 60 itself has no say in the answer.
    EXPECT_TRUE(v["i"].ToBool(true));
    EXPECT_FALSE(v["i"].ToBool(false));

    EXPECT_EQ(v["s"].ToString(), "60");
    EXPECT_EQ(v["i"].ToString(), "60");
    EXPECT_EQ(v["f"].ToString(), "2.9");
    EXPECT_EQ(v["b"].ToString(), "true");
    EXPECT_EQ(v["n"].ToString("d"), "d");
    EXPECT_EQ(v["a"].ToString("d"), "d");
    EXPECT_EQ(v["o"].ToString("d"), "d");
    EXPECT_EQ(v["missing"].ToString(), "");
}

TEST(JsonValueTest, CountsAddsAndRemoves) {
    JsonValue users = JsonValue::Parse(R"([{"name":"a"},{"name":"b"},{"name":"c"}])");
    EXPECT_EQ(users.Count(), 3);
    EXPECT_TRUE(users.RemoveAt(1));
    // One of three elements is gone, so index 2 is now past the end. A refused removal returns
    // false and changes nothing.
    EXPECT_FALSE(users.RemoveAt(2));
    EXPECT_FALSE(users.RemoveAt(-1));
    EXPECT_FALSE(users.Remove("name"));
    EXPECT_EQ(users.ToJson(), R"([{"name":"a"},{"name":"c"}])");

    std::vector<std::string> names;
    for (const JsonValue& u : users.Items()) names.push_back(u["name"].ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));

    // A reference into the array, so the removals below work on the stored element. Once its last
    // field is gone it is still an object, not null.
    JsonValue& c = users[1];
    EXPECT_TRUE(c.Has("name"));
    EXPECT_TRUE(c.Remove("name"));
    EXPECT_FALSE(c.Remove("name"));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(c.IsObject());
    EXPECT_EQ(JsonValue("text").Count(), 0);
}

}  // namespace
