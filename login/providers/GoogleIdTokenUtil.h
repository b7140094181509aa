#pragma once
// When a Google id token (a JSON Web Token) runs out, read from its "exp" claim without checking its signature:
// the client only decides when to renew the token; the server verifies it. A token counts as expired 5 minutes
// before its real expiry, so it is renewed in time. Text that is no token, a payload that is not base64url JSON and
// a missing or non-integer "exp" give the minimum date-time (expired); an "exp" beyond the date-time range
// saturates at its ends. Any thread.
//
//     if (!GoogleIdTokenUtil::IsTokenValid(token, nowUnixMillis)) RenewToken();

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Corvane::Platform::Auth
{

class GoogleIdTokenUtil
{
public:
    // Whole seconds in UTC.
    using DateTime = std::chrono::sys_seconds;

    static constexpr DateTime EPOCH_TIME{};
    static constexpr std::chrono::seconds REFRESH_TIME_SLOP = std::chrono::minutes(5);
    // The range of a date-time: 0001-01-01T00:00:00 to 9999-12-31T23:59:59.
    static constexpr DateTime MinDateTime =
        std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1} + std::chrono::seconds(0);
    static constexpr DateTime MaxDateTime =
        std::chrono::sys_days{std::chrono::year{9999} / std::chrono::December / 31} + std::chrono::seconds(86399);
    // Id tokens are about a kilobyte; a longer text is not read.
    static constexpr std::size_t kMaxIdTokenLength = 64 * 1024;

    // False for an empty token; otherwise whether its expiration time is later than now.
    [[nodiscard]] static bool IsTokenValid(std::string_view idToken, std::int64_t nowUnixMillis);
    // The same against the wall clock of the runtime in the service locator.
    [[nodiscard]] static bool IsTokenValid(std::string_view idToken);
    // "exp" less the 5-minute margin, or MinDateTime when the token cannot be read.
    [[nodiscard]] static DateTime GetExpirationTime(std::string_view idToken);
    // Seconds since the epoch as a date-time, held within MinDateTime and MaxDateTime.
    [[nodiscard]] static DateTime FromUnixSeconds(std::int64_t unixSeconds);
};

} // namespace Corvane::Platform::Auth
