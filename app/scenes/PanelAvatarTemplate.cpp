#include "app/scenes/PanelAvatarTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

struct Layer {
    int number;
    engine::Vector3 position;  // of the layer's centre, from the panel's centre (y up)
};

// In drawing order, back to front.
constexpr std::array<Layer, 13> kLayers = {{
    {13, {0, 40, 0}},    // accessory back
    {12, {0, 95, 0}},    // hair back
    {11, {0, -90, 0}},   // body
    {8, {0, -165, 0}},   // pants
    {7, {0, -85, 0}},    // cloth
    {1, {0, 95, 0}},     // face
    {2, {0, 125, 0}},    // eyebrows
    {3, {0, 105, 0}},    // eyes
    {4, {0, 85, 0}},     // nose
    {5, {0, 60, 0}},     // mouth
    {6, {0, 155, 0}},    // hair
    {9, {0, 185, 0}},    // hat
    {10, {0, 105, 0}},   // accessory
}};

}  // namespace

engine::GameObject* PanelAvatarTemplate::Build(engine::Transform* parent) {
    engine::GameObject* panel = engine::GameObject::Create("Panel_Avatar", parent);
    panel->transform()->sizeDelta = {320, 440};
    for (const Layer& layer : kLayers) {
        engine::GameObject* image = engine::GameObject::Create("Image_" + std::to_string(layer.number),
                                                               panel->transform());
        image->transform()->localPosition = layer.position;
        image->AddComponent<engine::Image>()->raycastTarget = false;
        image->SetActive(false);
    }
    return panel;
}
