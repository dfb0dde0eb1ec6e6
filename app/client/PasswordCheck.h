#pragma once
#include <optional>
#include <string>
#include <string_view>

// The check value of the account password kept on the device, so the
// learner-manager gate can test a typed password without the password ever
// being stored: PBKDF2-HMAC-SHA256 with a fresh random 16-byte salt, as the
// self-describing text
//     pbkdf2-sha256$<iterations>$<salt, hex>$<32-byte hash, hex>
class PasswordCheck {
public:
    static constexpr int kIterations = 200000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    // The check value of a password; nothing (logged) when no secure random
    // salt or hash could be made.
    static std::optional<std::string> Make(std::string_view password);
    // Whether the typed password hashes, with the stored salt and count, to
    // the stored hash (compared in constant time). An empty or malformed
    // check value matches nothing.
    static bool Matches(std::string_view checkValue, std::string_view typed);
};
