/*
 * Builds the option list from ordinary UI objects each time the dropdown opens and destroys them
 * when it closes. Show puts a blocker under the root canvas and the list under the dropdown, and
 * their buttons call back into SetValue and Hide. The reference to the list doubles as the open
 * flag, so a second Show does nothing while the list is alive.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
constexpr int kListSortingOrder = 30000;
}  // namespace

// With three options, 7 becomes 2 and -1 becomes 0; with none, the value is 0. Listeners run last,
// so they see the new value and caption, and nothing here touches the dropdown after they may have
// destroyed it.
void Dropdown::Set(int value, bool notify) {
    int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    if (notify && changed) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

// Resets the value without notifying the listeners.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options are public and may shrink without Set, so an index past the end blanks the
    // caption.
    const OptionData* shown = value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.Get()) t->text = shown ? shown->text : "";
    if (Image* i = captionImage.Get()) i->sprite = shown ? shown->image : nullptr;
}

// The interactable check is made here and not in Show, so code can open a dropdown that users
// can't.
void Dropdown::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || options.empty()) return;
    Canvas* root = gameObject()->GetComponentInParent<Canvas>();
    if (!root) return;
    root = root->rootCanvas();
    // The blocker isn't a child of the dropdown, so its button may outlive it; the callbacks test
    // this reference first.
    Ref<Dropdown> self(this);

    GameObject* blocker = GameObject::Create("Blocker", root->transform());
    Transform* bt = blocker->transform();
    bt->sizeDelta = root->transform()->sizeDelta;
    bt->localPosition = {};
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = kListSortingOrder - 1;
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker;

    // The list opens below the dropdown, or above it when there is more room
    // there, and is no taller than the room on the root canvas: longer lists
    // scroll inside it.
    Transform* own = transform();
    const Rect r = own->rect();
    Transform* rootRect = root->transform();
    const Vector2 rootSize = rootRect->sizeDelta;
    const float bottom = rootRect->InverseTransformPoint(own->TransformPoint({0, r.y, 0})).y;
    const float top = rootRect->InverseTransformPoint(own->TransformPoint({0, r.y + r.height, 0})).y;
    // Root canvas units per local unit, used to bring the room into the list's own units. With
    // r.height 60 and edges 120 apart the scale is 2; a bottom edge at -100 on a canvas 1000 high
    // then leaves (-100 + 500) / 2 = 200 below.
    const float scale = top > bottom ? (top - bottom) / r.height : 1;
    const float roomBelow = (bottom + rootSize.y * 0.5f) / scale;
    const float roomAbove = (rootSize.y * 0.5f - top) / scale;
    const float full = itemHeight * options.size();
    // Below wins if the list fits there or has at least as much room. Ten items of 60 need 600;
    // with 200 below and 350 above, the list opens above and is cut to 350. The room is at least
    // one item high.
    const bool below = full <= roomBelow || roomBelow >= roomAbove;
    const float room = std::max(below ? roomBelow : roomAbove, itemHeight);
    const float height = std::min(full, room);
    const float width = own->sizeDelta.x;

    GameObject* list = GameObject::Create("Dropdown List", own);
    Transform* lt = list->transform();
    // The pivot is on the edge that touches the dropdown, so the list extends away from it.
    lt->pivot = {0.5f, below ? 1.0f : 0.0f};
    lt->sizeDelta = {width, height};
    lt->localPosition = {r.x + width * 0.5f, below ? r.y : r.y + r.height, 0};
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    auto* background = list->AddComponent<Image>();
    background->fillWithoutSprite = true;
    list->AddComponent<RectMask2D>();
    list_ = list;

    GameObject* content = GameObject::Create("Content", lt);
    Transform* ct = content->transform();
    ct->pivot = {0.5f, 1};
    ct->sizeDelta = {width, full};
    // Puts the content's top at the list's top: the list's origin is its top edge when it opens
    // below, and its bottom edge when above.
    ct->localPosition = {0, height * (below ? 0.0f : 1.0f), 0};
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = ct;
    scroll->viewport = lt;
    scroll->horizontal = false;

    for (size_t k = 0; k < options.size(); ++k) {
        GameObject* item = GameObject::Create("Item " + std::to_string(k), ct);
        Transform* it = item->transform();
        it->sizeDelta = {width, itemHeight};
        // Items run down from the content's top: at a height of 60, item 0 is centred at -30 and
        // item 2 at -150.
        it->localPosition = {0, -(k + 0.5f) * itemHeight, 0};
        auto* image = item->AddComponent<Image>();
        image->fillWithoutSprite = true;
        if (static_cast<int>(k) == value_) image->color = {0.85f, 0.92f, 1, 1};
        int index = static_cast<int>(k);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (!self) return;
            self->SetValue(index);
            // A value-changed listener may have destroyed the dropdown, and its list with it.
            if (self) self->Hide();
        });
        GameObject* label = GameObject::Create("Item Label", it);
        label->transform()->sizeDelta = {width - 20, itemHeight};
        auto* text = label->AddComponent<Text>();
        text->text = options[k].text;
        text->fontSize = itemFontSize;
        text->alignment = TextAnchor::MiddleLeft;
        text->color = Color::Black();
        text->raycastTarget = false;
    }
    // The chosen option shows at the top of the list (as far as the list goes).
    if (full > height) {
        // Position 1 is the top. Ten items of 60 in a height of 350 can shift by 250: value 2
        // shifts 120 and gives 0.52, while value 8 wants 480, is held to 250 and gives 0.
        const float shift = std::clamp(value_ * itemHeight, 0.0f, full - height);
        scroll->SetVerticalNormalizedPosition(1 - shift / (full - height));
    }
}

void Dropdown::Hide() {
    // The list goes at the end of the frame: a tap on it may still be running.
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* g = part->Get()) {
            // Destroy works later, so deactivating takes the part off the screen at once.
            g->SetActive(false);
            GameObject::Destroy(g);
        }
        *part = nullptr;
    }
}

void Dropdown::OnDisable() {
    // The blocker sits under the root canvas, so it would stay there and catch taps if it weren't
    // removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    captionText = map.Map(captionText.Get());
    captionImage = map.Map(captionImage.Get());
    // An open list belongs to the original. The clone starts closed, and its Hide can't destroy
    // the original's objects.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace engine
