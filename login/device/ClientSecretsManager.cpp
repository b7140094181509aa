/*
 * Turns each secret operation into one bridge request and one promise. Send does the shared work:
 * it obtains the proxy, sends the typed request and passes the response to the decide callback
 * supplied by the public method, which chooses between success and failure. An unusable proxy or a
 * bridge failure fails the promise without running that callback. The errors built for a single
 * operation name the key, not the value.
 */
#include "login/device/ClientSecretsManager.h"

#include "engine/AndroidBridge.h"
#include "platform/debugging/AssertException.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/promises/Promise.h"

#include <exception>
#include <memory>
#include <utility>

namespace Corvane::Platform::ClientSecrets
{
namespace
{

using Debugging::AssertException;
using Promises::ExceptionPtr;

ExceptionPtr Failure(std::string message)
{
    return std::make_shared<AssertException>(std::move(message));
}

} // namespace

// The braces fill Names by position, and all four entries are C strings, so swapped entries would
// still compile.
ClientSecretsManager::ClientSecretsManager(NativeUtil::NativeProxyManager& proxies,
                                           Ruvadi::Engine::AndroidBridge& bridge)
    : m_start(proxies, bridge,
              {ProxyId, AndroidClassName, "secure store", "Starting Android interface with application context..."})
{
}

// Defining this template outside the header works because its instantiations are all in this
// source file.
template <typename TOut, typename TResponse, typename TRequest, typename Decide>
Promises::Future<TOut> ClientSecretsManager::Send(const char* requestName, const TRequest& request, Decide decide)
{
    Promises::Future<TOut> future;
    auto promise = Promises::Promise<TOut>::Create(future);
    NativeUtil::NativeProxy* proxy = m_start.Proxy();
    if (proxy == nullptr)
    {
        // The future has already failed when the caller receives it, and no request is sent.
        promise.CompleteFailed(Failure("The secure store is unusable: " + m_start.Error()));
        return future;
    }
    // The callbacks hold their own copies of the promise and of decide, not this, and are mutable
    // because completing changes the captured promise.
    proxy->SendTwoWayNativeRequest<TRequest, TResponse>(requestName, request)
        .OnSucceeded([promise, decide](const std::optional<TResponse>& response) mutable
                     { decide(promise, response.value_or(TResponse{})); })
        .OnFailed([promise](const ExceptionPtr& exception) mutable { promise.CompleteFailed(exception); })
        .Dispose();
    return future;
}

Promises::Future<std::string> ClientSecretsManager::GetSecret(const std::string& key)
{
    return Send<std::string, GetSecretResponse>(
        "getSecret", GetSecretRequest{key},
        [key](Promises::Promise<std::string>& promise, const GetSecretResponse& response)
        {
            if (response.Succeeded)
            {
                promise.CompleteSucceeded(response.Value);
            }
            else
            {
                promise.CompleteFailed(Failure("Expected to find secret with key '" + key + "' but none was found"));
            }
        });
}

Promises::Future<std::optional<std::string>> ClientSecretsManager::TryGetSecret(const std::string& key)
{
    return Send<std::optional<std::string>, GetSecretResponse>(
        "tryGetSecret", GetSecretRequest{key},
        [](Promises::Promise<std::optional<std::string>>& promise, const GetSecretResponse& response)
        { promise.CompleteSucceeded(response.Succeeded ? std::optional<std::string>(response.Value) : std::nullopt); });
}

Promises::Future<> ClientSecretsManager::SetSecret(const std::string& key, const std::string& value)
{
    return Send<void, CommonSuccessResponse>(
        "setSecret", SetSecretRequest{key, value},
        [key](Promises::Promise<>& promise, const CommonSuccessResponse& response)
        {
            if (response.Succeeded)
            {
                promise.CompleteSucceeded();
            }
            else
            {
                promise.CompleteFailed(
                    Failure("Failure occurred when adding secret with key '" + key + "'.  See log for more details"));
            }
        });
}

Promises::Future<bool> ClientSecretsManager::DeleteSecret(const std::string& key)
{
    return Send<bool, DeleteSecretResponse>(
        "deleteSecret", DeleteSecretRequest{key},
        [key](Promises::Promise<bool>& promise, const DeleteSecretResponse& response)
        {
            // Two flags, three results: Succeeded with WasDeleted false completes with false, so a
            // missing key is not an error, and only Succeeded false fails the future.
            if (response.Succeeded)
            {
                promise.CompleteSucceeded(response.WasDeleted);
            }
            else
            {
                promise.CompleteFailed(
                    Failure("Failure occurred when deleting secret with key '" + key + "'.  See log for more details"));
            }
        });
}

} // namespace Corvane::Platform::ClientSecrets
