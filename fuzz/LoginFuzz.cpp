// Text that the login libraries decode from preferences, the secure store and the wire: base64url parts of tokens,
// Base64 of cached secrets, and encrypted preference values. Each gives a value or an error, never a crash or a read
// past the end of its input.

#include "login/auth/CoreUtil.h"
#include "login/auth/TextEncryption.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using Corvane::Platform::Auth::CoreUtil;
using Corvane::Platform::Auth::TextEncryption;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto urlDecoded = CoreUtil::Base64UrlDecode(text);
    if (urlDecoded && urlDecoded->size() > size)
    {
        std::abort();
    }

    const auto decoded = CoreUtil::Base64Decode(text);
    if (decoded)
    {
        // A text that decodes encodes back to itself but for unused low bits of the last digit.
        if (CoreUtil::Base64Encode(*decoded).size() != text.size())
        {
            std::abort();
        }
    }

    const auto decrypted = TextEncryption::DecryptText(text);
    if (decrypted && TextEncryption::DecryptText(TextEncryption::EncryptText(*decrypted)).ValueOr({}) != *decrypted)
    {
        std::abort();
    }
    return 0;
}
