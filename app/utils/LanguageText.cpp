/*
 * Shows a keyed text from one language file in the text element of its own object, at the start
 * and again on each Reload, with a font size chosen by the current language.
 */
#include "app/utils/LanguageText.h"

#include <algorithm>

#include "app/utils/LanguageService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Language {

void LanguageText::Start() { Reload(); }

void LanguageText::Reload() {
    Localization = LanguageService::Instance();
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warning("LanguageText: " + gameObject()->Path() + " has no text element");
        return;
    }
    text->text = Localization->GetFromFile(File, Key, text->text);
    const std::string& current = Localization->Language().Name;
    // The first entry with the current language's name decides; without one the font size is left
    // alone.
    auto entry = std::find_if(fontSizeList.begin(), fontSizeList.end(),
                              [&current](const LanguageFontSize& size) { return size.name == current; });
    if (entry != fontSizeList.end() && entry->size > 0) text->fontSize = entry->size;
}

}  // namespace Language
