#pragma once
// Where the guest secret is kept between logins, as the standard Base64 text of its bytes: the device's secure
// store (the game's choice), the engine's player preferences (encrypted) or memory only. Every operation of the two
// local stores completes its future before returning. Main thread only.
//
//     cache.TryGetToken().OnSucceeded([](const std::optional<std::string>& token) { ... }).Dispose();

#include "platform/promises/Future.h"

#include <optional>
#include <string>

namespace Corvane::Platform::ClientSecrets
{
class ClientSecretsManager;
}

namespace Corvane::Platform::Auth
{

class IGuestTokenCache
{
public:
    virtual ~IGuestTokenCache() = default;
    // True when a token was there and is now removed, false when there was none.
    virtual Promises::Future<bool> DeleteToken() = 0;
    // The token, or no value (or an empty text) when there is none.
    virtual Promises::Future<std::optional<std::string>> TryGetToken() = 0;
    // Replaces any earlier token.
    virtual Promises::Future<> SetToken(const std::string& value) = 0;
};

class GuestTokenCacheKeyStoreKeyChain final : public IGuestTokenCache
{
public:
    static constexpr const char* ClientSecretName = "cvx-auth-guest-token";

    // The store outlives the cache.
    explicit GuestTokenCacheKeyStoreKeyChain(ClientSecrets::ClientSecretsManager& secrets);

    Promises::Future<bool> DeleteToken() override;
    Promises::Future<std::optional<std::string>> TryGetToken() override;
    Promises::Future<> SetToken(const std::string& value) override;

private:
    ClientSecrets::ClientSecretsManager& m_secrets;
};

// The player preferences of the runtime in the service locator; the value is the encrypted text of the token. The
// store is not saved here (its owner saves it).
class GuestTokenCachePlayerPrefs final : public IGuestTokenCache
{
public:
    static constexpr const char* PlayerPrefsKey = "e929d2c0-0a6a-4a50-8747-10e14e41a1c1";

    Promises::Future<bool> DeleteToken() override;
    // No value when the key is absent, empty or its text does not decrypt.
    Promises::Future<std::optional<std::string>> TryGetToken() override;
    Promises::Future<> SetToken(const std::string& value) override;
};

// Lost at exit.
class GuestTokenCacheRuntimeOnly final : public IGuestTokenCache
{
public:
    Promises::Future<bool> DeleteToken() override;
    Promises::Future<std::optional<std::string>> TryGetToken() override;
    Promises::Future<> SetToken(const std::string& value) override;

private:
    std::optional<std::string> _cache;
};

} // namespace Corvane::Platform::Auth
