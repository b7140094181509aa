/*
 * Supplies one key and IV per secret name, read from the secure store or made at random and stored
 * there. GetKey queues its callers and lets the first of them start the look-up; that leads,
 * directly or through CreateKey, to Finish, which answers the whole queue at once. Failures of the
 * store or the random source are logged and become an empty answer. WhenTextKeyKnown wraps this
 * for callers that may be destroyed while they wait.
 */
#include "login/providers/InstallationTextKey.h"

#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"
#include "login/device/ClientSecretsManager.h"

#include <openssl/rand.h>

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

// RAND_bytes returns 1 on success and 0 or -1 on failure, so the result is compared with 1; a
// plain truth test would take -1 for success.
bool SystemRandom(std::span<std::uint8_t> out)
{
    return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

} // namespace

void WhenTextKeyKnown(ITextKeySource* keys, std::weak_ptr<const void> owner,
                      std::function<void(std::optional<TextKey>)> then, std::function<void()> onGone)
{
    // Without a source the continuation runs inside this call, and the owner is not checked.
    if (keys == nullptr)
    {
        then(std::nullopt);
        return;
    }
    // Holds the owner weakly, so waiting for the key does not prolong the owner's life. Both
    // handlers below share this logic, a failed look-up being treated as no key.
    const auto decide = [owner = std::move(owner), then = std::move(then),
                         onGone = std::move(onGone)](const std::optional<TextKey>& key)
    {
        // Tested when the key arrives, not when it was asked for. A default-constructed weak_ptr
        // also counts as expired and leads to onGone.
        if (owner.expired())
        {
            onGone();
            return;
        }
        then(key);
    };
    keys->GetKey()
        .OnSucceeded(decide)
        .OnFailed([decide](const Promises::ExceptionPtr&) { decide(std::nullopt); })
        .Dispose();
}

InstallationTextKey::InstallationTextKey(ClientSecrets::ClientSecretsManager& secrets, std::string secretName,
                                         RandomSource random)
    : m_secrets(secrets), m_secretName(std::move(secretName)), m_random(random ? std::move(random) : SystemRandom)
{
}

// Key first, then IV, with no separator: 32 + 16 = 48 bytes, which make 64 Base64 characters.
// Decode splits at the same offset, so the order must change in both or stored keys become
// unreadable.
std::string InstallationTextKey::Encode(const TextKey& key)
{
    std::vector<std::uint8_t> bytes = key.Key;
    bytes.insert(bytes.end(), key.Vector.begin(), key.Vector.end());
    return CoreUtil::Base64Encode(bytes);
}

std::optional<TextKey> InstallationTextKey::Decode(std::string_view text)
{
    auto bytes = CoreUtil::Base64Decode(text);
    // The exact length is required before the split below; with fewer than 32 bytes the iterators
    // would run past the end.
    if (!bytes || bytes->size() != kKeyBytes + kVectorBytes)
    {
        return std::nullopt;
    }
    TextKey key;
    key.Key.assign(bytes->begin(), bytes->begin() + kKeyBytes);
    key.Vector.assign(bytes->begin() + kKeyBytes, bytes->end());
    return key;
}

Promises::Future<std::optional<TextKey>> InstallationTextKey::GetKey()
{
    Promises::Future<std::optional<TextKey>> future;
    auto promise = Promises::Promise<std::optional<TextKey>>::Create(future);
    if (m_key)
    {
        promise.CompleteSucceeded(m_key);
        return future;
    }
    // Queued before the look-up starts, so that Finish finds this promise even if the store
    // answers inside the call.
    m_waiting.push_back(std::move(promise));
    // More than one entry means a look-up is already under way: the first caller brings the size
    // to 1 and goes on, a second brings it to 2 and just waits for Finish.
    if (m_waiting.size() > 1)
    {
        return future;
    }
    m_secrets.TryGetSecret(m_secretName)
        .OnSucceeded(
            [self = shared_from_this()](const std::optional<std::string>& stored)
            {
                if (stored && !stored->empty())
                {
                    if (auto key = Decode(*stored))
                    {
                        self->Finish(std::move(key));
                        return;
                    }
                    // Records written with an unreadable key are lost either way; a new key lets new ones be kept.
                    AuthLog::Warn("The stored text key {0} is damaged ({1} characters); a new one is made",
                                  self->m_secretName, stored->size());
                }
                // Reached when the store has no text, an empty one or a damaged one; the new key
                // then takes the place of whatever was there.
                self->CreateKey();
            })
        .OnFailed(
            [self = shared_from_this()](const Promises::ExceptionPtr& error)
            {
                AuthLog::Error("The text key {0} could not be read from the secure store: {1}", self->m_secretName,
                               error->what());
                // No key is made after a read error: the stored one may still be intact, and
                // writing a new one would replace it.
                self->Finish(std::nullopt);
            })
        .Dispose();
    return future;
}

void InstallationTextKey::CreateKey()
{
    TextKey key;
    key.Key.resize(kKeyBytes);
    key.Vector.resize(kVectorBytes);
    // The sizes set above tell the random source how many bytes to fill. If either part cannot be
    // filled, nothing is stored.
    if (!m_random(key.Key) || !m_random(key.Vector))
    {
        AuthLog::Error("No random bytes for the text key {0}", m_secretName);
        Finish(std::nullopt);
        return;
    }
    // The key is handed out after the store has confirmed it, so no caller encrypts with a key
    // that was not kept.
    m_secrets.SetSecret(m_secretName, Encode(key))
        .OnSucceeded(
            [self = shared_from_this(), key]
            {
                AuthLog::Info("Made the text key {0} of this installation", self->m_secretName);
                self->Finish(key);
            })
        .OnFailed(
            [self = shared_from_this()](const Promises::ExceptionPtr& error)
            {
                // A key that is not kept would leave records that no later run can read.
                AuthLog::Error("The text key {0} could not be stored in the secure store: {1}", self->m_secretName,
                               error->what());
                self->Finish(std::nullopt);
            })
        .Dispose();
}

void InstallationTextKey::Finish(std::optional<TextKey> key)
{
    // An empty result is not remembered, so the next GetKey tries the store again; a key, once
    // set, answers later calls directly.
    if (key)
    {
        m_key = key;
    }
    // Emptied first: a caller that asks again inside its continuation starts a new look-up or gets the kept key.
    auto waiting = std::exchange(m_waiting, {});
    // Runs over the local list, so a continuation that calls GetKey and adds to m_waiting cannot
    // invalidate this loop.
    for (auto& promise : waiting)
    {
        promise.CompleteSucceeded(key);
    }
}

} // namespace Corvane::Platform::Auth
