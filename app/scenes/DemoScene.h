#pragma once
#include <string>

namespace engine {
class Scene;
}

// The demonstration screen the game opens until its own screens exist: the
// 37 Bopomofo letters and the four tone marks as cards, a row of
// placeholder pictures, and Traditional Chinese captions. Tapping a letter
// or tone mark says it; tapping a picture plays the click.
struct DemoScene {
    static inline const std::string kName = "Demo";

    static void Build(engine::Scene& scene);
    // Registers the builder under kName.
    static void Register();
};
