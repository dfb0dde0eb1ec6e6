// The download watchdog and the error report when the server itself fails,
// on the scripted HTTP client.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/testing/Harness.h"

namespace {

using Reply = engine::FakeHttpClient::Reply;

// Makes the scripted client the current one for each test and removes it afterwards, so requests
// land in `fake`, where they can be counted. TearDown also empties the hooks and the base URL,
// which are static and would otherwise carry over into the next test.
class AcceptanceNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HttpClient::SetCurrent(fake);
        Restful::SetBaseUrl("https://research.test:8100/");
        UtilsHooks::handleLog = nullptr;
        utils = Utils::Instance();
        h.Step();
    }
    void TearDown() override {
        UtilsHooks::handleLog = nullptr;
        UtilsHooks::sendRepeatingNotification = nullptr;
        engine::HttpClient::SetCurrent(nullptr);
        Restful::SetBaseUrl("");
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::FakeHttpClient> fake = std::make_shared<engine::FakeHttpClient>();
    Utils* utils = nullptr;
};

TEST_F(AcceptanceNetworkTest, TheDownloadWatchdogClosesTheBusyOverlayAndReportsOnce) {
    // A held reply leaves the request open until ReleaseHeld, so only the watchdog can end this
    // download.
    fake->SetDefault(Reply::Ok("late bytes").Held());
    LoadingPanel::Show("下載資料中...0.0%");
    ASSERT_TRUE(h.RunUntil([] { return LoadingPanel::state() == LoadingPanel::State::Open; }, 1));

    std::vector<std::string> errors;
    utils->DownloadAndSaveImage("pics/slow.png", "", [&](const std::string& error) { errors.push_back(error); });
    // Half a second short of the limit nothing may have happened yet; the next Advance ends half a
    // second past it.
    h.Advance(Define::DOWNLOAD_TIMEOUT - 0.5);
    EXPECT_TRUE(LoadingPanel::IsShow());
    EXPECT_TRUE(errors.empty());

    h.Advance(1);
    const std::string timeout = Language::LanguageService::Instance()->GetStringByKey("timeout");
    EXPECT_FALSE(LoadingPanel::IsShow());
    ASSERT_EQ(MessagePanel::dataList().size(), 1u);
    EXPECT_EQ(MessagePanel::dataList()[0].message, timeout);
    EXPECT_EQ(errors, std::vector<std::string>{timeout});
    ASSERT_TRUE(h.RunUntil([] { return MessagePanel::isShow(); }, 1));
    EXPECT_TRUE(h.Tap("MessagePanel/Panel_Message/Button_Enter"));

    // The abandoned request's late reply reaches nobody.
    fake->ReleaseHeld();
    // The list must still hold just the timeout error. A second entry would mean the callback
    // outlived the watchdog.
    h.Advance(0.5);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(MessagePanel::dataList().empty());
    EXPECT_EQ(fake->Requests().size(), 1u) << "no try after the watchdog";
}

TEST_F(AcceptanceNetworkTest, AFailedErrorPostIsNotRetriedAndMakesNoReportOfItsOwn) {
    const std::vector<std::pair<const char*, Reply>> failures = {
        {"500 with a page", Reply::Status(500, "<html>down</html>")},
        {"no reply", Reply::NoReply("connection refused")},
        {"408", Reply::Status(408)},
        {"unreadable success", Reply::Ok("{\"errcode\":")},
    };
    // Posts pile up in the fake over the rounds, so each round may add exactly one and the totals
    // run 1, 2, 3, 4. A retry, or a report about the failed report, would add a second.
    size_t before = 0;
    for (const auto& [name, reply] : failures) {
        SCOPED_TRACE(name);
        fake->On("/error", reply);
        engine::Log::Error(std::string("failure: ") + name);
        h.Advance(1);
        std::vector<engine::HttpRequest> posts = fake->RequestsTo("/error");
        ASSERT_EQ(posts.size(), before + 1);
        EXPECT_EQ(JsonValue::Parse(posts.back().body).Get("error").ToString(), std::string("failure: ") + name);
        before = posts.size();
    }
    // Counts requests to whatever address, four in total, where the loop looked only at "/error".
    EXPECT_EQ(fake->Requests().size(), failures.size()) << "nothing but the reports";
}

}  // namespace
