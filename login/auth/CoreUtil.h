#pragma once
// Text helpers of the login libraries: joining, Base64 and base64url decoding of stored or received text, and a
// URL query builder. Decoding never trusts its input: a malformed text gives an error, never a partial value or a
// read past its end. Any thread.
//
//     auto payload = CoreUtil::Base64UrlDecode(jwtPart);
//     if (!payload) AuthLog::Warn("token part rejected: {0}", payload.Error().Message);

#include "core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

class CoreUtil
{
public:
    // The texts with the separator between each two; an absent element adds nothing but its separator stays
    // ("a", absent, "b" with "," give "a,,b").
    [[nodiscard]] static std::string Join(std::string_view separator,
                                          const std::vector<std::optional<std::string>>& collection);

    // Standard Base64 (RFC 4648 section 4, "=" padding required, no white space), by the client's one Base64
    // (engine/Base64.h). A length that is not a multiple of 4 and a character outside the alphabet (or misplaced
    // padding) fail with a message each.
    [[nodiscard]] static Ruvadi::Core::Result<std::vector<std::uint8_t>> Base64Decode(std::string_view input);
    [[nodiscard]] static std::string Base64Encode(const std::vector<std::uint8_t>& bytes);

    // base64url without padding: a length of 1 modulo 4 fails with "Illegal base64url string.", else the padding
    // is restored and the text decoded as standard Base64 that may also use "-" and "_" for "+" and "/".
    [[nodiscard]] static Ruvadi::Core::Result<std::vector<std::uint8_t>> Base64UrlDecode(std::string_view input);

    // "base?k1=v1&k2=v2"; keys and values go in unchanged (nothing is escaped).
    class UrlParamsBuilder
    {
    public:
        explicit UrlParamsBuilder(std::string baseUrl);
        UrlParamsBuilder& AddParameter(std::string_view key, std::string_view value);
        [[nodiscard]] const std::string& ToString() const { return m_text; }

    private:
        std::string m_text;
        bool m_hasParameter = false;
    };
};

} // namespace Corvane::Platform::Auth
