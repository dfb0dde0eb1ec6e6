#include "app/utils/DownloadAddress.h"

#include <algorithm>
#include <cctype>

#include "app/network/Restful.h"

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes; none for a broken escape.
std::optional<std::string> PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

}  // namespace

bool DownloadAddress::IsAbsolute(const std::string& address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::string DownloadAddress::Resolve(const std::string& address) {
    return IsAbsolute(address) ? address : Restful::FileUrl() + address;
}

bool DownloadAddress::IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::optional<std::string> DownloadAddress::FileName(const std::string& address, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = "the address \"" + address + "\" " + reason;
        return std::nullopt;
    };
    std::string path = address.substr(0, address.find_first_of("?#"));
    std::string segment = path.substr(path.find_last_of('/') + 1);
    std::optional<std::string> name = PercentDecoded(segment);
    if (!name) return refuse("has a broken percent escape in its file name");
    if (!IsPlainName(*name)) return refuse("does not end in a plain file name (letters, digits, \".\", \"_\", \"-\")");
    return name;
}

std::optional<std::filesystem::path> DownloadAddress::PathIn(const std::filesystem::path& folder,
                                                             const std::string& fileName) {
    // The folder without its trailing separator, so the comparison is of like with like.
    std::filesystem::path base = (folder / "").lexically_normal().parent_path();
    std::filesystem::path full = (base / fileName).lexically_normal();
    if (full.parent_path() != base) return std::nullopt;
    return full;
}
