#pragma once
#include <functional>

#include "engine/core/Component.h"

// The lucky card's final callback: true when it has moved on to another
// scene, so the card screen does nothing more.
using CardAction = std::function<bool()>;

// The lucky-card screen of the scene "Card". Its opener sets the statics
// before it loads the scene.
class CardPanel : public engine::Component {
public:
    // The level ordinal whose card is drawn.
    static inline int starIndex = 0;
    // Called (and cleared) by the screen's back button.
    static inline CardAction finalCB;
};
