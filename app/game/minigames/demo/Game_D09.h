#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/game/flow/BlendingDemo.h"

namespace engine {
class Scene;
}

// Blending on one card: one word of the entry, split into its top and bottom
// parts, on a single card whose symbols belong to one part or the other. The
// top part and then the bottom part are sounded with their symbols lit, three
// passes over, then the whole word with the whole card lit; then the end menu.
class Game_D09 : public BlendingDemo {
public:
    // The scene "Game_D09" (Game_D09Scene.cpp).
    static void BuildScene(engine::Scene& scene);

    // Scene-set: [0] the normal symbol colour, [1] the colour of a lit part.
    std::array<engine::Color, 2> answerColors{};
    // Scene-set: the length of one half of a pass.
    float intervalSeconds = 1;
    // [0] the symbol and tone images of the top part, [1] those of the bottom part.
    std::array<std::vector<engine::Ref<engine::Image>>, 2> answerCardImages;

    // Going on, the passes from the first; else (the card tapped in the end menu) the whole word once.
    void Play(int card, bool goOn) override;
    // One top-and-bottom pass, count 0 to 2; after the third the whole word.
    void PlayPass(int count);
    // Lights part `index` (0 top, 1 bottom) or puts it back to normal.
    void EnableCard(int index, bool enable);

protected:
    void PrepareCards() override;
    void HideCards(bool isSingle) override;
};
