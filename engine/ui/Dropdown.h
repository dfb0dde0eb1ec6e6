#pragma once
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A choice among options. A tap opens a list under the dropdown (above it
// when there is more room there), "Dropdown List" with its "Content" holding
// one button "Item <k>" per option (its label the child "Item Label"), drawn
// above everything, and a full-screen "Blocker" under the root canvas behind
// it; tapping an item chooses it and closes the list, tapping the blocker
// just closes it. A list taller than the room on the root canvas is cut to
// that room and scrolls by dragging, opening with the chosen option at its top.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    ZG_CLONEABLE(Dropdown)

    struct OptionData {
        std::string text;
        SpriteRef image;
    };

    std::vector<OptionData> options;
    // Show the chosen option.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 60;
    int itemFontSize = 32;
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(int value, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
