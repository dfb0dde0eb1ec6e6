/*
 * Hooks input processing and canvas layout into the current engine, once per engine, however often
 * Ensure is called.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Only compared, never dereferenced. Clearing it at shutdown lets a later engine get its hooks
// even if it has the same address.
Engine* installedOn = nullptr;
}  // namespace

void UiSystem::Ensure() {
    Engine* engine = Engine::Current();
    if (!engine || engine == installedOn) return;
    // The shutdown hook is added once per process, the frame hooks once for each engine.
    static bool registered = false;
    if (!registered) {
        registered = true;
        Engine::AddShutdownHook([] {
            installedOn = nullptr;
            Input::Reset();
        });
    }
    installedOn = engine;
    engine->AddFrameHook(FramePhase::Input, [] { Input::ProcessFrame(); });
    engine->AddFrameHook(FramePhase::Animation, [] { LayoutPass(); });
}

void UiSystem::LayoutPass() {
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->isRootCanvas()) continue;
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
        canvas->ApplyScreenLayout();
    }
    // Runs after the loop, so the rebuild sees root canvases already fitted to the screen.
    LayoutRebuilder::RebuildChanged();
}

}  // namespace engine
