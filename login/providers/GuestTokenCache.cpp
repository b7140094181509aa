/*
 * Keeps the guest token in one of three places, with the same get, set and delete operations: the
 * client secrets manager, the player prefs in encrypted form, or a member in memory. The first
 * passes on the manager's futures, while the other two do their work during the call and return
 * futures that are already complete. An absent token is an empty optional, not a failure.
 */
#include "login/providers/GuestTokenCache.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/auth/AuthLog.h"
#include "login/auth/TextEncryption.h"
#include "login/device/ClientSecretsManager.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::Auth
{
namespace
{

// An empty text stands for no token when the prefs are read and when a guest logs in, so it is not
// a value to store.
void CheckToken(const std::string& value)
{
    Debugging::Assert::That(!value.empty(), "Invalid guest token given");
}

Ruvadi::Engine::PlayerPrefs& Prefs()
{
    return Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Prefs();
}

} // namespace

GuestTokenCacheKeyStoreKeyChain::GuestTokenCacheKeyStoreKeyChain(ClientSecrets::ClientSecretsManager& secrets)
    : m_secrets(secrets)
{
}

Promises::Future<bool> GuestTokenCacheKeyStoreKeyChain::DeleteToken()
{
    return m_secrets.DeleteSecret(ClientSecretName);
}

Promises::Future<std::optional<std::string>> GuestTokenCacheKeyStoreKeyChain::TryGetToken()
{
    return m_secrets.TryGetSecret(ClientSecretName);
}

Promises::Future<> GuestTokenCacheKeyStoreKeyChain::SetToken(const std::string& value)
{
    return m_secrets.SetSecret(ClientSecretName, value);
}

Promises::Future<bool> GuestTokenCachePlayerPrefs::DeleteToken()
{
    auto& prefs = Prefs();
    // Checked first so that the answer tells whether something was there: false for a missing key,
    // true after a deletion. The stored text is not decrypted, so an unreadable one can be deleted
    // too.
    if (!prefs.HasKey(PlayerPrefsKey))
    {
        return Promises::PromiseUtil::GetSucceededFuture(false);
    }
    prefs.DeleteKey(PlayerPrefsKey);
    return Promises::PromiseUtil::GetSucceededFuture(true);
}

Promises::Future<std::optional<std::string>> GuestTokenCachePlayerPrefs::TryGetToken()
{
    const auto& prefs = Prefs();
    // A missing key and an empty stored text both end up as the empty string and read as absent.
    const std::string stored = prefs.HasKey(PlayerPrefsKey) ? prefs.GetString(PlayerPrefsKey) : std::string();
    if (stored.empty())
    {
        return Promises::PromiseUtil::GetSucceededFuture(std::optional<std::string>());
    }
    auto token = TextEncryption::DecryptText(stored);
    // A text that does not decrypt is answered as absent rather than as a failure, so the next
    // guest login creates a new token, and saving it overwrites this text.
    if (!token)
    {
        // The reason only: the stored text is the secret's.
        AuthLog::Warn("The stored guest token does not decrypt and reads as absent: {0}", token.Error().Message);
        return Promises::PromiseUtil::GetSucceededFuture(std::optional<std::string>());
    }
    return Promises::PromiseUtil::GetSucceededFuture(std::optional<std::string>(std::move(*token)));
}

Promises::Future<> GuestTokenCachePlayerPrefs::SetToken(const std::string& value)
{
    CheckToken(value);
    Prefs().SetString(PlayerPrefsKey, TextEncryption::EncryptText(value));
    return Promises::PromiseUtil::GetSucceededFuture();
}

Promises::Future<bool> GuestTokenCacheRuntimeOnly::DeleteToken()
{
    if (!_cache)
    {
        return Promises::PromiseUtil::GetSucceededFuture(false);
    }
    _cache.reset();
    return Promises::PromiseUtil::GetSucceededFuture(true);
}

Promises::Future<std::optional<std::string>> GuestTokenCacheRuntimeOnly::TryGetToken()
{
    return Promises::PromiseUtil::GetSucceededFuture(_cache);
}

Promises::Future<> GuestTokenCacheRuntimeOnly::SetToken(const std::string& value)
{
    CheckToken(value);
    // The token lasts only as long as this object, so a new instance starts without one.
    _cache = value;
    return Promises::PromiseUtil::GetSucceededFuture();
}

} // namespace Corvane::Platform::Auth
