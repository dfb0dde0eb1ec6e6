#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The avatar template "Panel_Avatar": a 320 × 440 panel with the 13 image
// layers "Image_1" … "Image_13", all hidden until an avatar is drawn on them.
// Layers 1 to 10 hold the worn parts (face, eyebrows, eyes, nose, mouth,
// hair, cloth, pants, hat, accessory), 11 to 13 the link items (the body of
// a face, the back of a hairstyle, the back of an accessory). Back to front:
// 13, 12, 11, 8, 7, 1, 2, 3, 4, 5, 6, 9, 10; each layer is centred on its
// part's place, and its size is the drawn sprite's own.
struct PanelAvatarTemplate {
    static engine::GameObject* Build(engine::Transform* parent);
};
