#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
}

// Guards a text field whose text some keyboards wipe when editing ends: the
// first time the field turns empty after an edit ended (or before any edit
// ended), its previous text is put back, once. Clearing it again stays.
class InputFieldFix : public engine::Component {
public:
    ZG_CLONEABLE(InputFieldFix)

    std::string backUpString;
    engine::Ref<engine::InputField> input;
    bool isFinishingEditing = false;

    // Sets the field's text and the backup together.
    void setText(const std::string& text);

    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const std::string& value);

    int valueListener_ = 0;
    int endEditListener_ = 0;
};
