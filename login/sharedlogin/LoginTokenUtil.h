#pragma once
// Which shared login token this app may sign in with: a record is valid while it has not expired (expiry equal to
// now still counts), the consumer entry is enabled, and it lists the record's app key and login provider (exact
// matches). Of several valid records the newest wins, the earlier provider on a tie, and a making time not above 0
// never. Main thread.

#include "login/sharedlogin/SharedLoginSettingsTypes.h"
#include "login/sharedlogin/SharedLoginToken.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{

class LoginTokenProvider;

class LoginTokenUtil
{
public:
    // nowMs: milliseconds since the Unix epoch (TimeUtil).
    [[nodiscard]] static bool TokenIsValid(const std::optional<SharedLoginToken>& loginToken,
                                           const TokenConsumerSettings* clientSettings, std::int64_t nowMs);
    [[nodiscard]] static bool TokenIsValid(const std::optional<SharedLoginToken>& loginToken,
                                           const TokenConsumerSettings* clientSettings);
    // One query per provider id, one after another in list order; the first failure fails the whole and stops
    // the queries. No consumer entry or no provider id: no token, without a query.
    [[nodiscard]] static Promises::Future<std::optional<SharedLoginToken>>
    GetRecentLoginToken(LoginTokenProvider& loginTokenProvider, const TokenConsumerSettings* clientSettings,
                        const std::vector<std::string>& providerIds);
    [[nodiscard]] static std::optional<SharedLoginToken>
    SelectLoginToken(const std::vector<std::optional<SharedLoginToken>>& loginTokens,
                     const TokenConsumerSettings* clientSettings, std::int64_t nowMs);
};

} // namespace Corvane::Platform::SharedLogin
