/*
 * Loads the app's texts from JSON resources and answers look-ups by key. Construction reads the
 * language list and then sets the start language, which reads the text files of that language's
 * folder into one table per file and one merged table. GetStringByKey reads the merged table,
 * GetFromFile the table of one file. A lock covers making and dropping the one store, but not its
 * tables. Missing or malformed resources are logged and skipped, so a look-up ends in its fallback
 * instead of an exception.
 */
#include "app/utils/LanguageService.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "app/utils/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Resources.h"
#include "engine/ui/Text.h"

namespace Language {

namespace fs = std::filesystem;

namespace {

// A static inside a function is built on the first call, so Instance() does not depend on the
// order in which source files initialise their globals.
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<LanguageService>& Slot() {
    static std::unique_ptr<LanguageService> slot;
    return slot;
}

// A language name becomes a folder name; it must stay one plain segment.
bool IsFolderName(const std::string& name) {
    // The name is joined into a path, so "Chinese" passes while "a/b" or ".." would point to
    // another folder. An embedded NUL would cut the path short at the system call.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The text resources of one folder by resource name, sorted by name. A name
// found with several text extensions is the resource store's first match.
std::vector<std::string> TextResourcesIn(const std::string& folder) {
    // The set both sorts the names and merges files that differ only in their extension into one
    // resource name.
    std::set<std::string> names;
    std::error_code ec;
    fs::path dir = engine::Resources::Root() / folder;
    const auto& extensions = engine::Resources::TextExtensions();
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends
    // and the names found so far, perhaps none, are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (std::find(extensions.begin(), extensions.end(), it->path().extension().string()) != extensions.end())
            names.insert(it->path().stem().string());
    }
    return {names.begin(), names.end()};
}

// A JSON member's value as the text it shows: a string as it is, anything else as its JSON.
std::string AsText(const JsonValue& value) { return value.IsString() ? value.ToString() : value.ToJson(); }

}  // namespace

LanguageService* LanguageService::Instance() {
    std::lock_guard guard(InstanceMutex());
    if (!Slot()) {
        // The flag outlives the store, so a store made again after a shutdown does not register
        // the hook a second time. The hook empties the slot, and the next Instance() then builds a
        // new store.
        static std::once_flag hooked;
        std::call_once(hooked, [] {
            engine::Engine::AddShutdownHook([] {
                std::lock_guard inner(InstanceMutex());
                Slot().reset();
            });
        });
        // The constructor runs with the mutex held, and the mutex is not recursive, so nothing
        // called from the constructor may call Instance().
        Slot().reset(new LanguageService());
    }
    return Slot().get();
}

LanguageService::LanguageService() {
    // Chinese goes in before the list is read, so the default start language passes HasLanguage
    // even when the list cannot be loaded.
    Languages.push_back(LanguageInfo::Chinese);
    LanguageInfo start = LanguageInfo::Chinese;
    // Must come before Language(start), which checks the language against the list filled here. It
    // changes start only when the list has a "Default" member.
    ReadLanguageList(start);
    Language(start);
}

void LanguageService::ReadLanguageList(LanguageInfo& start) {
    std::optional<std::string> text = engine::Resources::LoadText("LocalizationConfig");
    if (!text) {
        engine::Log::Error("Localization: the language list \"LocalizationConfig\" is missing");
        return;
    }
    JsonValue config = JsonValue::Parse(*text);
    if (!config.IsObject()) {
        engine::Log::Error("Localization: the language list \"LocalizationConfig\" is not a JSON object");
        return;
    }
    for (const JsonValue::Member& member : config.Members()) {
        LanguageInfo info(AsText(member.value));
        // "Default" is entered like any other member. LanguageNames has no entry for the built-in
        // Chinese, so its entry n is entry n + 1 of Languages.
        LanguageNames.push_back(info.Name);
        Languages.push_back(info);
        if (member.key == "Default") start = info;
    }
}

void LanguageService::Language(const LanguageInfo& language) {
    if (!HasLanguage(language)) engine::Log::Error("Invalid Language " + language.Name);
    // Has to be set before the files are read, since ReadJosnFiles takes the folder name from
    // _language.
    _language = language;
    ReadJosnFiles();
}

bool LanguageService::HasLanguage(const LanguageInfo& language) const {
    return std::find(Languages.begin(), Languages.end(), language) != Languages.end();
}

void LanguageService::ReadJosnFiles() {
    // Cleared before anything can fail, so a failed load leaves no texts of the previous language
    // behind.
    Strings.clear();
    StringsByFile.clear();
    Files.clear();
    const std::string& name = _language.Name;
    std::vector<std::string> files;
    if (IsFolderName(name)) files = TextResourcesIn("Localization/" + name);
    else engine::Log::Error("Localization: the language name \"" + name + "\" is not a folder name");
    if (files.empty()) {
        engine::Log::Error("Localization Files Not Found : " + name);
        return;
    }
    // The names come sorted, so the file that wins a key shared by several files does not depend
    // on the order of the directory listing.
    for (const std::string& file : files) {
        std::optional<std::string> text = engine::Resources::LoadText("Localization/" + name + "/" + file);
        // A file that cannot be loaded still passes through ReadFile and so gets its entries in
        // Files and StringsByFile.
        ReadFile(file, text.value_or(""));
    }
}

void LanguageService::ReadFile(const std::string& name, const std::string& text) {
    Files.push_back(name);
    // The table is made before the text is parsed, so for a malformed file GetFromFile reports a
    // missing key, not a missing file.
    auto& table = StringsByFile[name];
    JsonValue content = JsonValue::Parse(text);
    if (!content.IsObject()) {
        engine::Log::Error("Localization: the text file \"" + name + "\" of " + _language.Name +
                           " is not a JSON object; its texts are left out");
        return;
    }
    for (const JsonValue::Member& member : content.Members()) {
        std::string value = AsText(member.value);
        // The file's own table takes every text, while the merged one keeps the first. With
        // "title" as "A" in file a and "B" in file b, GetStringByKey gives "A" and GetFromFile for
        // b gives "B". The value is copied here because the emplace below moves it away.
        table[member.key] = value;
        if (Strings.contains(member.key))
            engine::Log::Warning("Duplicate string : " + name + " : " + member.key);
        else
            Strings.emplace(member.key, std::move(value));
    }
}

std::string LanguageService::GetStringByKey(const std::string& key, const std::string& fallback) const {
    if (auto it = Strings.find(key); it != Strings.end()) return it->second;
    engine::Log::Warning(Format("Localization Key Not Found {0} : {1} ", {_language.Name, key}));
    return fallback.empty() ? key : fallback;
}

std::string LanguageService::GetFromFile(const std::string& file, const std::string& key,
                                         const std::string& fallback) const {
    auto table = StringsByFile.find(file);
    if (table == StringsByFile.end()) {
        engine::Log::Warning("Localization File Not Found : " + file);
        return fallback;
    }
    if (auto it = table->second.find(key); it != table->second.end()) return it->second;
    engine::Log::Warning("Localization Key Not Found : " + key + ", fallback: " + fallback);
    return fallback;
}

void LanguageService::UpdateText(engine::GameObject* object, const std::string& key,
                                 const std::vector<std::string>& values) const {
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::Warning("Localization: no text element to show " + key + " in");
        return;
    }
    // The element's current text is the fallback; if that is empty too, GetStringByKey gives the
    // key itself.
    std::string shown = GetStringByKey(key, text->text);
    // Each pass hands Format a single argument, so it fills {0} alone; a {0} inside an inserted
    // value is filled by the next pass.
    for (const std::string& value : values) shown = Format(shown, {value});
    text->text = shown;
}

// Scans once from left to right and does not look into inserted arguments again: "{1}-{0}" with
// "a" and "b" gives "b-a". An index without an argument stays as written.
std::string LanguageService::Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // One to three digits are accepted, which keeps std::stoul from throwing on empty or
            // overflowing text. For "{12}" at i = 0, close is 3 and the digit count 3 - 0 - 1 = 2.
            if (close != std::string::npos && close > i + 1 && close - i - 1 <= 3 &&
                std::all_of(format.begin() + i + 1, format.begin() + close, [](char c) { return c >= '0' && c <= '9'; })) {
                size_t index = std::stoul(format.substr(i + 1, close - i - 1));
                if (index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied, so a brace that opens no placeholder does not hide
        // the next one: "{{0}" gives "{" followed by args[0].
        out += format[i++];
    }
    return out;
}

}  // namespace Language
