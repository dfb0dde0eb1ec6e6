#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/client/UserInfo.h"
#include "app/scenes/AppScenes.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "app/utils/Utils.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace apptest {

inline const char* const kDialogText = "MessagePanel/Panel_Message/Text_Content";
inline const char* const kDialogOk = "MessagePanel/Panel_Message/Button_Ok";
inline const char* const kDialogCancel = "MessagePanel/Panel_Message/Button_Cancel";
inline const char* const kDialogEnter = "MessagePanel/Panel_Message/Button_Enter";

struct HarnessTest : public ::testing::Test {
    engine::testing::Harness h;
};

// A headless app with every scene registered and the learners of a test, on
// a base that provides the harness `h` (and may add a stand-in server).
template <class Base = HarnessTest>
class ScreenTestOf : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        engine::NullAudioBackend::Active()->Reset();
        AppScenes::RegisterAll();
    }
    void TearDown() override {
        EXPECT_EQ(this->h.CountLogged(engine::LogType::Error), 0);
        Base::TearDown();
    }

    static UserInfo& Learners() { return *UserInfo::Instance(); }
    static std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }
    // The learners as saved.
    static JsonValue Saved() { return JsonValue::Parse(Store()->GetString("users")); }
    void UseLearners(const std::string& json, int current = 0) {
        ASSERT_TRUE(Learners().SetUsers(JsonValue::Parse(json)));
        Learners().CurrentUserIndex(current);
    }
    // Loads the scene on top and steps until its objects have started.
    void Open(const std::string& scene) {
        this->h.LoadScene(scene, engine::LoadSceneMode::Additive);
        this->h.Step();
    }

    static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* object = At(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static bool Interactable(const std::string& path) {
        engine::GameObject* object = At(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    static int Clicks() {
        int n = 0;
        for (const auto& start : engine::NullAudioBackend::Active()->starts()) n += start.clip == "click";
        return n;
    }

    // Steps until a dialog shows; its text, or "<none>" when none came.
    std::string Dialog() {
        if (!this->h.RunUntil([] { return MessagePanel::isShow() && TextAt(kDialogText) != "<none>"; }, 2))
            return "<none>";
        this->h.Step();
        return TextAt(kDialogText);
    }
    // Taps a dialog button and waits until that dialog is gone.
    void Answer(const char* button) {
        std::string shown = TextAt(kDialogText);
        ASSERT_TRUE(this->h.Tap(button)) << button;
        this->h.RunUntil([&] { return !MessagePanel::isShow() || TextAt(kDialogText) != shown; }, 2);
        this->h.Step();
    }
};

using ScreenTest = ScreenTestOf<>;

}  // namespace apptest
