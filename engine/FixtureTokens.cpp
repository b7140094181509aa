#include "engine/FixtureTokens.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kUnsignedHeader = R"({"alg":"none","typ":"JWT"})";
constexpr std::string_view kFacebookPrefix = "fake-fb-token-";
constexpr std::string_view kFacebookExpiry = "-exp-";

int SextetOf(char c)
{
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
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

std::string FixtureTokens::Base64UrlEncode(std::string_view bytes)
{
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes)
    {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6)
        {
            count -= 6;
            encoded += kAlphabet[(bits >> count) & 0x3F];
        }
    }
    if (count > 0)
        encoded += kAlphabet[(bits << (6 - count)) & 0x3F];
    return encoded;
}

std::optional<std::string> FixtureTokens::Base64UrlDecode(std::string_view text)
{
    // One leftover character carries fewer than 8 bits: no encoding ends that way.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string decoded;
    decoded.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text)
    {
        const int sextet = SextetOf(c);
        if (sextet < 0)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        count += 6;
        if (count >= 8)
        {
            count -= 8;
            decoded += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return decoded;
}

std::string FixtureTokens::MakeUnsignedJwt(std::string_view payloadJson)
{
    return Base64UrlEncode(kUnsignedHeader) + "." + Base64UrlEncode(payloadJson) + ".";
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
    if (Base64UrlDecode(token.substr(0, firstDot)) != std::string(kUnsignedHeader))
        return std::nullopt;
    return Base64UrlDecode(token.substr(firstDot + 1, secondDot - firstDot - 1));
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
