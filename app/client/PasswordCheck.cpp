/*
 * Turns a password into a salted, slow hash in text form and later tests typed text against it.
 * Make draws a salt, derives the hash and joins scheme, count, salt and hash with "$". Matches
 * takes that text apart with Parse, derives again with the stored salt and count, and compares the
 * results. Failures travel as empty optionals and end as no value or no match.
 */
#include "app/client/PasswordCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
// Bounds on what a stored value may ask for: never weaker than the minimum
// that was ever written, and never so costly that a damaged value stalls the app.
constexpr int kMinIterations = 100000;
constexpr int kMaxIterations = 10000000;
constexpr size_t kMaxSaltBytes = 64;

std::string ToHex(const std::vector<unsigned char>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // The high half of the byte comes first: 0x3F becomes "3f". FromHex reads pairs in the
        // same order.
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view text) {
    // Two digits make one byte, so an odd length cannot be a whole value.
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto [stop, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        // The end position is checked as well as the error code, because "4g" would otherwise be
        // accepted as 4 after its first digit.
        if (ec != std::errc() || stop != text.data() + 2 * i + 2) return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<unsigned char>> Derive(std::string_view password, const std::vector<unsigned char>& salt,
                                                 int iterations) {
    std::vector<unsigned char> hash(PasswordCheck::kHashBytes);
    // An empty view may hold a null pointer, so a real empty string is passed in its place.
    const char* text = password.empty() ? "" : password.data();
    // The function returns 1 on success; on any other result the buffer is not used as a hash.
    if (PKCS5_PBKDF2_HMAC(text, static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1)
        return std::nullopt;
    return hash;
}

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

std::optional<Parsed> Parse(std::string_view value) {
    std::vector<std::string_view> parts;
    // Cuts at every "$" and keeps empty pieces, so "a$$b" gives three parts and a doubled
    // separator changes the count tested below.
    for (size_t start = 0;;) {
        size_t at = value.find('$', start);
        parts.push_back(value.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    Parsed parsed;
    auto [stop, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), parsed.iterations);
    // The number must fill its whole field, so "200000x" is refused, as are counts outside the
    // bounds.
    if (ec != std::errc() || stop != parts[1].data() + parts[1].size() || parsed.iterations < kMinIterations ||
        parsed.iterations > kMaxIterations)
        return std::nullopt;
    auto salt = FromHex(parts[2]);
    auto hash = FromHex(parts[3]);
    // The salt may have 16 to 64 bytes, which is 32 to 128 hex digits. The hash must have exactly
    // 32 bytes, and the comparison in Matches relies on that.
    if (!salt || salt->size() < PasswordCheck::kSaltBytes || salt->size() > kMaxSaltBytes || !hash ||
        hash->size() != PasswordCheck::kHashBytes)
        return std::nullopt;
    parsed.salt = std::move(*salt);
    parsed.hash = std::move(*hash);
    return parsed;
}

}  // namespace

std::optional<std::string> PasswordCheck::Make(std::string_view password) {
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        engine::Log::Error("PasswordCheck: no secure random salt available");
        return std::nullopt;
    }
    auto hash = Derive(password, salt, kIterations);
    if (!hash) {
        engine::Log::Error("PasswordCheck: the password hash could not be computed");
        return std::nullopt;
    }
    // The count is stored with the hash, so values made earlier can still be checked after
    // kIterations changes, as long as their count is within the bounds.
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + ToHex(salt) + "$" + ToHex(*hash);
}

bool PasswordCheck::Matches(std::string_view checkValue, std::string_view typed) {
    // No stored value is an ordinary state, so it fails without the warning given for a malformed
    // one.
    if (checkValue.empty()) return false;
    auto parsed = Parse(checkValue);
    if (!parsed) {
        engine::Log::Warning("PasswordCheck: the stored check value is not in a known format; nothing matches it");
        return false;
    }
    auto hash = Derive(typed, parsed->salt, parsed->iterations);
    // Both buffers are kHashBytes long here, one by Derive and one by Parse, so the comparison
    // reads within both.
    return hash && CRYPTO_memcmp(hash->data(), parsed->hash.data(), kHashBytes) == 0;
}
