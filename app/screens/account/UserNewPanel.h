#pragma once
#include <string>
#include <vector>

#include "app/screens/SlidingPage.h"
#include "app/utils/BackAction.h"
#include "app/utils/JsonValue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Fading;
struct RestfulReply;
namespace engine {
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine

// The new-learner form of the scene "UserNew", loaded on top of the home
// screen: a name, a 4-character learner code, sex, birth year and privacy
// consent. With a signed-in account the learner is posted to the server
// ("user/add"), which gives it its id; without one it is added with an empty
// id. An added learner goes at the end of the stored learners and the home
// screen's carousel is rebuilt.
class UserNewPanel : public engine::Component {
public:
    static constexpr const char* kPanelUserNew = "Panel_UserNew";
    static constexpr const char* kPanelPrivacy = "Panel_Privacy";
    static constexpr int kSexCount = 3;

    // The scene's fader; it fades the scene in by itself.
    engine::Ref<Fading> fading;

    // The label colour of the chosen sex toggle.
    static constexpr engine::Color color{255 / 255.0f, 215 / 255.0f, 57 / 255.0f, 1};

    // The birth-year options: this year first, then each year before it, down to this year - 100.
    static std::vector<std::string> YearList(int thisYear);

    void Start() override;

private:
    void ChooseSex(int index);
    void Add();
    // The record of the form, every field but "id".
    JsonValue Record() const;
    void OnAddReply(const RestfulReply& reply, JsonValue record);
    void Finish(JsonValue record, const std::string& id);
    void Close();

    SlidingPage form;
    SlidingPage privacy;
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::InputField> codeField;
    engine::Ref<engine::Dropdown> yearDropdown;
    std::vector<engine::Ref<engine::Toggle>> sexToggles;
    std::vector<std::string> yearList;
    bool isPrivacyAgree = false;
    int currentSexIndex = 0;
    // Set while "user/add" is under way, so that a learner is added at most once.
    bool adding_ = false;
    BackAction backAction;
    BackAction privacyBack;
};
