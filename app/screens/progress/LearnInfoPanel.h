#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/progress/ConfusionRates.h"
#include "app/utils/BackAction.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The learning record of the scene "LearnInfo": one learner's results on a
// content map as the 42 symbol buttons (initials, medials, finals, the empty
// first-tone symbol and the tone marks) and, on an extra page, the 22 tracked
// medial-final combinations. Played buttons are coloured, weak symbols carry
// a warning mark, every button sounds its symbol, and a played symbol shows
// the symbols confused with it. From the stage map it shows the current map;
// from the learner manager every map, with previous and next. It writes
// nothing but the empty map record that UserInfo::UserMap makes.
class LearnInfoPanel : public engine::Component {
public:
    static constexpr int kSymbolCount = 42;
    static constexpr int kPinyinCount = 22;

    // The tracked medial-final codes (medial key "-" final key); position j
    // names the record's medial-final button j, and the map record keeps
    // [right, wrong] under each code in "pinyins".
    static inline const std::vector<std::string> learnPinyinList = {
        "24-33", "24-28", "24-36", "24-34", "22-35", "22-36", "22-34", "22-33", "22-32", "22-31", "22-29",
        "22-28", "22-26", "22-25", "23-36", "23-35", "23-34", "23-33", "23-30", "23-29", "23-26", "23-25"};
    // Set by the learner manager before it opens the record: every content map, with previous and next.
    static inline bool isMultipleMap = false;

    static constexpr engine::Color inactiveColor{207 / 255.0f, 207 / 255.0f, 207 / 255.0f, 1};
    static constexpr engine::Color activeColor{0, 173 / 255.0f, 1, 1};
    static constexpr engine::Color outlineColor{16 / 255.0f, 49 / 255.0f, 130 / 255.0f, 1};
    static constexpr engine::Vector2 outlineSize{16, 16};
    // Selected buttons draw this far above the record's own canvas.
    static constexpr int kSymbolLayer = 9;
    static constexpr int kPinyinLayer = 10;

    // Set by the scene, in order.
    engine::Ref<engine::GameObject> extraPanel;
    // Element 1 tints the confusion partners.
    std::array<engine::Color, 2> colors{};
    // Button i stands for statistic index i (symbol key i + 1); its child "Image" is the coloured face.
    std::array<engine::Ref<engine::Button>, kSymbolCount> symbolButtons;
    // Button j stands for code j of learnPinyinList; its image children are the coloured faces.
    std::array<engine::Ref<engine::Button>, kPinyinCount> pinyinButtons;
    engine::Ref<engine::GameObject> warningTemplate;
    engine::AnimationClipRef popAnimClip;
    // The titles and controls.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> mapText;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> helpButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> extraButton;
    engine::Ref<engine::Button> extraBackButton;

    int currentMapIndex = -1;
    int lastSymbolIndex = -1;
    int lastPinyinIndex = -1;

    // The share × 2.0408 × 0.8 alpha of a confusion partner's tint (drawn as at most 1).
    static float PartnerAlpha(double share) { return static_cast<float>(share * 2.0408 * 0.8); }

    void Start() override;

private:
    void LoadMap(int map);
    void Reset();
    void ShowWarnings(const JsonValue& symbols);
    void SetUpPinyins(const JsonValue* record);
    void SetUpSymbols(const JsonValue* record);
    void TapSymbol(int index, bool played);
    void TapPinyin(int index, bool played);
    void Select(engine::Button* button, int layer);
    void ClearSelection(int& index, bool symbol);
    void TintPartners(int symbol);
    void ClearPartners();
    void StepMap(int step);

    std::optional<ConfusionRates> rates_;
    std::vector<engine::Ref<engine::GameObject>> warnings_;
    std::vector<int> partners_;
    std::array<std::string, kSymbolCount> symbolSounds_;
    std::array<std::string, kPinyinCount> pinyinSounds_;
    BackAction backAction_;
    BackAction extraBackAction_;
};
