/*
 * Feeds the key, the blank and the body into one OpenSSL digest context in turn, so no joined copy
 * of them is built.
 */
#include "core/LogSignature.h"

#include "engine/Base64.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>

namespace Ruvadi::Core
{

std::string LogUploadSignature(std::string_view apiKey, std::string_view body)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned int length = 0;
    // The chain stops at the first failing step, so a null context never reaches the digest calls.
    const bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(context, apiKey.data(), apiKey.size()) == 1 &&
                    EVP_DigestUpdate(context, " ", 1) == 1 &&
                    EVP_DigestUpdate(context, body.data(), body.size()) == 1 &&
                    EVP_DigestFinal_ex(context, digest.data(), &length) == 1;
    // Runs on failure too; freeing null does nothing.
    EVP_MD_CTX_free(context);
    if (!ok)
        return {};
    return Engine::Base64Encode(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

} // namespace Ruvadi::Core
