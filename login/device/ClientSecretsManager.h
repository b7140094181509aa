#pragma once
// The client of the device's secure key-value store: small secrets (strings under string keys) kept by the
// platform's Android service, one two-way bridge request per operation, each result a future completed on the
// main thread. The bridge proxy and the Android side are started on the first operation; when that start fails,
// the store stays unusable for the run and every operation fails with a clear error. Made once at boot; main
// thread only.
//
//     secrets.TryGetSecret("cvx-auth-guest-token")
//         .OnSucceeded([](const std::optional<std::string>& secret) { ... })
//         .Dispose();

#include "login/device/AndroidServiceStart.h"
#include "login/device/CsmLog.h"
#include "platform/native/JsonPayload.h"
#include "platform/promises/Future.h"

#include <optional>
#include <string>
#include <tuple>

namespace Ruvadi::Engine
{
class AndroidBridge;
}

namespace Corvane::Platform::NativeUtil
{
class NativeProxy;
class NativeProxyManager;
} // namespace Corvane::Platform::NativeUtil

namespace Corvane::Platform::ClientSecrets
{

class ClientSecretsManager
{
public:
    static constexpr const char* ProxyId = "cvx-client-secrets-manager";
    static constexpr const char* AndroidClassName = "com.corvanelabs.platform.clientsecretsmanager.ManagedApi";

    struct GetSecretRequest
    {
        std::string Key;
        static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"Key", &GetSecretRequest::Key}};
    };
    struct SetSecretRequest
    {
        std::string Key;
        std::string Value;
        static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"Key", &SetSecretRequest::Key},
                                                  NativeUtil::JsonField{"Value", &SetSecretRequest::Value}};
    };
    struct DeleteSecretRequest
    {
        std::string Key;
        static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"Key", &DeleteSecretRequest::Key}};
    };
    struct GetSecretResponse
    {
        std::string Value;
        bool Succeeded = false;
        static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"Value", &GetSecretResponse::Value},
                                                  NativeUtil::JsonField{"Succeeded", &GetSecretResponse::Succeeded}};
    };
    struct DeleteSecretResponse
    {
        bool Succeeded = false;
        bool WasDeleted = false;
        static constexpr auto Fields =
            std::tuple{NativeUtil::JsonField{"Succeeded", &DeleteSecretResponse::Succeeded},
                       NativeUtil::JsonField{"WasDeleted", &DeleteSecretResponse::WasDeleted}};
    };
    struct CommonSuccessResponse
    {
        bool Succeeded = false;
        static constexpr auto Fields =
            std::tuple{NativeUtil::JsonField{"Succeeded", &CommonSuccessResponse::Succeeded}};
    };

    // Both outlive the store.
    ClientSecretsManager(NativeUtil::NativeProxyManager& proxies, Ruvadi::Engine::AndroidBridge& bridge);
    ClientSecretsManager(const ClientSecretsManager&) = delete;
    ClientSecretsManager& operator=(const ClientSecretsManager&) = delete;

    // Fails, naming the key, when the service holds no such secret.
    [[nodiscard]] Promises::Future<std::string> GetSecret(const std::string& key);
    // No value when the service holds no such secret (or reports a failure); fails only when the bridge does.
    [[nodiscard]] Promises::Future<std::optional<std::string>> TryGetSecret(const std::string& key);
    [[nodiscard]] Promises::Future<> SetSecret(const std::string& key, const std::string& value);
    // Whether a secret was there to delete.
    [[nodiscard]] Promises::Future<bool> DeleteSecret(const std::string& key);

private:
    template <typename TOut, typename TResponse, typename TRequest, typename Decide>
    Promises::Future<TOut> Send(const char* requestName, const TRequest& request, Decide decide);

    NativeUtil::AndroidServiceStart<CsmLog> m_start;
};

} // namespace Corvane::Platform::ClientSecrets
