#include "plugin/fakegame/FakeAccountStore.h"

#include "core/BuildConstants.h"
#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "engine/FixtureTokens.h"
#include "engine/JsonFields.h"
#include "engine/SystemClock.h"
#include "plugin/fakegame/FakeProviderIds.h"
#include "plugin/fakegame/Sha256Hex.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <optional>
#include <stdexcept>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
// A whole-number member of the store that fits Int: anything else (a fraction, a number too large, a text) makes the
// store unreadable rather than being converted.
template <typename Int> Int WholeNumber(const nlohmann::json& entry, const char* name)
{
    Int value{};
    if (!Engine::JsonFields::ReadInt(entry.at(name), value))
        throw std::runtime_error(std::string("\"") + name + "\" is not a whole number in range");
    return value;
}

using AuthProviderIds = Ruvadi::Plugin::FakeGame::FakeProviderIds;
using Corvane::Platform::Auth::Token::AppleToken;
using Corvane::Platform::Auth::Token::CorvaneSharedLoginProto;
using Corvane::Platform::Auth::Token::FbTokenProto;
using Corvane::Platform::Auth::Token::GoogleToken;
using Corvane::Platform::Auth::Token::SuperAwesomeTokenProto;
using Corvane::Platform::Internal::Protos::GuestLoginAuthToken;

constexpr std::int32_t kFormat = 1;
constexpr std::size_t kSecretBytes = 32;
constexpr std::int32_t kRotationSuccess = 1;
constexpr std::int32_t kRotationUnauthorized = 3;
constexpr std::int32_t kRotationInvalidAuthToken = 4;
// The Facebook fake signs in one user only; its tokens carry no identity of their own.
constexpr std::string_view kFacebookFixtureUser = "fixture-facebook-user";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.accounts", Core::LogLevel::Info);
    return s_log;
}

// How the store keeps what a client presents.
std::string Digest(std::string_view bytes)
{
    return Sha256Hex(bytes);
}

std::string RandomSecret()
{
    std::string secret(kSecretBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), static_cast<int>(secret.size())) != 1)
        throw std::runtime_error("the system's random generator gave no bytes");
    return secret;
}

// One varint of a protocol-buffers message, bounded by the bytes left.
std::optional<std::uint64_t> ReadVarint(std::string_view bytes, std::size_t& at)
{
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7)
    {
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    return std::nullopt;
}

// The token (field 1) of the developer token message: two length-delimited fields, token and e-mail. None when
// the bytes are not such a message.
std::optional<std::string> DeveloperToken(std::string_view bytes)
{
    std::optional<std::string> token;
    std::size_t at = 0;
    while (at < bytes.size())
    {
        const auto key = ReadVarint(bytes, at);
        if (!key || (*key & 7) != 2)
            return std::nullopt;
        const auto length = ReadVarint(bytes, at);
        if (!length || *length > bytes.size() - at)
            return std::nullopt;
        if ((*key >> 3) == 1)
            token = std::string(bytes.substr(at, static_cast<std::size_t>(*length)));
        at += static_cast<std::size_t>(*length);
    }
    return token;
}

FakeLoginAnswer Refuse(std::string reason)
{
    return FakeLoginAnswer{FakeLoginOutcome::Refused, {}, false, std::move(reason)};
}

} // namespace

std::shared_ptr<FakeAccountStore> FakeAccountStore::Open(const std::filesystem::path& file, const Engine::IClock& clock)
{
    return Open(file, clock, std::string(Core::BuildConstants::GuestLoginAPIKey()), {});
}

std::shared_ptr<FakeAccountStore> FakeAccountStore::Open(const std::filesystem::path& file, const Engine::IClock& clock,
                                                         std::string apiKey, SecretSource secrets,
                                                         const Engine::IClock* wallClock)
{
    std::shared_ptr<FakeAccountStore> store(new FakeAccountStore(
        file, clock, std::move(apiKey), secrets ? std::move(secrets) : SecretSource(RandomSecret)));
    const Engine::SystemClock systemClock;
    store->Load(wallClock != nullptr ? *wallClock : systemClock);
    return store;
}

FakeAccountStore::FakeAccountStore(std::filesystem::path file, const Engine::IClock& clock, std::string apiKey,
                                   SecretSource secrets)
    : m_file(std::move(file)), m_clock(clock), m_apiKey(std::move(apiKey)), m_secrets(std::move(secrets)),
      m_memoryOnly(m_file.empty())
{
}

void FakeAccountStore::Load(const Engine::IClock& wallClock)
{
    if (m_file.empty())
        return;
    const auto read = Engine::FileStore::Read(m_file);
    if (read.Result.Status == Engine::FileStatus::Missing)
        return;
    if (!read.Result.Ok())
    {
        m_loadError = read.Result.Message;
        m_memoryOnly = true;
        Log().Warning("the fake account store cannot be read ({0}): accounts are kept in memory only",
                      read.Result.Message);
        return;
    }
    try
    {
        const auto json = nlohmann::json::parse(read.Bytes);
        if (WholeNumber<std::int32_t>(json, "format") != kFormat)
            throw std::runtime_error("unknown format " + json.at("format").dump());
        std::map<std::string, Guest> guests;
        std::map<std::string, std::string> developers;
        std::map<std::string, Account> accounts;
        for (const auto& entry : json.at("accounts"))
            accounts[entry.at("id").get<std::string>()] =
                Account{entry.at("provider").get<std::string>(), WholeNumber<std::int64_t>(entry, "created"),
                        WholeNumber<std::int64_t>(entry, "lastLogin"),
                        // Stores saved before accounts of other apps existed hold players only.
                        entry.contains("player") ? entry.at("player").get<bool>() : true};
        const auto known = [&](const std::string& id)
        {
            if (!id.empty() && !accounts.contains(id))
                throw std::runtime_error("an entry names the unknown account " + id);
            return id;
        };
        for (const auto& entry : json.at("guests"))
            guests[entry.at("secret").get<std::string>()] =
                Guest{entry.at("device").get<std::string>(), WholeNumber<std::int64_t>(entry, "issued"),
                      known(entry.at("account").get<std::string>())};
        for (const auto& entry : json.at("developers"))
            developers[entry.at("token").get<std::string>()] = known(entry.at("account").get<std::string>());
        std::map<std::string, std::string> providerLogins;
        // Stores saved before provider logins existed have none.
        if (json.contains("providerLogins"))
            for (const auto& entry : json.at("providerLogins"))
                providerLogins[entry.at("login").get<std::string>()] = known(entry.at("account").get<std::string>());
        std::map<std::string, WebToken> webTokens;
        // Stores saved before the fake web side issued session tokens have none.
        if (json.contains("webTokens"))
            for (const auto& entry : json.at("webTokens"))
                webTokens[entry.at("token").get<std::string>()] =
                    WebToken{entry.at("provider").get<std::string>(), entry.at("subject").get<std::string>(),
                             WholeNumber<std::int64_t>(entry, "expires"), entry.at("revoked").get<bool>()};
        std::map<std::string, SharedToken> sharedTokens;
        // Stores saved before the account service issued shared login tokens have none.
        if (json.contains("sharedTokens"))
            for (const auto& entry : json.at("sharedTokens"))
                sharedTokens[entry.at("token").get<std::string>()] =
                    SharedToken{known(entry.at("account").get<std::string>()), entry.at("device").get<std::string>(),
                                WholeNumber<std::int64_t>(entry, "expires")};
        const auto next = WholeNumber<std::int64_t>(json, "nextAccount");
        if (next < 1)
            throw std::runtime_error("the next account number is not positive");
        m_guests = std::move(guests);
        m_developers = std::move(developers);
        m_providerLogins = std::move(providerLogins);
        m_webTokens = std::move(webTokens);
        m_sharedTokens = std::move(sharedTokens);
        m_accounts = std::move(accounts);
        m_nextAccount = next;
    }
    catch (const std::exception& e)
    {
        m_loadError = std::string("the fake account store is damaged: ") + e.what();
        const auto moved = Engine::FileStore::MoveAside(m_file, wallClock.UnixMillis());
        if (!moved.Result.Ok())
        {
            m_memoryOnly = true;
            Log().Error("{0}; it cannot be moved aside ({1}): accounts are kept in memory only", m_loadError,
                        moved.Result.Message);
            return;
        }
        m_movedAsideTo = moved.To;
        Log().Error("{0}; moved aside to {1}, starting with no accounts", m_loadError, moved.To.string());
    }
}

std::string FakeAccountStore::Serialize() const
{
    nlohmann::json json = {{"format", kFormat},
                           {"nextAccount", m_nextAccount},
                           {"accounts", nlohmann::json::array()},
                           {"guests", nlohmann::json::array()},
                           {"developers", nlohmann::json::array()},
                           {"providerLogins", nlohmann::json::array()},
                           {"webTokens", nlohmann::json::array()},
                           {"sharedTokens", nlohmann::json::array()}};
    for (const auto& [id, account] : m_accounts)
        json["accounts"].push_back({{"id", id},
                                    {"provider", account.ProviderId},
                                    {"created", account.CreatedMillis},
                                    {"lastLogin", account.LastLoginMillis},
                                    {"player", account.Player}});
    for (const auto& [digest, guest] : m_guests)
        json["guests"].push_back({{"secret", digest},
                                  {"device", guest.DeviceId},
                                  {"issued", guest.IssuedMillis},
                                  {"account", guest.AccountId}});
    for (const auto& [digest, account] : m_developers)
        json["developers"].push_back({{"token", digest}, {"account", account}});
    for (const auto& [login, account] : m_providerLogins)
        json["providerLogins"].push_back({{"login", login}, {"account", account}});
    for (const auto& [digest, token] : m_webTokens)
        json["webTokens"].push_back({{"token", digest},
                                     {"provider", token.ProviderId},
                                     {"subject", token.Subject},
                                     {"expires", token.ExpiresSeconds},
                                     {"revoked", token.Revoked}});
    for (const auto& [digest, token] : m_sharedTokens)
        json["sharedTokens"].push_back({{"token", digest},
                                        {"account", token.AccountId},
                                        {"device", token.DeviceId},
                                        {"expires", token.ExpiresMillis}});
    // Texts come from clients: bytes that are not UTF-8 are saved replaced rather than failing the save.
    return json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FakeAccountStore::Save()
{
    if (m_memoryOnly)
        return;
    if (const auto written = Engine::FileStore::Write(m_file, Serialize()); !written.Ok())
        Log().Error("the fake account store was not saved: {0}", written.Message);
}

std::string FakeAccountStore::IssueGuestSecret(std::string_view deviceId)
{
    std::string secret = m_secrets();
    std::lock_guard lock(m_mutex);
    m_guests[Digest(secret)] = Guest{std::string(deviceId), m_clock.UnixMillis(), {}};
    Save();
    return secret;
}

std::string FakeAccountStore::NewSecret()
{
    return m_secrets();
}

void FakeAccountStore::IssueWebToken(std::string_view providerId, std::string_view subject, std::string_view token,
                                     std::int64_t expiresUnixSeconds)
{
    const std::int64_t now = NowUnixSeconds();
    std::lock_guard lock(m_mutex);
    std::erase_if(m_webTokens, [now](const auto& entry) { return entry.second.ExpiresSeconds <= now; });
    m_webTokens[Digest(token)] = WebToken{std::string(providerId), std::string(subject), expiresUnixSeconds, false};
    Save();
}

FakeWebTokenCheck FakeAccountStore::CheckWebToken(std::string_view providerId, std::string_view token) const
{
    const auto digest = Digest(token);
    std::lock_guard lock(m_mutex);
    const auto found = m_webTokens.find(digest);
    if (token.empty() || found == m_webTokens.end() || found->second.Revoked || found->second.ProviderId != providerId)
        return FakeWebTokenCheck{};
    const bool expired = found->second.ExpiresSeconds <= NowUnixSeconds();
    return FakeWebTokenCheck{expired ? FakeWebTokenState::Expired : FakeWebTokenState::Valid, found->second.Subject};
}

bool FakeAccountStore::RevokeWebToken(std::string_view token)
{
    const auto digest = Digest(token);
    std::lock_guard lock(m_mutex);
    const auto found = m_webTokens.find(digest);
    if (found == m_webTokens.end())
        return false;
    found->second.Revoked = true;
    Save();
    return true;
}

bool FakeAccountStore::IssueSharedLoginToken(std::string_view accountId, std::string_view deviceId,
                                             std::string_view token, std::int64_t expiresUnixMillis)
{
    if (token.empty())
        return false;
    const auto digest = Digest(token);
    const std::int64_t now = m_clock.UnixMillis();
    std::lock_guard lock(m_mutex);
    if (!m_accounts.contains(std::string(accountId)))
        return false;
    std::erase_if(m_sharedTokens, [now](const auto& entry) { return entry.second.ExpiresMillis < now; });
    m_sharedTokens[digest] = SharedToken{std::string(accountId), std::string(deviceId), expiresUnixMillis};
    Save();
    return true;
}

void FakeAccountStore::InstallSharedLoginFixture(std::string_view deviceId, bool playerHere)
{
    const std::string account(kSharedLoginFixtureAccount);
    {
        std::lock_guard lock(m_mutex);
        m_accountEmails[account] = kSharedLoginFixtureEmail;
        const auto known = m_sharedTokens.find(Digest(kSharedLoginFixtureToken));
        if (m_accounts.contains(account) && known != m_sharedTokens.end() && known->second.DeviceId == deviceId)
            return;
        if (!m_accounts.contains(account))
        {
            const auto now = m_clock.UnixMillis();
            m_accounts[account] = Account{std::string(AuthProviderIds::Google), now, now, playerHere};
        }
    }
    (void)IssueSharedLoginToken(account, deviceId, kSharedLoginFixtureToken, kSharedLoginFixtureExpiryMillis);
}

std::string FakeAccountStore::AddAccountOfAnotherApp(std::string_view providerId)
{
    const auto now = m_clock.UnixMillis();
    std::lock_guard lock(m_mutex);
    std::string accountId = "fake-account-" + std::to_string(m_nextAccount++);
    m_accounts[accountId] = Account{std::string(providerId), now, now, false};
    Save();
    return accountId;
}

std::string FakeAccountStore::AccountEmail(std::string_view accountId) const
{
    std::lock_guard lock(m_mutex);
    if (const auto email = m_accountEmails.find(std::string(accountId)); email != m_accountEmails.end())
        return email->second;
    for (const auto& [key, account] : m_providerLogins)
        if (account == accountId)
            if (const auto email = m_loginEmails.find(key); email != m_loginEmails.end() && !email->second.empty())
                return email->second;
    return {};
}

FakeLoginAnswer FakeAccountStore::LoginSharedToken(std::string_view credential, bool preventAccountCreation)
{
    const auto proto = CorvaneSharedLoginProto::ParseFrom(credential);
    if (!proto)
        return Refuse("the shared login credential does not parse");
    if (proto->Token.empty())
        return Refuse("the shared login credential holds no token");
    const auto digest = Digest(proto->Token);
    std::lock_guard lock(m_mutex);
    const auto token = m_sharedTokens.find(digest);
    if (token == m_sharedTokens.end())
        return Refuse("the shared login token was not issued here");
    if (token->second.DeviceId != proto->DeviceId)
        return Refuse("the shared login token was issued to another device");
    // Valid through its last millisecond, as the client reads the expiry.
    if (token->second.ExpiresMillis < m_clock.UnixMillis())
        return Refuse("the shared login token has expired");
    const auto account = m_accounts.find(token->second.AccountId);
    if (account == m_accounts.end())
        return Refuse("the shared login token names no account");
    if (!account->second.Player)
    {
        if (preventAccountCreation)
            return FakeLoginAnswer{FakeLoginOutcome::UserNotFound, {}, false, "the account has no player here"};
        account->second.Player = true;
        account->second.LastLoginMillis = m_clock.UnixMillis();
        Save();
        return FakeLoginAnswer{FakeLoginOutcome::Authorized, account->first, true, {}};
    }
    account->second.LastLoginMillis = m_clock.UnixMillis();
    Save();
    return FakeLoginAnswer{FakeLoginOutcome::Authorized, account->first, false, {}};
}

FakeLoginAnswer FakeAccountStore::Login(std::string_view providerId, std::string_view credential,
                                        bool preventAccountCreation)
{
    if (providerId == AuthProviderIds::SharedLoginToken)
        return LoginSharedToken(credential, preventAccountCreation);
    if (providerId == AuthProviderIds::GuestLoginToken)
        return LoginGuest(credential, preventAccountCreation);
    if (providerId == AuthProviderIds::Developer)
        return LoginDeveloper(credential, preventAccountCreation);
    if (providerId != AuthProviderIds::Google && providerId != AuthProviderIds::Facebook &&
        providerId != AuthProviderIds::SuperAwesome && providerId != AuthProviderIds::Apple)
        return Refuse("no login for the provider " + std::string(providerId));
    std::string refusal;
    std::string email;
    const auto key = ProviderLoginKey(providerId, credential, refusal, &email);
    if (!key)
        return Refuse(std::move(refusal));
    std::lock_guard lock(m_mutex);
    const auto known = m_providerLogins.find(*key);
    std::string accountId = known != m_providerLogins.end() ? known->second : std::string();
    auto answer = SignIn(accountId, providerId, preventAccountCreation);
    if (answer.Outcome != FakeLoginOutcome::Authorized)
        return answer;
    m_providerLogins[*key] = accountId;
    m_loginEmails[*key] = std::move(email);
    Save();
    return answer;
}

FakeLinkOutcome FakeAccountStore::LinkLogin(std::string_view accountId, std::string_view providerId,
                                            std::string_view credential)
{
    std::string refusal;
    std::string email;
    const auto key = ProviderLoginKey(providerId, credential, refusal, &email);
    if (!key)
    {
        Log().Info("link {0} refused: {1}", providerId, refusal);
        return FakeLinkOutcome::Refused;
    }
    std::lock_guard lock(m_mutex);
    if (!m_accounts.contains(std::string(accountId)))
        return FakeLinkOutcome::Refused;
    const auto known = m_providerLogins.find(*key);
    if (known != m_providerLogins.end())
        return known->second == accountId ? FakeLinkOutcome::AlreadyLinked : FakeLinkOutcome::Taken;
    m_providerLogins[*key] = std::string(accountId);
    m_loginEmails[*key] = std::move(email);
    Save();
    return FakeLinkOutcome::Linked;
}

FakeUnlinkOutcome FakeAccountStore::UnlinkLogins(std::string_view accountId, std::string_view providerId)
{
    const std::string prefix = std::string(providerId) + ":";
    std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    bool otherWayIn = false;
    for (const auto& [key, account] : m_providerLogins)
    {
        if (account != accountId)
            continue;
        if (key.starts_with(prefix))
            keys.push_back(key);
        else
            otherWayIn = true;
    }
    if (keys.empty())
        return FakeUnlinkOutcome::NotLinked;
    for (const auto& [digest, guest] : m_guests)
        otherWayIn = otherWayIn || guest.AccountId == accountId;
    for (const auto& [digest, account] : m_developers)
        otherWayIn = otherWayIn || account == accountId;
    if (!otherWayIn)
        return FakeUnlinkOutcome::NotRemovable;
    for (const auto& key : keys)
    {
        m_providerLogins.erase(key);
        m_loginEmails.erase(key);
    }
    Save();
    return FakeUnlinkOutcome::Unlinked;
}

std::vector<FakeProviderLogin> FakeAccountStore::ProviderLogins(std::string_view accountId) const
{
    std::lock_guard lock(m_mutex);
    std::vector<FakeProviderLogin> logins;
    for (const auto& [key, account] : m_providerLogins)
    {
        if (account != accountId)
            continue;
        const auto email = m_loginEmails.find(key);
        logins.push_back(FakeProviderLogin{key.substr(0, key.find(':')),
                                           email != m_loginEmails.end() ? email->second : std::string()});
    }
    return logins;
}

std::optional<std::string> FakeAccountStore::ProviderLoginKey(std::string_view providerId, std::string_view credential,
                                                              std::string& refusal, std::string* email) const
{
    const std::int64_t nowSeconds = m_clock.UnixMillis() / 1000;
    if (providerId == AuthProviderIds::Google)
    {
        const auto token = GoogleToken::ParseFrom(credential);
        const auto payload = token ? Engine::FixtureTokens::JwtPayload(token->IdToken) : std::nullopt;
        const auto claims = payload ? nlohmann::json::parse(*payload, nullptr, false) : nlohmann::json();
        if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number_integer() ||
            !claims.contains("email") || !claims["email"].is_string() ||
            claims["email"].get_ref<const std::string&>().empty())
        {
            refusal = "the google credential is not an id token the fake issued";
            return std::nullopt;
        }
        if (claims["exp"].get<std::int64_t>() <= nowSeconds)
        {
            refusal = "the google id token has expired";
            return std::nullopt;
        }
        if (email != nullptr)
            *email = claims["email"].get<std::string>();
        return "google:" + Digest(claims["email"].get_ref<const std::string&>());
    }
    if (providerId == AuthProviderIds::Facebook)
    {
        const auto token = FbTokenProto::ParseFrom(credential);
        const auto expiry = token ? Engine::FixtureTokens::FacebookAccessTokenExpiry(token->Token) : std::nullopt;
        if (!expiry)
        {
            refusal = "the facebook credential is not an access token the fake issued";
            return std::nullopt;
        }
        if (*expiry <= nowSeconds)
        {
            refusal = "the facebook access token has expired";
            return std::nullopt;
        }
        if (email != nullptr)
            *email = kFacebookFixtureEmail;
        return "facebook:" + Digest(kFacebookFixtureUser);
    }
    if (providerId == AuthProviderIds::SuperAwesome || providerId == AuthProviderIds::Apple)
    {
        std::optional<std::string> token;
        if (providerId == AuthProviderIds::SuperAwesome)
        {
            if (const auto proto = SuperAwesomeTokenProto::ParseFrom(credential))
                token = proto->Token;
        }
        else if (const auto proto = AppleToken::ParseFrom(credential))
            token = proto->SessionToken;
        const auto check = token ? CheckWebToken(providerId, *token) : FakeWebTokenCheck{};
        if (check.State == FakeWebTokenState::Unknown)
        {
            refusal = "the " + std::string(providerId) + " credential is not a token the fake web side issued";
            return std::nullopt;
        }
        if (check.State == FakeWebTokenState::Expired)
        {
            refusal = "the " + std::string(providerId) + " token has expired";
            return std::nullopt;
        }
        return std::string(providerId) + ":" + Digest(check.Subject);
    }
    refusal = "no provider login for the provider " + std::string(providerId);
    return std::nullopt;
}

FakeLoginAnswer FakeAccountStore::SignIn(std::string& accountId, std::string_view providerId,
                                         bool preventAccountCreation)
{
    const auto now = m_clock.UnixMillis();
    if (!accountId.empty())
    {
        m_accounts[accountId].LastLoginMillis = now;
        return FakeLoginAnswer{FakeLoginOutcome::Authorized, accountId, false, {}};
    }
    if (preventAccountCreation)
        return FakeLoginAnswer{FakeLoginOutcome::UserNotFound, {}, false, "no account, and creation prevented"};
    accountId = "fake-account-" + std::to_string(m_nextAccount++);
    m_accounts[accountId] = Account{std::string(providerId), now, now};
    return FakeLoginAnswer{FakeLoginOutcome::Authorized, accountId, true, {}};
}

FakeLoginAnswer FakeAccountStore::LoginGuest(std::string_view credential, bool preventAccountCreation)
{
    const auto token = GuestLoginAuthToken::ParseFrom(credential);
    if (!token)
        return Refuse("the guest credential does not parse");
    if (!AcceptsApiKey(token->ApiKey))
        return Refuse("the guest credential carries another API key");
    const auto digest = Digest(token->Secret);
    std::lock_guard lock(m_mutex);
    const auto guest = m_guests.find(digest);
    if (token->Secret.empty() || guest == m_guests.end())
        return Refuse("the guest secret was not issued here");
    if (guest->second.DeviceId != token->DeviceId)
        return Refuse("the guest secret was issued to another device");
    auto answer = SignIn(guest->second.AccountId, AuthProviderIds::GuestLoginToken, preventAccountCreation);
    if (answer.Outcome == FakeLoginOutcome::Authorized)
        Save();
    return answer;
}

FakeLoginAnswer FakeAccountStore::LoginDeveloper(std::string_view credential, bool preventAccountCreation)
{
    const auto token = DeveloperToken(credential);
    if (!token || token->empty())
        return Refuse("the developer credential holds no token");
    const auto digest = Digest(*token);
    std::lock_guard lock(m_mutex);
    const auto known = m_developers.find(digest);
    std::string accountId = known != m_developers.end() ? known->second : std::string();
    auto answer = SignIn(accountId, AuthProviderIds::Developer, preventAccountCreation);
    if (answer.Outcome != FakeLoginOutcome::Authorized)
        return answer;
    m_developers[digest] = accountId;
    Save();
    return answer;
}

FakeRotation FakeAccountStore::RotateGuestSecret(std::string_view secret, std::string_view apiKey,
                                                 std::string_view deviceId)
{
    if (!AcceptsApiKey(apiKey))
        return FakeRotation{kRotationUnauthorized, {}};
    std::lock_guard lock(m_mutex);
    const auto guest = m_guests.find(Digest(secret));
    if (secret.empty() || guest == m_guests.end() || guest->second.DeviceId != deviceId)
        return FakeRotation{kRotationInvalidAuthToken, {}};
    std::string fresh = m_secrets();
    Guest moved = guest->second;
    moved.IssuedMillis = m_clock.UnixMillis();
    m_guests.erase(guest);
    m_guests[Digest(fresh)] = std::move(moved);
    Save();
    return FakeRotation{kRotationSuccess, std::move(fresh)};
}

std::size_t FakeAccountStore::AccountCount() const
{
    std::lock_guard lock(m_mutex);
    return m_accounts.size();
}

std::size_t FakeAccountStore::GuestSecretCount() const
{
    std::lock_guard lock(m_mutex);
    return m_guests.size();
}

std::string FakeAccountStore::LoadError() const
{
    std::lock_guard lock(m_mutex);
    return m_loadError;
}

std::filesystem::path FakeAccountStore::MovedAsideTo() const
{
    std::lock_guard lock(m_mutex);
    return m_movedAsideTo;
}

bool FakeAccountStore::IsMemoryOnly() const
{
    std::lock_guard lock(m_mutex);
    return m_memoryOnly;
}

} // namespace Ruvadi::Plugin::FakeGame
