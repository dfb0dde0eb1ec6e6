#pragma once
#include <array>
#include <functional>

#include "app/client/Avatar2D.h"
#include "app/utils/BackAction.h"
#include "app/utils/JsonValue.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Transform;
}  // namespace engine

// The avatar editor of the scene "Avatar": the learner dresses a working copy
// of their record part by part. A part button lists that part's items (faces
// of the chosen skin colour, every eyebrow, eye, nose and mouth, only the
// owned hair, clothes, pants, hats and accessories; hats and accessories
// also "none"); a tap on an item puts it on the avatar shown. OK stores the
// copy's avatar in the learner record and saves, Cancel returns to the
// avatar the editor opened with, and the back button leaves without saving.
class AvatarPanel : public engine::Component {
public:
    static constexpr int kColorCount = 4;
    static constexpr int kHat = 8;
    static constexpr int kAccessory = 9;

    // Set by the opener; runs once after OK, then cleared.
    static inline std::function<void()> finalCB;

    // Set by the scene. The layers "Panel_Avatar/Image_1" … "Image_13" (element n - 1 for layer n).
    std::array<engine::Ref<engine::Image>, Avatar2D::kLayerCount> avatarImages;
    engine::Ref<engine::GameObject> avatarPanel;
    // The item entry: a button with a child "Image"; kept inactive.
    engine::Ref<engine::GameObject> itemTemplate;
    // "Panel_Menu_Color" with its buttons "Button_1" … "Button_4" and the marker "Image".
    engine::Ref<engine::GameObject> colorMenuPanel;
    std::array<engine::Ref<engine::Button>, kColorCount> colorButtons;
    engine::Ref<engine::Transform> colorMarker;
    // "Panel_Menu/Button_1" … "Button_10", by part index.
    std::array<engine::Ref<engine::Button>, Avatar2D::kPartCount> partButtons;
    engine::Ref<engine::ScrollRect> itemList;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> backButton;

    // The working copy and the skin colour (1 to 4) of the face list.
    const JsonValue& user() const { return user_; }
    int skinColor() const { return skinColor_; }

    void Start() override;

private:
    void ShowItems(int part);
    void ChooseColor(int color);
    // An entry from the template under the list, named after its item.
    engine::GameObject* AddEntry(engine::Transform* list, const std::string& name);
    void PutOn(int part, const Avatar2DItem& item);
    void TakeOff(int part);
    void ShowLayer(int layer, const std::string& name);
    void HideLayer(int layer);
    void EnableEdits(bool enable);
    void Ok();
    void Cancel();

    JsonValue user_;
    JsonValue original_;
    int skinColor_ = 1;
    int shownPart_ = -1;
    BackAction backAction_;
};
