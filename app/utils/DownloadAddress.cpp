/*
 * Turns an address of the file server into what a download needs: the address to request and a
 * checked local name to save under. The request side puts the server base before a relative
 * address and percent-encodes the result. The saving side cuts out the last path segment, decodes
 * it and only then checks it; a separate comparison ties a name to its folder. No state is kept
 * between calls, and a refusal is an empty optional.
 */
#include "app/utils/DownloadAddress.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "app/network/Restful.h"
#include "engine/ui/Utf8.h"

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
        // An escape needs two more characters: in "%4" the index 0 + 2 reaches the size 2 and the
        // text is refused, while "%41" gives 4 * 16 + 1 = 65, "A".
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The longest file name (in bytes) that Linux and Android file systems hold.
constexpr size_t kMaxNameBytes = 255;

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

bool IsSeparator(char32_t point) { return point == '/' || point == '\\'; }

// Bytes a URL carries as they are: the unreserved and reserved characters of RFC 3986, and "%" of an escape.
bool TravelsAsIs(unsigned char c) {
    return std::isalnum(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) !=
                                  std::string_view::npos;
}

}  // namespace

bool DownloadAddress::IsAbsolute(const std::string& address) {
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

std::string DownloadAddress::Resolve(const std::string& address) {
    // The two parts are joined without adding a slash, so one of them has to bring it.
    return Encoded(IsAbsolute(address) ? address : Restful::FileUrl() + address);
}

std::string DownloadAddress::Encoded(const std::string& address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : address) {
        // Unsigned, since a plain char may be negative for non-ASCII bytes and the shift would
        // then index outside kHex. A space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (TravelsAsIs(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

bool DownloadAddress::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) return false;
    // Malformed UTF-8 decodes to U+FFFD, so only valid text encodes back to itself.
    std::vector<char32_t> points = engine::utf8::Decode(name);
    return engine::utf8::Encode(points) == name &&
           std::none_of(points.begin(), points.end(), [](char32_t p) { return IsControl(p) || IsSeparator(p); });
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
    if (!IsPlainName(*name))
        return refuse("does not end in a file name that can be kept (UTF-8 of at most 255 bytes, without "
                      "separators or control characters, not \".\" or \"..\")");
    return name;
}

std::optional<std::filesystem::path> DownloadAddress::PathIn(const std::filesystem::path& folder,
                                                             const std::string& fileName) {
    // The folder without its trailing separator, so the comparison is of like with like.
    std::filesystem::path base = (folder / "").lexically_normal().parent_path();
    std::filesystem::path full = (base / fileName).lexically_normal();
    // With the base "/d", "../x" normalizes to "/x" and "s/x" to "/d/s/x"; neither has "/d" as its
    // parent. An absolute name replaces the base when joined and is caught the same way. Only path
    // text is compared; the disk is not consulted.
    if (full.parent_path() != base) return std::nullopt;
    return full;
}
