#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayTestScene.h"
#include "StandinFixture.h"
#include "app/client/UserInfo.h"
#include "app/scenes/AppScenes.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "app/utils/LanguageService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Network.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/standin-server/ResearchReplies.h"

namespace apptest {

// The home screen and the account screen against the stand-in research
// server, which answers every path with its recorded reply until a test
// routes a path elsewhere. The device has a network unless a test says not.
class HomeScreenFixture : public StandinFixture {
protected:
    static constexpr const char* kDialogText = "MessagePanel/Panel_Message/Text_Content";
    static constexpr const char* kDialogEnter = "MessagePanel/Panel_Message/Button_Enter";
    static constexpr const char* kDialogOk = "MessagePanel/Panel_Message/Button_Ok";
    static constexpr const char* kMenu = "Canvas/MainPanel/Panel_Menu/";
    static constexpr const char* kLogin = "Canvas_Launch/LaunchPanel/Panel_Login/";
    static constexpr const char* kRegister = "Canvas_Launch/LaunchPanel/Panel_Register/";

    void SetUp() override {
        StandinFixture::SetUp();
        standin::AddResearchRoutes(server);
        AppScenes::RegisterAll();
        engine::Network::SetProbe([this] {
            return network ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                           : engine::NetworkReachability::NotReachable;
        });
        ResetHomeStatics();
        engine::NullAudioBackend::Active()->Reset();
    }
    void TearDown() override {
        ResetHomeStatics();
        engine::Network::SetProbe(nullptr);
        StandinFixture::TearDown();
    }
    static void ResetHomeStatics() {
        MainPanel::isFirstInit = true;
        MainPanel::isFirstNewsLoad = false;
        MainPanel::enterCB = nullptr;
        MainPanel::offlineCB = nullptr;
        MainPanel::updateUserCB = nullptr;
    }

    static engine::SettingsStore& Store() { return *engine::SettingsStore::Current(); }
    static std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }

    // A signed-in account as a start finds it, with the given learners.
    static void SignedIn(const std::string& learners = "[]") {
        Store().SetString("access_token", "token-1");
        Store().SetString("refresh_token", "refresh-1");
        Store().SetString("account", "parent@example.test");
        Store().SetString("authorization", "Bearer token-1");
        Store().SetString("users", learners);
    }

    // Starts the home screen; pumps until the start-up has settled on a screen.
    void StartHome() {
        h.LoadScene(Define::SCENE_MAIN);
        ASSERT_TRUE(PumpUntil([] {
            return LoadingPanel::state() == LoadingPanel::State::Close &&
                   (engine::SceneManager::IsLoaded(Define::SCENE_LAUNCH) || !MainPanel::isFirstInit ||
                    MessagePanel::isShow());
        }));
    }

    // Waits for the dialog on screen; its text, or "" when none came.
    std::string Dialog() {
        if (!PumpUntil([] { return MessagePanel::isShow() && engine::GameObject::Find(kDialogText); }, 10)) return "";
        return TextAt(kDialogText);
    }
    // The text of the one-button dialog that comes, once it is closed again.
    std::string CloseDialog() {
        std::string text = Dialog();
        engine::GameObject* shown = engine::GameObject::Find(kDialogText);
        if (!shown) return "<no dialog>";
        const int id = shown->GetInstanceID();
        if (!h.Tap(kDialogEnter)) return "<no dialog>";
        PumpUntil([id] {
            engine::GameObject* now = engine::GameObject::Find(kDialogText);
            return !now || now->GetInstanceID() != id;
        }, 2);
        return text;
    }
    // The texts of the dialogs that come, each closed with its one button
    // once the busy overlay is gone, until none is left.
    std::vector<std::string> Dialogs() {
        std::vector<std::string> seen;
        auto ready = [] {
            return MessagePanel::isShow() && engine::GameObject::Find(kDialogEnter) && !LoadingPanel::IsShow();
        };
        while (PumpUntil(ready, 2)) {
            seen.push_back(TextAt(kDialogText));
            const int shown = engine::GameObject::Find(kDialogText)->GetInstanceID();
            h.Tap(kDialogEnter);
            PumpUntil([shown] {
                engine::GameObject* text = engine::GameObject::Find(kDialogText);
                return !text || text->GetInstanceID() != shown;
            }, 2);
        }
        return seen;
    }

    bool Active(const std::string& path) { return engine::GameObject::Find(path) != nullptr; }
    // Whether an object of the home screen is set to show (its panel may be hidden).
    bool Shown(const std::string& pathInPanel) {
        engine::GameObject* found = InPanel(pathInPanel);
        return found && found->activeSelf();
    }
    // The text of a label of the home screen, shown or not.
    std::string TextIn(const std::string& pathInPanel) {
        engine::GameObject* found = InPanel(pathInPanel);
        auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static engine::GameObject* InPanel(const std::string& path) {
        engine::GameObject* panel = MainPanelObject();
        engine::Transform* found = panel ? panel->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    // The home screen's own object, also while it is hidden.
    static engine::GameObject* MainPanelObject() {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::Transform* panel = canvas ? canvas->transform()->Find("MainPanel") : nullptr;
        return panel ? panel->gameObject() : nullptr;
    }
    std::string FieldText(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        auto* field = object ? object->GetComponent<engine::InputField>() : nullptr;
        return field ? field->text() : "<none>";
    }
    JsonValue Body(const std::string& path, size_t index = 0) {
        auto requests = server.RequestsTo("/" + path);
        return index < requests.size() ? JsonValue::Parse(requests[index].body) : JsonValue();
    }
    size_t Posts(const std::string& path) { return server.RequestsTo("/" + path).size(); }

    bool network = true;
};

}  // namespace apptest
