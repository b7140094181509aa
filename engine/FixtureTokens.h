#pragma once
// The token formats of the fake identity services, shared by the fakes that issue tokens (the Google sign-in and
// Facebook fakes, the fake web side) and the fake account store that reads them back: unsigned JWTs ("alg" "none")
// whose payload is a JSON object of claims, and the Facebook fake's access tokens "fake-fb-token-{n}-exp-{seconds}".
// Test and fake code only; no real service issues or accepts these. Any thread.
//
//     const std::string token = FixtureTokens::MakeUnsignedJwt(R"({"email":"a@example.com","exp":1700000000})");
//     const auto claims = FixtureTokens::JwtPayload(token);            // the JSON text, or none

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class FixtureTokens
{
public:
    // An unsigned JWT of the payload (JSON text): base64url header "." base64url payload ".".
    [[nodiscard]] static std::string MakeUnsignedJwt(std::string_view payloadJson);
    // The payload text of an unsigned JWT of this form; none when the token has another shape, a signature, a
    // header other than "alg" "none", or a part that is not base64url without padding (engine/Base64.h).
    [[nodiscard]] static std::optional<std::string> JwtPayload(std::string_view token);

    // The Google fakes' one account.
    static constexpr std::string_view kGoogleFixtureEmail = "player.one@example.com";
    // A Google id token of the fakes: an unsigned JWT with "iss", "email", "email_verified" and "exp".
    [[nodiscard]] static std::string MakeGoogleIdToken(std::string_view email, std::int64_t expUnixSeconds);

    [[nodiscard]] static std::string MakeFacebookAccessToken(std::int64_t serial, std::int64_t expUnixSeconds);
    // The expiry (unix seconds) of a Facebook fake token; none when the text is not one.
    [[nodiscard]] static std::optional<std::int64_t> FacebookAccessTokenExpiry(std::string_view token);
};

} // namespace Ruvadi::Engine
