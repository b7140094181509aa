#pragma once
// The records of the Google sign-in bridge, exchanged with the Android sign-in service as JSON objects whose
// member names are the field names, and the sign-in outcomes. Plain values; any thread.

#include "platform/native/JsonPayload.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Corvane::Platform::Auth
{

enum class SignInResult : std::int32_t
{
    Success = 0,
    Cancelled = 1,
    SignInRequired = 2,
    Fail = 3,
};

class SignInResults
{
public:
    static constexpr std::array<std::string_view, 4> kNames = {"Success", "Cancelled", "SignInRequired", "Fail"};

    [[nodiscard]] static constexpr std::string_view Name(SignInResult result)
    {
        const auto index = static_cast<std::size_t>(result);
        return index < kNames.size() ? kNames[index] : std::string_view("unknown");
    }
    // The result of that exact name, or none.
    [[nodiscard]] static constexpr std::optional<SignInResult> Parse(std::string_view name)
    {
        for (std::size_t index = 0; index < kNames.size(); ++index)
        {
            if (kNames[index] == name)
            {
                return static_cast<SignInResult>(index);
            }
        }
        return std::nullopt;
    }
};

// Request "configureSignIn".
struct ConfigureSignInRequest
{
    std::string ClientId;
    std::string WebClientId;
    static constexpr auto Fields =
        std::tuple{NativeUtil::JsonField{"ClientId", &ConfigureSignInRequest::ClientId},
                   NativeUtil::JsonField{"WebClientId", &ConfigureSignInRequest::WebClientId}};
};

// The answer of "signIn" and "silentSignIn".
struct SignInNativeResponse
{
    std::string Result;
    std::string Email;
    std::string IdToken;
    static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"Result", &SignInNativeResponse::Result},
                                              NativeUtil::JsonField{"Email", &SignInNativeResponse::Email},
                                              NativeUtil::JsonField{"IdToken", &SignInNativeResponse::IdToken}};
};

// A sign-in answer as the provider takes it.
struct SignInResponse
{
    SignInResult Result = SignInResult::Fail;
    std::string Email;
    std::string IdToken;
};

} // namespace Corvane::Platform::Auth
