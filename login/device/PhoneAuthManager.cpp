#include "login/device/PhoneAuthManager.h"

#include "platform/native/NativeProxyManager.h"
#include "platform/promises/Promise.h"

#include <charconv>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::PhoneAuth
{
namespace
{

using Promises::ExceptionPtr;

ExceptionPtr Failure(std::string message)
{
    return Promises::MakeException<std::runtime_error>(std::move(message));
}

} // namespace

std::string ToString(AuthStatus status)
{
    switch (status)
    {
    case AuthStatus::Success:
        return "Success";
    case AuthStatus::UserCancelled:
        return "UserCancelled";
    case AuthStatus::Fail:
        return "Fail";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

PhoneAuthManager::PhoneAuthManager(NativeUtil::NativeProxyManager& proxies, Ruvadi::Engine::AndroidBridge& bridge)
    : _proxy(
          proxies, bridge,
          {ProxyId, AndroidClassName, "device-lock check", "Starting Android interface with application activity..."})
{
}

std::optional<AuthStatus> PhoneAuthManager::ParseStatus(std::string_view text)
{
    for (const auto status : {AuthStatus::Success, AuthStatus::UserCancelled, AuthStatus::Fail})
        if (text == ToString(status))
            return status;
    std::int32_t number = 0;
    const auto* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc{} || rest != end)
        return std::nullopt;
    return static_cast<AuthStatus>(number);
}

Promises::Future<bool> PhoneAuthManager::CheckHasPhoneAuth()
{
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    auto* proxy = _proxy.Proxy();
    if (proxy == nullptr)
    {
        promise.CompleteFailed(Failure("The device-lock check is unusable: " + _proxy.Error()));
        return future;
    }
    proxy->SendTwoWayNativeRequest<CheckHasPhoneAuthResponse>("checkHasPhoneAuth")
        .OnSucceeded([promise](const std::optional<CheckHasPhoneAuthResponse>& response) mutable
                     { promise.CompleteSucceeded(response.value_or(CheckHasPhoneAuthResponse{}).HasAuth); })
        .OnFailed([promise](const ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<AuthStatus> PhoneAuthManager::StartPhoneAuth(const std::string& promptTitle)
{
    Promises::Future<AuthStatus> future;
    auto promise = Promises::Promise<AuthStatus>::Create(future);
    auto* proxy = _proxy.Proxy();
    if (proxy == nullptr)
    {
        promise.CompleteFailed(Failure("The device-lock check is unusable: " + _proxy.Error()));
        return future;
    }
    proxy->SendTwoWayNativeRequest<PhoneAuthRequest, PhoneAuthResponse>("startPhoneAuth", PhoneAuthRequest{promptTitle})
        .OnSucceeded(
            [promise](const std::optional<PhoneAuthResponse>& response) mutable
            {
                const std::string text = response ? response->Status : std::string();
                if (const auto status = ParseStatus(text))
                    promise.CompleteSucceeded(*status);
                else
                    promise.CompleteFailed(Failure("Failed to parse status returned " + text));
            })
        .OnFailed([promise](const ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::PhoneAuth
