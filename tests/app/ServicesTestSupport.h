#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/network/Services.h"
#include "app/screens/Fading.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/ScreenHooks.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"

namespace apptest {

// A headless app on a screen scene ("Stage", with its "Canvas" fader and an
// event system) for the live channel, with stand-ins for the home screen and
// the mini-game host scene. The error report goes to a scripted HTTP client.
class LiveChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        engine::HttpClient::SetCurrent(http);
        engine::SceneManager::Register(Define::SCENE_STAGE, [](engine::Scene&) {
            engine::GameObject::Create("Canvas")->AddComponent<Fading>()->fadeTime = 0.5f;
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        });
        for (const std::string& scene : {Define::SCENE_MAIN, Define::SCENE_GAME})
            engine::SceneManager::Register(scene, [](engine::Scene&) {
                engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            });
        Utils::Instance();
        h.LoadScene(Define::SCENE_STAGE);
    }
    void TearDown() override {
        ScreenHooks::hasLiveGame = nullptr;
        UtilsHooks::isLiveChannelConnected = nullptr;
        UtilsHooks::releaseLiveChannel = nullptr;
        UtilsHooks::handleLog = nullptr;
        for (const std::string& scene : {Define::SCENE_STAGE, Define::SCENE_MAIN, Define::SCENE_GAME})
            engine::SceneManager::Unregister(scene);
        engine::HttpClient::SetCurrent(nullptr);
        engine::MainThreadQueue::Clear();
    }

    Services& services() { return *Services::Instance(); }
    static std::string Text(const std::string& key) {
        return Language::LanguageService::Instance()->GetStringByKey(key);
    }
    // The message on screen (or about to be); "" with none.
    static std::string Message() {
        return MessagePanel::dataList().empty() ? "" : MessagePanel::dataList().front().message;
    }
    static size_t MessageCount() { return MessagePanel::dataList().size(); }
    // Waits for the dialog and taps its OK.
    void TapOk() {
        ASSERT_TRUE(h.RunUntil([] { return MessagePanel::isShow(); }));
        EXPECT_TRUE(h.Tap("MessagePanel/Panel_Message/Button_Enter"));
    }
    bool Loaded(const std::string& scene) { return engine::SceneManager::IsLoaded(scene); }

    engine::testing::Harness h;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
};

}  // namespace apptest
