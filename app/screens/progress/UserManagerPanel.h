#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/utils/BackAction.h"
#include "app/utils/JsonValue.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

class Fading;
namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// The adult's view of the device's learners, the scene "UserManager": a row
// per learner with play time and recent accuracy; per learner an
// information page (avatar, dates, play times, accuracy per content map) and
// per map a statistics page (accuracy per unit, the five most confused
// symbol pairs); a code pad to change a learner's code, removal (also on
// the server), and the learning record across all maps. A change the server
// was asked for is made locally only once the server took it.
class UserManagerPanel : public engine::Component {
public:
    struct ConfuseItem {
        std::string question;  // symbol keys
        std::string answer;
        float percent = 0;  // the pair's share
    };

    // Paths the scene builds and the panel reads, from the scene's root.
    static inline const std::string kUserList = "Scroll View";
    static inline const std::string kBack = "Button_Back";
    static inline const std::string kPasswordPanel = "Panel_Password";
    // From a page (the information or statistics page).
    static inline const std::string kPageTitle = "Text";
    static inline const std::string kPageList = "Scroll View";
    static inline const std::string kPageContent = "Scroll View/Viewport/Content";
    static inline const std::string kTop = "Scroll View/Viewport/Content/Panel_Top";
    static inline const std::string kMapRows = "Scroll View/Viewport/Content/Panel_Medium";
    static inline const std::string kUnitRows = "Scroll View/Viewport/Content/Panel_Bottom/Panel_Units";
    static inline const std::string kConfuseRows = "Scroll View/Viewport/Content/Panel_Bottom/Panel_Confuses";

    // Set by the scene, in order.
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::GameObject> statisticPanel;
    engine::SpriteAtlasRef symbolAtlas;
    engine::Ref<Fading> fading;
    engine::Ref<engine::GameObject> userTemplate;
    engine::Ref<engine::GameObject> mapTemplate;
    std::array<engine::Ref<engine::Text>, 4> passwordTexts;
    engine::Ref<engine::GameObject> unitTemplate;
    engine::Ref<engine::GameObject> confuseTemplate;

    // The confused pairs of a map record's "confuses", largest share first.
    static std::vector<ConfuseItem> ConfusedPairs(const JsonValue& confuses);
    // Right / (right + wrong) over a map record's "units"; 0 without any.
    static float Accuracy(const JsonValue* mapRecord);

    void Start() override;

private:
    engine::GameObject* Find(const std::string& path) const;
    engine::GameObject* FindIn(const engine::Ref<engine::GameObject>& page, const std::string& path) const;
    // A row from its template under the list, named by its kind and index ("User_0").
    engine::GameObject* AddRow(const engine::Ref<engine::GameObject>& rowTemplate, engine::Transform* list,
                               const std::string& name);

    // The learner list (UserManagerPanel.cpp).
    void UpdateUsers();
    void FillUserRow(engine::GameObject* row, int index);
    void OpenLearnInfo(int index);
    void AskRemove(int index);
    void Remove(int index);

    // The pages (UserManagerPages.cpp).
    void BuildMapRows();
    void ShowMapRow(int map, const JsonValue* mapRecord);
    void ShowInfo(int index);
    void ShowStatistic(int map);
    void ShowUnits(const JsonValue& mapRecord, const JsonValue& map);
    void ShowConfuses(const JsonValue& mapRecord);
    void ShowPage(engine::GameObject* page, BackAction& action);

    // The code pad (UserManagerPassword.cpp).
    void WirePasswordPad();
    void OpenPasswordPad(int index);
    void TypeDigit(int digit);
    void Backspace();
    void ClearDigits();
    void ClosePasswordPad();
    void SendPassword();

    int currentUserIndex = 0;
    std::string currentUserName;
    std::vector<engine::Ref<engine::GameObject>> mapObjs;
    std::function<void()> updateUsersCB;
    BackAction backAction_;
    BackAction infoBackAction_;
    BackAction statisticBackAction_;
    BackAction passwordBackAction_;
};
