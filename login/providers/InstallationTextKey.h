#pragma once
// The key and IV that encrypt the login records holding secrets (the kid-safe credentials, the Apple session
// token) on this installation: random, made on first use and kept in the device's secure store, so one build-wide
// key shared by every installation does not guard a child's password. Logins that ask at once share the look-up
// in flight, so no record is written with a key that is then replaced. Main thread only.
//
//     InstallationTextKey key(secrets, "cvx-auth-super-awesome-text-key");
//     key.GetKey().OnSucceeded([](const std::optional<TextKey>& k) { ... }).Dispose();

#include "platform/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Platform::ClientSecrets
{
class ClientSecretsManager;
}

namespace Corvane::Platform::Auth
{

// An AES-256 key and a CBC IV for TextEncryption.
struct TextKey
{
    std::vector<std::uint8_t> Key;    // 32 bytes
    std::vector<std::uint8_t> Vector; // 16 bytes
};

class ITextKeySource
{
public:
    virtual ~ITextKeySource() = default;
    // The key, or none when it can be neither read nor made (the records are then neither read nor written).
    // Never fails.
    virtual Promises::Future<std::optional<TextKey>> GetKey() = 0;
};

// Made with std::make_shared: a look-up in flight keeps it alive.
// Runs then with the key once it is known (at once with none when there is no key source), unless the owner has
// expired by then, when onGone runs instead: the key may arrive after the one who asked is gone.
void WhenTextKeyKnown(ITextKeySource* keys, std::weak_ptr<const void> owner,
                      std::function<void(std::optional<TextKey>)> then, std::function<void()> onGone);

class InstallationTextKey final : public ITextKeySource, public std::enable_shared_from_this<InstallationTextKey>
{
public:
    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kVectorBytes = 16;
    using RandomSource = std::function<bool(std::span<std::uint8_t> out)>;

    // The store outlives the key. random: the source of new keys (the system's cryptographic generator when
    // empty); false when it could not fill the bytes.
    InstallationTextKey(ClientSecrets::ClientSecretsManager& secrets, std::string secretName, RandomSource random = {});

    Promises::Future<std::optional<TextKey>> GetKey() override;

    // The key and IV as stored (standard Base64 of the 48 bytes) and back; none for text of another form.
    [[nodiscard]] static std::string Encode(const TextKey& key);
    [[nodiscard]] static std::optional<TextKey> Decode(std::string_view text);

private:
    void Finish(std::optional<TextKey> key);
    void CreateKey();

    ClientSecrets::ClientSecretsManager& m_secrets;
    std::string m_secretName;
    RandomSource m_random;
    std::optional<TextKey> m_key; // once read or made, for the rest of the run
    std::vector<Promises::Promise<std::optional<TextKey>>> m_waiting;
};

} // namespace Corvane::Platform::Auth
