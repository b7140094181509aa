#include "engine/FixtureTokens.h"

#include "engine/Base64.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::string_view kUnsignedHeader = R"({"alg":"none","typ":"JWT"})";
constexpr std::string_view kFacebookPrefix = "fake-fb-token-";
constexpr std::string_view kFacebookExpiry = "-exp-";

// The parts of a JWT: base64url without padding (RFC 7515, section 2).
std::string JwtPart(std::string_view bytes)
{
    return Base64Encode(bytes, Base64Alphabet::UrlSafe, Base64Padding::Absent);
}

std::optional<std::string> JwtPartBytes(std::string_view part)
{
    Base64Decoding decoded = Base64Decode(part, Base64Alphabet::UrlSafe, Base64Padding::Absent);
    if (decoded.Error)
        return std::nullopt;
    return std::move(decoded.Bytes);
}

// A decimal integer that fills the whole text (a leading "-" allowed).
std::optional<std::int64_t> WholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string FixtureTokens::MakeUnsignedJwt(std::string_view payloadJson)
{
    return JwtPart(kUnsignedHeader) + "." + JwtPart(payloadJson) + ".";
}

std::optional<std::string> FixtureTokens::JwtPayload(std::string_view token)
{
    const auto firstDot = token.find('.');
    if (firstDot == std::string_view::npos)
        return std::nullopt;
    const auto secondDot = token.find('.', firstDot + 1);
    // The third part, the signature, is empty in an unsigned token.
    if (secondDot == std::string_view::npos || secondDot + 1 != token.size())
        return std::nullopt;
    if (JwtPartBytes(token.substr(0, firstDot)) != std::string(kUnsignedHeader))
        return std::nullopt;
    return JwtPartBytes(token.substr(firstDot + 1, secondDot - firstDot - 1));
}

std::string FixtureTokens::MakeGoogleIdToken(std::string_view email, std::int64_t expUnixSeconds)
{
    const nlohmann::ordered_json payload = {
        {"iss", "https://accounts.google.com"}, {"email", email}, {"email_verified", true}, {"exp", expUnixSeconds}};
    return MakeUnsignedJwt(payload.dump());
}

std::string FixtureTokens::MakeFacebookAccessToken(std::int64_t serial, std::int64_t expUnixSeconds)
{
    return std::string(kFacebookPrefix) + std::to_string(serial) + std::string(kFacebookExpiry) +
           std::to_string(expUnixSeconds);
}

std::optional<std::int64_t> FixtureTokens::FacebookAccessTokenExpiry(std::string_view token)
{
    if (!token.starts_with(kFacebookPrefix))
        return std::nullopt;
    token.remove_prefix(kFacebookPrefix.size());
    const auto split = token.find(kFacebookExpiry);
    if (split == std::string_view::npos || !WholeNumber(token.substr(0, split)))
        return std::nullopt;
    return WholeNumber(token.substr(split + kFacebookExpiry.size()));
}

} // namespace Ruvadi::Engine
