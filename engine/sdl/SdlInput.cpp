#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdl/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {
namespace {

// A point of the drawn area nearest to a window point, in reference space.
Vector2 Clamped(const Letterbox& box, Vector2 window) {
    Rect v = box.viewport();
    return box.ToReference({std::clamp(window.x, v.x, v.x + v.width), std::clamp(window.y, v.y, v.y + v.height)});
}

}  // namespace

KeyCode SdlInput::KeyFor(std::int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        default: return KeyCode::None;
    }
}

int SdlInput::PointerIdOf(std::int64_t fingerId) { return 1 + static_cast<int>(fingerId & 0x3FFFFFFF); }

bool SdlInput::Handle(const SDL_Event& event, const Letterbox& box, int windowWidth, int windowHeight,
                      int outputWidth, int outputHeight) {
    float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            Vector2 at{static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy};
            if (!box.Covers(at)) return true;
            // The release of the last press was lost: it ends first, so this press starts clean.
            EndLostPress();
            mouseDown_ = true;
            Input::PostPointerDown(box.ToReference(at), 0);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                Input::PostPointerMove(
                    Clamped(box, {static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy}), 0);
            }
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return true;
            mouseDown_ = false;
            Input::PostPointerUp(
                Clamped(box, {static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy}), 0);
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            Vector2 at{static_cast<float>(event.wheel.mouseX) * sx, static_cast<float>(event.wheel.mouseY) * sy};
            if (!box.Covers(at)) return true;
            // As SDL reports it: under a "natural" scrolling setting the turn already comes the other way
            // round (direction says so), as the user chose; undoing it would scroll against that choice.
            Input::PostScroll(box.ToReference(at), Vector2{event.wheel.preciseX, event.wheel.preciseY});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 at{event.tfinger.x * static_cast<float>(outputWidth), event.tfinger.y * static_cast<float>(outputHeight)};
            int id = PointerIdOf(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (box.Covers(at)) Input::PostPointerDown(box.ToReference(at), id);
            } else if (event.type == SDL_FINGERMOTION) {
                Input::PostPointerMove(Clamped(box, at), id);
            } else {
                Input::PostPointerUp(Clamped(box, at), id);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = KeyFor(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            if (event.type == SDL_KEYUP) Input::PostKeyUp(key);
            // A held back key goes back once; held editing keys repeat.
            else if (!event.key.repeat || key != KeyCode::Escape) Input::PostKeyDown(key);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::PostTextInput(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            Input::PostTextEditing(event.edit.text);
            return true;
        case SDL_TEXTEDITING_EXT:
            Input::PostTextEditing(event.editExt.text ? event.editExt.text : "");
            SDL_free(event.editExt.text);
            return true;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // Drops are not used, but SDL leaves what was dropped to be freed.
            SDL_free(event.drop.file);
            return true;
        case SDL_WINDOWEVENT:
            // A window without focus may never hear the release (alt-tab mid-press).
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) EndLostPress();
            return false;
        default: return false;
    }
}

void SdlInput::EndLostPress() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    // Released off the screen, so the lost press clicks and drops nothing: a
    // dragged card goes back and a button pressed before the focus went stays unpressed.
    constexpr float kOffScreen = -100000;
    Input::PostPointerUp({kOffScreen, kOffScreen}, 0);
}

void SdlInput::SyncTextInput(SDL_Window* window, const Letterbox& box) {
    bool wanted = Input::textInputActive();
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (!wanted) {
        SDL_StopTextInput();
        return;
    }
    // The IME's candidates open at the field taking the text.
    EventSystem* events = EventSystem::current();
    GameObject* field = events ? events->currentSelectedGameObject() : nullptr;
    Canvas* canvas = field ? field->GetComponentInParent<Canvas>() : nullptr;
    if (field && canvas && window) {
        Rect r = DrawList::ScreenBounds(canvas->rootCanvas(), field->transform(), field->transform()->rect());
        Vector2 topLeft = box.ToWindow({r.x, r.y + r.height}), bottomRight = box.ToWindow({r.x + r.width, r.y});
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(window), &ow, &oh);
        float fx = ow > 0 ? static_cast<float>(ww) / static_cast<float>(ow) : 1;
        float fy = oh > 0 ? static_cast<float>(wh) / static_cast<float>(oh) : 1;
        SDL_Rect rect{static_cast<int>(topLeft.x * fx), static_cast<int>(topLeft.y * fy),
                      static_cast<int>((bottomRight.x - topLeft.x) * fx), static_cast<int>((bottomRight.y - topLeft.y) * fy)};
        SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
}

}  // namespace engine
