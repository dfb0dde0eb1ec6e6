/*
 * Keeps a toggle's on/off value, its check graphic and its group consistent. Changes of value go
 * through Set, which consults the group and then updates the graphic and the listeners. The group
 * switches its other members off by calling Set on them in turn. Only toggles that are active and
 * enabled register, so a disabled one neither counts as on nor gets switched off.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    bool was = isOn_;
    // Stored before the group is asked: AnyTogglesOn must see the new value. When the group turns
    // the others off, each finds this one on and so stays off.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switching off the only toggle that is on is reverted here unless the group allows it;
        // the value then equals was, and no change is reported.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify && was != isOn_) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->Register(this);
        // The value may have been set while this toggle was outside the group, so it claims its
        // place again and the others go off.
        if (isOn_) g->NotifyToggleOn(this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Map(graphic.Get());
    group_ = map.Map(group_.Get());
}

std::vector<Toggle*> ToggleGroup::Members() const {
    // A separate list of the live toggles, so listeners that register or unregister during a loop
    // do not disturb the iteration.
    std::vector<Toggle*> out;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    auto members = Members();
    if (std::find(members.begin(), members.end(), toggle) == members.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* other : Members())
        if (other != toggle && other->isOn_) other->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members())
        if (t->isOn_) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn_) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = allowSwitchOff;
    // Without this, the last toggle to go off would find no other on and switch itself back on.
    allowSwitchOff = true;
    for (Toggle* t : Members()) t->Set(false, notify);
    allowSwitchOff = allow;
}

}  // namespace engine
