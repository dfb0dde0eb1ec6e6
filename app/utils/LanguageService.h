#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/utils/LanguageInfo.h"

namespace engine {
class GameObject;
}

namespace Language {

// The store of the app's user-visible texts. The language list comes from the
// resource "LocalizationConfig" (a JSON object whose member "Default" names
// the start language); each language's texts are the JSON objects of key ->
// text in the resources under "Localization/<name>/", one table per file.
//
// Main thread only. The store is made on first use and lives until the engine
// that made it shuts down.
class LanguageService {
public:
    static LanguageService* Instance();

    const LanguageInfo& Language() const { return _language; }
    // Switches the language and reloads its texts; a language missing from the
    // list is logged as an error and set all the same.
    void Language(const LanguageInfo& language);

    // The key's text in the current language; else the fallback, or the key
    // itself when the fallback is empty (logged as a warning).
    std::string GetStringByKey(const std::string& key, const std::string& fallback = "") const;
    // GetStringByKey of the one store, without a fallback.
    static std::string Text(const std::string& key) { return Instance()->GetStringByKey(key); }
    // The key's text in one file of the current language; else the fallback as it is.
    std::string GetFromFile(const std::string& file, const std::string& key, const std::string& fallback) const;
    // Sets the object's text element to the key's text (its current text when
    // the key is missing), with each value in turn put in for {0}.
    void UpdateText(engine::GameObject* object, const std::string& key, const std::vector<std::string>& values) const;
    bool HasLanguage(const LanguageInfo& language) const;
    // (Re)loads the current language's files; the previous texts are dropped.
    void ReadJosnFiles();

    // Puts args[n] in for each "{n}" of the format; other braces stay as they are.
    static std::string Format(const std::string& format, const std::vector<std::string>& args);

    // File names in load order; per file its own texts; all texts merged
    // (for a key in several files, the first file loaded wins).
    std::vector<std::string> Files;
    std::map<std::string, std::unordered_map<std::string, std::string>> StringsByFile;
    std::unordered_map<std::string, std::string> Strings;
    // LanguageInfo::Chinese, then one entry per language of the list, in its order.
    std::vector<LanguageInfo> Languages;
    std::vector<std::string> LanguageNames;

private:
    LanguageService();
    void ReadLanguageList(LanguageInfo& start);
    void ReadFile(const std::string& name, const std::string& text);

    LanguageInfo _language = LanguageInfo::Chinese;
};

}  // namespace Language
