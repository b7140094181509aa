#pragma once
// The shared login token record that the maker's apps on one device exchange: the account's e-mail address, the
// token bytes in standard Base64, the login provider and the app that made it, its end of validity and its making
// time (milliseconds since the Unix epoch; 64-bit, beyond 2^53 as well). Stored and exchanged as one JSON object
// with these members in this order. Holds a bearer token and an e-mail address: never logged. Plain value.

#include "platform/native/JsonPayload.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Corvane::Platform::SharedLogin
{

struct SharedLoginToken
{
    std::string AccountName;
    std::string RawLoginTokenBase64;
    std::string AuthProviderId;
    std::string CreatedByAppKey;
    std::int64_t ExpirationTimeMs = 0;
    std::int64_t CreationTimeMs = 0;

    bool operator==(const SharedLoginToken&) const = default;

    static constexpr auto Fields = std::tuple{
        NativeUtil::JsonField{"AccountName", &SharedLoginToken::AccountName},
        NativeUtil::JsonField{"RawLoginTokenBase64", &SharedLoginToken::RawLoginTokenBase64},
        NativeUtil::JsonField{"AuthProviderId", &SharedLoginToken::AuthProviderId},
        NativeUtil::JsonField{"CreatedByAppKey", &SharedLoginToken::CreatedByAppKey},
        NativeUtil::JsonField{"ExpirationTimeMs", &SharedLoginToken::ExpirationTimeMs},
        NativeUtil::JsonField{"CreationTimeMs", &SharedLoginToken::CreationTimeMs},
    };
};

} // namespace Corvane::Platform::SharedLogin
