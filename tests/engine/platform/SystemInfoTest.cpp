/*
 * Checks the parser for os-release text on fixed strings, then the system description on the
 * machine running the test, where only its form can be known beforehand.
 */
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SystemInfo, PrettyNameIsReadFromOsRelease) {
    // Quotes around the value are removed and backslash escapes resolved. The key must start its
    // line, so a comment or XPRETTY_NAME gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Single quoted'", "Single quoted"},
        {"PRETTY_NAME=Unquoted", "Unquoted"},
        {"PRETTY_NAME=\"Has \\\"quotes\\\" and \\\\ inside\"", "Has \"quotes\" and \\ inside"},
        {"# PRETTY_NAME=\"commented\"\nNAME=x", ""},
        {"XPRETTY_NAME=\"not it\"", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SystemInfo::PrettyNameIn(text), expected);
    }
}

TEST(SystemInfo, OperatingSystemNamesTheKernelAndItsRelease) {
    EXPECT_EQ(SystemInfo::osName(), "Linux");
    EXPECT_FALSE(SystemInfo::osVersion().empty());
    std::string text = SystemInfo::operatingSystem();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("Linux " + SystemInfo::osVersion(), 0), 0u) << text;
    // The distribution may be unknown, in which case nothing is required of the text.
    if (std::string distro = SystemInfo::distribution(); !distro.empty()) {
        EXPECT_NE(text.find("(" + distro + ")"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace engine
