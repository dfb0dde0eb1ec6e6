/*
 * Checks the stored form of a password from both sides: a freshly made value must have four
 * well-formed fields and match its password, and values damaged one way at a time must match
 * nothing. Both tests take the value apart with the same splitter; the second puts it together
 * again with one field replaced.
 */
#include "app/client/PasswordCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splits a check value at "$" into its four parts.
std::vector<std::string> Parts(const std::string& value) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Each turn cuts the text before the next "$" and goes on just after it, so "a$$b" gives "a",
    // "" and "b". A value without "$" comes back whole as one part.
    for (size_t at; (at = value.find('$', start)) != std::string::npos; start = at + 1)
        parts.push_back(value.substr(start, at - start));
    parts.push_back(value.substr(start));
    return parts;
}

TEST(PasswordCheckTest, TheValueNamesItsSchemeCountSaltAndHash) {
    auto value = PasswordCheck::Make("pa55word");
    ASSERT_TRUE(value);
    auto parts = Parts(*value);
    // Stops the test here on a wrong count, since the lines below index the parts.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_GE(std::stoi(parts[1]), 100000);
    EXPECT_EQ(parts[2].size(), 2u * PasswordCheck::kSaltBytes);
    EXPECT_EQ(parts[3].size(), 2u * PasswordCheck::kHashBytes);
    EXPECT_TRUE(PasswordCheck::Matches(*value, "pa55word"));
}

TEST(PasswordCheckTest, ADamagedOrForeignValueMatchesNothing) {
    const std::string good = *PasswordCheck::Make("pa55word");
    auto parts = Parts(good);
    auto join = [](const std::vector<std::string>& p) { return p[0] + "$" + p[1] + "$" + p[2] + "$" + p[3]; };
    // Works on a copy, so each value built here differs from the good one in a single field.
    auto with = [&](size_t index, std::string text) {
        auto changed = parts;
        changed[index] = std::move(text);
        return join(changed);
    };
    std::string flipped = parts[3];
    // Swapping to 0 or 1 always changes the digit but keeps it hex and the length the same,
    // leaving a value that is well formed and still wrong.
    flipped[0] = flipped[0] == '0' ? '1' : '0';

    const std::vector<std::string> bad = {
        "",
        "pa55word",                                  // a password stored in the clear
        with(0, "pbkdf2-sha1"),                      // another scheme
        with(1, "1000"),                             // weaker than ever written
        with(1, "99999999999"),                      // a count that would stall the app
        with(1, "200000x"),
        with(2, parts[2].substr(0, 16)),             // a short salt
        with(2, "zz" + parts[2].substr(2)),          // not hex
        with(3, parts[3].substr(0, 62)),             // a short hash
        with(3, flipped),                            // a changed hash
        good + "$extra",
    };
    for (const std::string& value : bad) EXPECT_FALSE(PasswordCheck::Matches(value, "pa55word")) << value;
}

}  // namespace
