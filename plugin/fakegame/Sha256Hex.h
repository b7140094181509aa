#pragma once
// The lower-case hexadecimal SHA-256 of some bytes, as the fake servers keep what a client presents (the account
// store's secrets and tokens) and check what they wrote (the world file's body). Any thread; throws only when the
// digest itself fails, which the system's crypto library does not do for a digest in memory.

#include <openssl/evp.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

[[nodiscard]] inline std::string Sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i)
    {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

} // namespace Ruvadi::Plugin::FakeGame
