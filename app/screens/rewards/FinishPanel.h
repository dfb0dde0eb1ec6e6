#pragma once
#include <functional>

#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class JsonValue;
namespace engine {
class Button;
class Text;
}  // namespace engine

// The finish certificate of the scene "Finish", loaded on top of its opener:
// the learner's name, the finish date, the map's name, its stars and its
// gold, silver and bronze medal counts in one text. The back button and the
// device back key close it: through the opener's final callback when one is
// set (the callback then changes the scene), else by unloading "Finish".
class FinishPanel : public engine::Component {
public:
    // Called (and cleared) by the back button instead of unloading the scene.
    static inline std::function<void()> finalCB;

    // Scene-set: the certificate's label (its text stays without a finish date) and the back button.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> backButton;

    // The certificate's text of a finished map record; empty without "finish_date".
    static std::string Certificate(const JsonValue& learner, const JsonValue& mapRecord, const JsonValue& map);

    void Start() override;

private:
    void Close();

    BackAction backAction_;
    bool closed_ = false;
};
