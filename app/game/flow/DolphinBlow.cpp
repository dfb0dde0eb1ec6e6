/*
 * Shows hidden frames as bubbles growing on their way from the dolphin's mouth, while the
 * dolphin's picture changes for a moment and then returns to rest.
 */
#include "app/game/flow/DolphinBlow.h"

#include "app/components/Tween.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {
// The blowing picture is wider (the puff at the dolphin's nose): the image takes each sprite's own size.
void ShowSprite(engine::Image& image, const engine::SpriteRef& sprite) {
    image.sprite = sprite;
    image.SetNativeSize();
}
}  // namespace

void DolphinBlow::Blow(Utils& utils, AudioManager& audio, const std::vector<engine::Image*>& frames, float speed,
                       engine::Vector3 smallScale) const {
    audio.PlaySound(kBubbleSound);
    if (engine::Image* dolphin = dolphinImage.Get()) {
        ShowSprite(*dolphin, dolphinSprites[1]);
        // The delay holds a Ref and a copy of the rest sprite instead of pointers into this
        // struct, so an image that is gone by then is skipped.
        engine::Ref<engine::Image> image = dolphinImage;
        engine::SpriteRef rest = dolphinSprites[0];
        utils.StartDelayProcess(kBlowSeconds, [image, rest] {
            if (engine::Image* d = image.Get()) ShowSprite(*d, rest);
        });
    }
    engine::GameObject* mouth = mouthObj.Get();
    for (engine::Image* frame : frames) {
        if (!frame) continue;
        engine::GameObject* bubble = frame->gameObject();
        bubble->SetActive(true);
        // Read before the arc mover starts from the mouth: the frame's current position is the
        // flight's end, so callers must have placed the frames beforehand.
        engine::Vector3 place = frame->transform()->position();
        bubble->transform()->localScale = smallScale;
        utils.ScaleOverSeconds(bubble, engine::Vector3(1, 1, 1), kGrowSeconds);
        auto* arc = bubble->GetComponent<Tween>();
        // Such a bubble is already shown and growing, so it still appears, at its own place and
        // without a flight.
        if (!arc || !mouth) {
            engine::Log::Warning("DolphinBlow: a bubble without its arc mover or a dolphin without its mouth");
            continue;
        }
        arc->Play(speed, mouth->transform()->position(), place, {});
    }
}
