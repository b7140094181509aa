#pragma once
// The request and response records of the shared login's Android token store, as bridge JSON payloads whose member
// names are the field names. Plain values; any thread.

#include "platform/native/JsonPayload.h"

#include <string>
#include <tuple>

namespace Corvane::Platform::SharedLogin
{

using NativeUtil::JsonField;

struct GetLoginTokenRequest
{
    std::string ProviderId;
    static constexpr auto Fields = std::tuple{JsonField{"ProviderId", &GetLoginTokenRequest::ProviderId}};
};

struct GetLoginTokenResponse
{
    std::string LoginToken;
    static constexpr auto Fields = std::tuple{JsonField{"LoginToken", &GetLoginTokenResponse::LoginToken}};
};

struct SetLoginTokenRequest
{
    std::string LoginToken;
    static constexpr auto Fields = std::tuple{JsonField{"LoginToken", &SetLoginTokenRequest::LoginToken}};
};

struct SaveExternalLoginTokenCopyRequest
{
    std::string ExternalLoginToken;
    static constexpr auto Fields =
        std::tuple{JsonField{"ExternalLoginToken", &SaveExternalLoginTokenCopyRequest::ExternalLoginToken}};
};

struct GetExternalLoginTokenCopyRequest
{
    static constexpr auto Fields = std::tuple{};
};

struct GetExternalLoginTokenCopyResponse
{
    std::string ExternalLoginToken;
    static constexpr auto Fields =
        std::tuple{JsonField{"ExternalLoginToken", &GetExternalLoginTokenCopyResponse::ExternalLoginToken}};
};

struct GetDeviceIdRequest
{
    static constexpr auto Fields = std::tuple{};
};

struct GetDeviceIdResponse
{
    std::string DeviceId;
    static constexpr auto Fields = std::tuple{JsonField{"DeviceId", &GetDeviceIdResponse::DeviceId}};
};

} // namespace Corvane::Platform::SharedLogin
