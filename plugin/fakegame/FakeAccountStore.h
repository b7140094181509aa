#pragma once
// The fake servers' accounts: the guest secrets the fake login front end issued, and the accounts that sessions
// signed into, saved in the data folder. Shared by the fake session's login answers (the client's main thread) and
// the fake web side (its own threads), so every operation is locked. Secrets and developer tokens are kept as
// SHA-256 digests only, so the saved file holds nothing a client could present. Times come from the engine clock
// the app and the tests advance.
//
//     auto accounts = FakeAccountStore::Open(dataFolder / FakeAccountStore::kFileName, clock);
//     const std::string secret = accounts->IssueGuestSecret("device-1");          // web side
//     const auto answer = accounts->Login("guest_login_token", credential, false);  // session

#include "engine/IClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

// How the fake server answers one session credential.
enum class FakeLoginOutcome
{
    Authorized,   // the credential names an account (made now unless creation was prevented)
    UserNotFound, // a valid credential without an account, and account creation prevented
    Refused,      // not a credential this server issued or accepts
};

struct FakeLoginAnswer
{
    FakeLoginOutcome Outcome = FakeLoginOutcome::Refused;
    std::string AccountId; // set when Authorized
    bool Created = false;  // the account was made by this login
    std::string Reason;    // why it was refused; never holds the credential
};

// How the fake server answers the attachment of a provider login to an account.
enum class FakeLinkOutcome
{
    Linked,        // the login now leads to the account
    AlreadyLinked, // the login led to this account already
    Taken,         // the login leads to another account
    Refused,       // not a credential this server issued or accepts (or no such account)
};

// How the fake server answers the detachment of a provider's logins from an account.
enum class FakeUnlinkOutcome
{
    Unlinked,     // the account has no login of the provider any more
    NotLinked,    // the account had no login of the provider (or there is no such account)
    NotRemovable, // the provider's logins are the account's last way in: a guest secret, a developer token or
                  // another provider's login must remain
};

// A provider login of an account: its provider id and the e-mail address it was presented with ("" when it has not
// been presented since the store was opened: the file keeps digests only).
struct FakeProviderLogin
{
    std::string ProviderId;
    std::string Email;
};

// How a session token of the fake web side stands (a kid-safe access token, an Apple session token).
enum class FakeWebTokenState
{
    Valid,   // issued here for the provider, not revoked, not expired by the store's clock
    Expired, // issued here for the provider, not revoked, expired
    Unknown, // never issued here for the provider, or revoked
};

struct FakeWebTokenCheck
{
    FakeWebTokenState State = FakeWebTokenState::Unknown;
    std::string Subject; // the user the token proves; set unless Unknown
};

// The outcome of a rotation, by the status numbers of the rotation response.
struct FakeRotation
{
    std::int32_t Status =
        0; // RotateGuestLoginSecretTokenResponseProto status: 1 SUCCESS, 3 UNAUTHORIZED, 4 INVALID_AUTH_TOKEN
    std::string NewSecret; // set with SUCCESS
};

class FakeAccountStore
{
public:
    // Makes the bytes of a new guest secret (any thread).
    using SecretSource = std::function<std::string()>;

    static constexpr const char* kFileName = "fake.accounts";
    // The developer token that the app presents to the embedded fake backend when none is given.
    static constexpr std::string_view kFixtureDeveloperToken = "local-developer-token";
    // The e-mail address of the Facebook fakes' one user.
    static constexpr std::string_view kFacebookFixtureEmail = "player.two@example.com";
    // The shared login token that another of the maker's apps ("fixture-other-app") made on this device for the
    // fixture account, which has a player here; it stands until kSharedLoginFixtureExpiryMillis.
    static constexpr std::string_view kSharedLoginFixtureToken = "fixture-token-of-another-app";
    static constexpr std::string_view kSharedLoginFixtureAccount = "fake-account-shared-login-fixture";
    static constexpr std::string_view kSharedLoginFixtureEmail = "shared.player@example.com";
    static constexpr std::int64_t kSharedLoginFixtureExpiryMillis = 4'102'444'800'000; // 2100-01-01 UTC

    // Loads the store saved in file; a missing file is an empty store. A damaged file is logged as an error, moved
    // aside and replaced by an empty store; a file that cannot be read or moved aside is left alone and the store
    // keeps its accounts in memory only. An empty path: memory only. apiKey is the guest-login API key the fake
    // front end and session accept (the build's by default); secrets: random bytes of the system's generator by
    // default. The clock must outlive the store. The name of a moved-aside copy carries the real time, from
    // wallClock (the system clock when none is given), not the store's clock: that one is the app's fixed-step
    // clock, which starts at the same instant every run, so every copy would get the same name.
    [[nodiscard]] static std::shared_ptr<FakeAccountStore> Open(const std::filesystem::path& file,
                                                                const Engine::IClock& clock);
    [[nodiscard]] static std::shared_ptr<FakeAccountStore> Open(const std::filesystem::path& file,
                                                                const Engine::IClock& clock, std::string apiKey,
                                                                SecretSource secrets,
                                                                const Engine::IClock* wallClock = nullptr);
    FakeAccountStore(const FakeAccountStore&) = delete;
    FakeAccountStore& operator=(const FakeAccountStore&) = delete;

    [[nodiscard]] bool AcceptsApiKey(std::string_view apiKey) const { return apiKey == m_apiKey; }
    // The store's clock, by which the fakes' tokens expire.
    [[nodiscard]] std::int64_t NowUnixSeconds() const { return m_clock.UnixMillis() / 1000; }
    [[nodiscard]] std::int64_t NowUnixMillis() const { return m_clock.UnixMillis(); }
    // A new guest secret for the device; its account is made at its first session.
    [[nodiscard]] std::string IssueGuestSecret(std::string_view deviceId);
    // Random bytes from the store's secret source (any thread): the fake web side's codes and session tokens.
    [[nodiscard]] std::string NewSecret();
    // Keeps a session token that the fake web side issued for the provider ("super_awesome", "apple") and the user
    // it proves (its subject: the kid-safe user id, the Apple user id) until the expiry (unix seconds, the store's
    // clock). Only the token's digest is kept; expired entries are dropped as new ones come.
    void IssueWebToken(std::string_view providerId, std::string_view subject, std::string_view token,
                       std::int64_t expiresUnixSeconds);
    [[nodiscard]] FakeWebTokenCheck CheckWebToken(std::string_view providerId, std::string_view token) const;
    // The token is refused from now on, also after a reload; false when it was never issued here.
    bool RevokeWebToken(std::string_view token);
    // Keeps a shared login token that the account service made for the account on the device until the expiry
    // (unix milliseconds, the store's clock). Only the token's digest is kept; expired entries are dropped as new
    // ones come. False (nothing kept) for an account the store does not have or an empty token.
    bool IssueSharedLoginToken(std::string_view accountId, std::string_view deviceId, std::string_view token,
                               std::int64_t expiresUnixMillis);
    // Makes the shared-login fixture for the device, when it is not there yet: the fixture account (a player here
    // unless playerHere is false, its e-mail address kSharedLoginFixtureEmail) and kSharedLoginFixtureToken issued
    // for it on the device.
    void InstallSharedLoginFixture(std::string_view deviceId, bool playerHere = true);
    // An account that another of the maker's apps made and that has no player here yet; its id.
    [[nodiscard]] std::string AddAccountOfAnotherApp(std::string_view providerId);
    // The e-mail address the account is known by ("" when none).
    [[nodiscard]] std::string AccountEmail(std::string_view accountId) const;
    // The answer to a session credential of the provider: "guest_login_token" (a serialized GuestLoginAuthToken),
    // "developer" (the developer token message), "google" (a GoogleToken holding an unsigned fixture id token of an
    // e-mail address), "facebook" (an FbTokenProto holding a Facebook fake access token, all of the one fixture
    // user), "super_awesome" (a SuperAwesomeTokenProto holding an access token the fake web side issued) or "apple"
    // (an AppleToken holding a session token the fake web side issued) or "cvx-shared-login-token" (a
    // CorvaneSharedLoginProto holding a shared login token issued here, presented from the device it was made for);
    // an expired or revoked token is refused, and so is every other provider. A shared login token of an account
    // without a player here answers UserNotFound when creation is prevented, and makes the player otherwise. A provider
    // login without an account makes one, unless creation is prevented.
    [[nodiscard]] FakeLoginAnswer Login(std::string_view providerId, std::string_view credential,
                                        bool preventAccountCreation);
    // Attaches the provider login that the credential proves ("google" or "facebook", as Login reads them) to the
    // account, so that a later login with it finds the account.
    [[nodiscard]] FakeLinkOutcome LinkLogin(std::string_view accountId, std::string_view providerId,
                                            std::string_view credential);
    // Detaches every login of the provider from the account, unless the account would be left without a way in.
    [[nodiscard]] FakeUnlinkOutcome UnlinkLogins(std::string_view accountId, std::string_view providerId);
    // Replaces a guest secret issued for the device by a new one.
    [[nodiscard]] FakeRotation RotateGuestSecret(std::string_view secret, std::string_view apiKey,
                                                 std::string_view deviceId);

    // The account's provider logins, in key order; none for a guest or developer account.
    [[nodiscard]] std::vector<FakeProviderLogin> ProviderLogins(std::string_view accountId) const;

    [[nodiscard]] std::size_t AccountCount() const;
    [[nodiscard]] std::size_t GuestSecretCount() const;
    // Why the saved file was not loaded ("" when it was, or there was none).
    [[nodiscard]] std::string LoadError() const;
    // Where a damaged file was moved ("" when none was).
    [[nodiscard]] std::filesystem::path MovedAsideTo() const;
    [[nodiscard]] bool IsMemoryOnly() const;

private:
    struct Guest
    {
        std::string DeviceId;
        std::int64_t IssuedMillis = 0;
        std::string AccountId; // empty until its first session
    };
    struct WebToken
    {
        std::string ProviderId;
        std::string Subject;
        std::int64_t ExpiresSeconds = 0;
        bool Revoked = false;
    };
    struct Account
    {
        std::string ProviderId;
        std::int64_t CreatedMillis = 0;
        std::int64_t LastLoginMillis = 0;
        bool Player = true; // false: an account of another of the maker's apps, without a player here yet
    };
    struct SharedToken
    {
        std::string AccountId;
        std::string DeviceId;
        std::int64_t ExpiresMillis = 0;
    };

    FakeAccountStore(std::filesystem::path file, const Engine::IClock& clock, std::string apiKey, SecretSource secrets);
    void Load(const Engine::IClock& wallClock);  // under no lock: before the store is shared
    [[nodiscard]] std::string Serialize() const; // under m_mutex
    void Save();                                 // under m_mutex
    // Finds or makes the account (accountId empty: none yet); the caller saves. Under m_mutex.
    [[nodiscard]] FakeLoginAnswer SignIn(std::string& accountId, std::string_view providerId,
                                         bool preventAccountCreation);
    [[nodiscard]] FakeLoginAnswer LoginGuest(std::string_view credential, bool preventAccountCreation);
    [[nodiscard]] FakeLoginAnswer LoginDeveloper(std::string_view credential, bool preventAccountCreation);
    [[nodiscard]] FakeLoginAnswer LoginSharedToken(std::string_view credential, bool preventAccountCreation);
    // The key of the provider login that the credential proves ("google:" and the digest of the e-mail address, so
    // the saved file holds no address), or none with the reason in refusal.
    // The address it proves goes to email when given.
    [[nodiscard]] std::optional<std::string> ProviderLoginKey(std::string_view providerId, std::string_view credential,
                                                              std::string& refusal, std::string* email = nullptr) const;

    std::filesystem::path m_file;
    const Engine::IClock& m_clock;
    const std::string m_apiKey;
    SecretSource m_secrets;
    mutable std::mutex m_mutex;
    std::map<std::string, Guest> m_guests;               // by the digest of the secret
    std::map<std::string, std::string> m_developers;     // digest of the token to account id
    std::map<std::string, Account> m_accounts;           // by account id
    std::map<std::string, std::string> m_providerLogins; // provider login key to account id
    std::map<std::string, std::string> m_loginEmails;    // provider login key to e-mail address, in memory only
    std::map<std::string, WebToken> m_webTokens;         // by the digest of the token
    std::map<std::string, SharedToken> m_sharedTokens;   // by the digest of the token
    std::map<std::string, std::string> m_accountEmails;  // account id to e-mail address, in memory only
    std::int64_t m_nextAccount = 1;
    bool m_memoryOnly = false;
    std::string m_loadError;
    std::filesystem::path m_movedAsideTo;
};

} // namespace Ruvadi::Plugin::FakeGame
