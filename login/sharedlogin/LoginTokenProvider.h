#pragma once
// Writes and reads shared login token records through the Android token store: this app's own published token,
// the tokens other apps published (by provider id) and the private copy of an accepted one. A text that is empty or
// does not read as a record (not JSON, members of the wrong type) reads as no token; the text itself is never
// logged, only its length. Main thread only.

#include "login/sharedlogin/SharedLoginToken.h"
#include "platform/promises/Future.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::SharedLogin
{

class INativeRequestService;

class LoginTokenProvider
{
public:
    using TokenFuture = Promises::Future<std::optional<SharedLoginToken>>;

    // The service outlives the provider.
    void Initialize(INativeRequestService& nativeRequestService) { m_nativeRequestService = &nativeRequestService; }

    void SetSharedLoginToken(const SharedLoginToken& sharedLoginToken);
    void DeleteSharedLoginToken();
    [[nodiscard]] TokenFuture GetSharedLoginToken(const std::string& providerId);
    void SaveExternalLoginToken(const SharedLoginToken& sharedLoginToken);
    [[nodiscard]] TokenFuture GetExternalLoginTokenCopy();
    void DeleteExternalLoginTokenCopy();

    [[nodiscard]] static std::optional<SharedLoginToken> TryParseLoginToken(std::string_view jsonToken);

private:
    INativeRequestService* m_nativeRequestService = nullptr;
};

} // namespace Corvane::Platform::SharedLogin
