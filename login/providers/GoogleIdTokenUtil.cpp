/*
 * Decides whether an id token is still fresh enough to send. GetExpirationTime cuts the payload
 * out of the token, decodes it, reads its claims and subtracts the renewal margin; IsTokenValid
 * compares the outcome with the current time. Unreadable input becomes the earliest date-time, so
 * callers need no separate error path. The functions keep no state between calls.
 */
#include "login/providers/GoogleIdTokenUtil.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/auth/CoreUtil.h"
#include "login/providers/GoogleSignInLog.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

using DateTime = GoogleIdTokenUtil::DateTime;

// The lower bound is negative, since year 1 lies before 1970: the range runs from -62135596800 to
// 253402300799 seconds.
constexpr std::int64_t kMinSeconds = GoogleIdTokenUtil::MinDateTime.time_since_epoch().count();
constexpr std::int64_t kMaxSeconds = GoogleIdTokenUtil::MaxDateTime.time_since_epoch().count();
constexpr std::int64_t kSlopSeconds = GoogleIdTokenUtil::REFRESH_TIME_SLOP.count();

DateTime Unreadable(std::string_view reason)
{
    GoogleSignInLog::Error(reason);
    return GoogleIdTokenUtil::MinDateTime;
}

// The date part, YYYY-MM-DD.
std::string DatePart(DateTime time)
{
    // Rounds down, not towards zero, so times before 1970 get the right day: -200 seconds is
    // 1969-12-31. Years stay within 1 to 9999, so the text takes 10 characters and fits the
    // buffer.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    char text[16];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace

DateTime GoogleIdTokenUtil::FromUnixSeconds(std::int64_t unixSeconds)
{
    if (unixSeconds <= kMinSeconds)
    {
        return MinDateTime;
    }
    if (unixSeconds >= kMaxSeconds)
    {
        return MaxDateTime;
    }
    return DateTime(std::chrono::seconds(unixSeconds));
}

bool GoogleIdTokenUtil::IsTokenValid(std::string_view idToken, std::int64_t nowUnixMillis)
{
    if (idToken.empty())
    {
        return false;
    }
    // Compared in milliseconds; a date-time in range times 1000 stays far inside 64 bits.
    const std::int64_t expiresMillis = GetExpirationTime(idToken).time_since_epoch().count() * 1000;
    // The margin is already subtracted and the comparison is strict. With an "exp" of 1700000000
    // the token is valid at 1699999699999 ms and expired from 1699999700000 ms on.
    return expiresMillis > nowUnixMillis;
}

bool GoogleIdTokenUtil::IsTokenValid(std::string_view idToken)
{
    return IsTokenValid(idToken, Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Clock().UnixMillis());
}

DateTime GoogleIdTokenUtil::GetExpirationTime(std::string_view idToken)
{
    constexpr std::string_view kWrongLength = "Unable to parse Google JWT for expiration time - wrong length.";
    const std::size_t firstDot = idToken.find('.');
    if (firstDot == std::string_view::npos || idToken.size() > kMaxIdTokenLength)
    {
        return Unreadable(kWrongLength);
    }
    std::string_view payloadText = idToken.substr(firstDot + 1);
    // Without a second dot, find returns npos and the rest of the text is taken as the payload.
    payloadText = payloadText.substr(0, payloadText.find('.'));

    // The claims are read unverified, for client-side gating only: the server checks the token's signature.
    const auto payload = CoreUtil::Base64UrlDecode(payloadText);
    if (!payload)
    {
        return Unreadable(kWrongLength);
    }
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which is
    // tested next.
    const auto claims = nlohmann::json::parse(payload->begin(), payload->end(), nullptr, false);
    if (claims.is_discarded() || !claims.is_object())
    {
        return Unreadable(kWrongLength);
    }
    const auto exp = claims.find("exp");
    if (exp == claims.end())
    {
        return Unreadable("JWT Missing expiration time");
    }
    if (!exp->is_number_integer())
    {
        return Unreadable("Expiration time was not an integer.");
    }

    // "exp" comes from outside: beyond the date-time range it saturates instead of overflowing.
    DateTime expiration = MaxDateTime;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind needs its own range check.
    if (exp->is_number_unsigned())
    {
        const auto seconds = exp->get<std::uint64_t>();
        // Checked before the cast, since a value above the signed 64-bit maximum would turn
        // negative and look long expired. Larger values keep MaxDateTime.
        if (seconds <= static_cast<std::uint64_t>(kMaxSeconds))
        {
            expiration = FromUnixSeconds(static_cast<std::int64_t>(seconds) - kSlopSeconds);
        }
    }
    else
    {
        const auto seconds = exp->get<std::int64_t>();
        // The bound is tested before subtracting, because taking 300 from a value near the signed
        // minimum would overflow.
        expiration = seconds < kMinSeconds + kSlopSeconds ? MinDateTime : FromUnixSeconds(seconds - kSlopSeconds);
    }
    GoogleSignInLog::Verbose("Expiration time of input id token was {0}", DatePart(expiration));
    return expiration;
}

} // namespace Corvane::Platform::Auth
