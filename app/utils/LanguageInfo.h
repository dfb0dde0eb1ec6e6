#pragma once
#include <string>
#include <utility>

namespace Language {

// One language of the app's texts; its name is also its folder under "Localization/".
class LanguageInfo {
public:
    explicit LanguageInfo(std::string name) : Name(std::move(name)) {}

    std::string Name;

    // The language the app starts in.
    static const LanguageInfo Chinese;

    bool operator==(const LanguageInfo& other) const { return Name == other.Name; }
};

inline const LanguageInfo LanguageInfo::Chinese{"Chinese"};

}  // namespace Language
