#include "login/device/ClientSecretsManager.h"

#include "engine/AndroidBridge.h"
#include "login/device/CsmLog.h"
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

ClientSecretsManager::ClientSecretsManager(NativeUtil::NativeProxyManager& proxies,
                                           Ruvadi::Engine::AndroidBridge& bridge)
    : m_proxies(proxies), m_bridge(bridge)
{
}

NativeUtil::NativeProxy* ClientSecretsManager::Proxy()
{
    if (m_state == StartState::NotStarted)
    {
        // One attempt per run: a store whose Android side did not start is not tried again.
        m_state = StartState::Failed;
        try
        {
            CsmLog::Verbose("Initializing native proxy...");
            m_proxy = &m_proxies.InitializeProxy(ProxyId);
            const auto activity = m_bridge.CurrentActivity();
            CsmLog::Verbose("Starting Android interface with application context...");
            const auto api = m_bridge.NewObject(AndroidClassName);
            if (!api)
            {
                m_startError = std::string("the Android class ") + AndroidClassName + " is not available";
            }
            else if (!api->Call("start", {activity}))
            {
                m_startError = std::string("the Android class ") + AndroidClassName + " refused to start";
            }
            else
            {
                m_state = StartState::Started;
            }
        }
        catch (const std::exception& e)
        {
            m_startError = std::string("starting the secure store failed: ") + e.what();
        }
        catch (...)
        {
            m_startError = "starting the secure store failed: unknown exception";
        }
        if (m_state == StartState::Failed)
        {
            CsmLog::Error("The secure store is unusable for this run: {0}", m_startError);
        }
    }
    return m_state == StartState::Started ? m_proxy : nullptr;
}

template <typename TOut, typename TResponse, typename TRequest, typename Decide>
Promises::Future<TOut> ClientSecretsManager::Send(const char* requestName, const TRequest& request, Decide decide)
{
    Promises::Future<TOut> future;
    auto promise = Promises::Promise<TOut>::Create(future);
    NativeUtil::NativeProxy* proxy = Proxy();
    if (proxy == nullptr)
    {
        promise.CompleteFailed(Failure("The secure store is unusable: " + m_startError));
        return future;
    }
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
