#pragma once
// The calls of the Facebook SDK that the Facebook login makes, under the SDK's own names. The SDK holds the
// signed-in state and the current access token. Its callbacks run on the main thread, after the call returns or
// inside it. Installed in the service locator (the fake, FakeFacebookSdk, where no SDK exists); main thread only.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{

struct FacebookAccessToken
{
    std::string TokenString;
    // UTC.
    std::chrono::sys_seconds ExpirationTime{};
};

// The answer of a login or a token refresh: cancelled by the player, or an error text (empty when none).
struct FacebookResult
{
    bool Cancelled = false;
    std::string Error;
};

class IFacebookMobile
{
public:
    virtual ~IFacebookMobile() = default;
    virtual void RefreshCurrentAccessToken(std::function<void(const FacebookResult& result)> callback) = 0;
};

class IFacebookSdk
{
public:
    virtual ~IFacebookSdk() = default;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const FacebookResult& result)> callback) = 0;
    virtual void LogOut() = 0;
    [[nodiscard]] virtual IFacebookMobile& Mobile() = 0;
    // None when no one is signed in.
    [[nodiscard]] virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
};

} // namespace Corvane::Platform::Auth
