/*
 * Keeps a copy of a field's last text and puts it back when the field turns empty.
 * isFinishingEditing allows one such restore: Start and each edit end set it, and the restore
 * clears it.
 */
#include "app/components/InputFieldFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"

void InputFieldFix::Start() {
    isFinishingEditing = true;
    // A field emptied before any text was reported gets this single space.
    backUpString = " ";
    input = GetComponent<engine::InputField>();
    if (!input) {
        engine::Log::Warning("InputFieldFix: " + gameObject()->Path() + " has no text field");
        return;
    }
    valueListener_ = input->onValueChanged.AddListener([this](const std::string& value) { OnValueChanged(value); });
    endEditListener_ = input->onEndEdit.AddListener([this](const std::string&) { isFinishingEditing = true; });
}

void InputFieldFix::OnValueChanged(const std::string& value) {
    if (value.empty() && isFinishingEditing) {
        // Cleared before SetText, so that putting back an empty backup cannot start a second
        // restore from within the first.
        isFinishingEditing = false;
        // The restored text stays the backup, so a later wipe brings it back again.
        std::string previous = backUpString;
        input->SetText(previous);
        backUpString = previous;
        return;
    }
    backUpString = value;
}

void InputFieldFix::setText(const std::string& text) {
    backUpString = text;
    if (input) input->SetText(text);
}

void InputFieldFix::OnDestroy() {
    if (engine::InputField* field = input.Get()) {
        field->onValueChanged.RemoveListener(valueListener_);
        field->onEndEdit.RemoveListener(endEditListener_);
    }
}
