#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Language {

class LanguageService;

// Puts a looked-up text into its object's text element when its scene starts,
// and applies a font size per language. The text placed in the scene stays
// when the look-up fails. A later change of language needs Reload.
class LanguageText : public engine::Component {
public:
    ZG_CLONEABLE(LanguageText)

    struct LanguageFontSize {
        std::string name;
        int size = 0;
    };

    // Set in the scene, not read.
    std::string Language;
    std::string Value;
    // Which file and key to show.
    std::string File;
    std::string Key;
    LanguageService* Localization = nullptr;
    // At most one entry per language; a size of 0 or less keeps the scene's size.
    std::vector<LanguageFontSize> fontSizeList;

    void Start() override;
    void Reload();
};

}  // namespace Language
