#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Code points of UTF-8 text; a malformed byte counts as one code point (U+FFFD).
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(const std::vector<char32_t>& codePoints);
std::string Encode(char32_t codePoint);
size_t Length(std::string_view text);
// The first count code points.
std::string Prefix(std::string_view text, size_t count);

}  // namespace engine::utf8
