/*
 * Checks that work runs inside the call while nothing holds it back, and waits from Hold until
 * Release otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AfterFirstFrame.h"

using engine::AfterFirstFrame;

TEST(AfterFirstFrame, WorkRunsAtOnceUnlessHeldBackAndHeldWorkRunsInOrderOnRelease) {
    std::string ran;
    AfterFirstFrame::Run([&] { ran += "a"; });
    EXPECT_EQ(ran, "a");

    AfterFirstFrame::Hold();
    AfterFirstFrame::Run([&] {
        ran += "b";
        // Work given while the held work runs runs at once: holding has ended.
        AfterFirstFrame::Run([&] { ran += "c"; });
    });
    AfterFirstFrame::Run([&] { ran += "d"; });
    EXPECT_EQ(ran, "a");
    AfterFirstFrame::Release();
    EXPECT_EQ(ran, "abcd");

    // A second Release must find nothing left, or "bcd" would be added to the text again.
    AfterFirstFrame::Release();
    AfterFirstFrame::Run([&] { ran += "e"; });
    EXPECT_EQ(ran, "abcde");
}
