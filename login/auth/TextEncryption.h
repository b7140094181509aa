#pragma once
// Encryption of short texts kept in local preferences: UTF-8 bytes through AES in CBC mode with PKCS#7 padding,
// written as standard Base64. The default key (32 bytes) and IV (16 bytes) are build settings, the same on every
// installation, so the same text always gives the same Base64 text. Decryption fails with an error (never throws)
// on text that is not Base64, does not fill whole blocks or fails the padding check. Any thread.
//
//     const std::string stored = TextEncryption::EncryptText("guest_login_token");
//     auto providerId = TextEncryption::DecryptText(stored);   // a value, or the reason it is unreadable

#include "core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

class TextEncryption
{
public:
    enum class Direction
    {
        Encrypt,
        Decrypt,
    };

    // A key of 16, 24 or 32 bytes (AES-128, -192, -256) and an IV of 16 bytes.
    struct Transform
    {
        Direction Mode = Direction::Encrypt;
        std::span<const std::uint8_t> Key;
        std::span<const std::uint8_t> Vector;
    };

    [[nodiscard]] static std::string EncryptText(std::string_view input);
    [[nodiscard]] static Ruvadi::Core::Result<std::string> DecryptText(std::string_view input);

    // A key or IV of the wrong length is an error of the caller's and fails the result.
    [[nodiscard]] static Ruvadi::Core::Result<std::string>
    EncryptText(std::string_view input, std::span<const std::uint8_t> key, std::span<const std::uint8_t> vector);
    [[nodiscard]] static Ruvadi::Core::Result<std::string>
    DecryptText(std::string_view input, std::span<const std::uint8_t> key, std::span<const std::uint8_t> vector);
    // The key and IV as the UTF-8 bytes of the texts.
    [[nodiscard]] static Ruvadi::Core::Result<std::string> EncryptText(std::string_view input, std::string_view key,
                                                                       std::string_view vector);
    [[nodiscard]] static Ruvadi::Core::Result<std::string> DecryptText(std::string_view input, std::string_view key,
                                                                       std::string_view vector);

    // The bytes through the cipher, the final block included.
    [[nodiscard]] static Ruvadi::Core::Result<std::vector<std::uint8_t>>
    TransformBytes(std::span<const std::uint8_t> input, const Transform& transform);
};

} // namespace Corvane::Platform::Auth
