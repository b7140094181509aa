// Google id tokens as the sign-in service hands them over: any text. Reading its expiry gives a date-time within
// the date-time range (the minimum date for text that is no token), never a crash, an overflow or a read past the
// end of the input.

#include "login/providers/GoogleIdTokenUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using Corvane::Platform::Auth::GoogleIdTokenUtil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto expiration = GoogleIdTokenUtil::GetExpirationTime(text);
    if (expiration < GoogleIdTokenUtil::MinDateTime || expiration > GoogleIdTokenUtil::MaxDateTime)
    {
        std::abort();
    }
    const std::int64_t expiresMillis = expiration.time_since_epoch().count() * 1000;
    if (GoogleIdTokenUtil::IsTokenValid(text, expiresMillis))
    {
        std::abort(); // a token is never valid at its own expiry
    }
    return 0;
}
