#include "plugin/fakegame/FakeAccountStore.h"

#include "engine/FileStore.h"
#include "engine/FixtureTokens.h"
#include "engine/ManualClock.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::GuestLoginAuthToken;
using Corvane::Platform::Mirrin::DeveloperTokenAuthSource;

constexpr const char* kApiKey = "4a5b6c7d-0000-4111-8222-933344455566";
constexpr const char* kGuest = "guest_login_token";

std::string GuestCredential(const std::string& secret, const std::string& apiKey = kApiKey,
                            const std::string& deviceId = "device-1")
{
    GuestLoginAuthToken token;
    token.Secret = secret;
    token.ApiKey = apiKey;
    token.DeviceId = deviceId;
    return token.ToByteArray();
}

// The ManualClock's start: 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kNowSeconds = 1'700'000'000;
constexpr const char* kEmail = "player.one@example.com";

std::string GoogleCredential(std::int64_t expSeconds, const std::string& email = kEmail)
{
    Corvane::Platform::Auth::Token::GoogleToken token;
    token.IdToken = Engine::FixtureTokens::MakeUnsignedJwt(R"({"email":")" + email + R"(","exp":)" +
                                                           std::to_string(expSeconds) + "}");
    return token.ToByteArray();
}

std::string FacebookCredential(std::int64_t expSeconds)
{
    Corvane::Platform::Auth::Token::FbTokenProto token;
    token.Token = Engine::FixtureTokens::MakeFacebookAccessToken(1, expSeconds);
    return token.ToByteArray();
}

std::string DeveloperCredential(const std::string& token)
{
    const auto bytes = DeveloperTokenAuthSource::CreateRequest(token, "dev@localhost");
    return std::string(bytes.begin(), bytes.end());
}

class FakeAccountStoreTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Engine::FileStore::CreatePrivateFolder(m_folder).Ok()); }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    [[nodiscard]] std::shared_ptr<FakeAccountStore> Open()
    {
        return FakeAccountStore::Open(File(), m_clock, kApiKey,
                                      [this] { return "secret-" + std::to_string(++m_secrets); });
    }
    [[nodiscard]] std::filesystem::path File() const { return m_folder / FakeAccountStore::kFileName; }
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_fake_accounts_" + std::to_string(::getpid()));
    Engine::ManualClock m_clock;
    int m_secrets = 0;
};

TEST_F(FakeAccountStoreTest, AGuestAccountIsMadeAtItsFirstSessionAndFoundAfterAReload)
{
    std::string accountId;
    std::string secret;
    {
        auto store = Open();
        secret = store->IssueGuestSecret("device-1");
        EXPECT_EQ(store->AccountCount(), 0u) << "issuing a secret makes no account";
        const auto first = store->Login(kGuest, GuestCredential(secret), false);
        ASSERT_EQ(first.Outcome, FakeLoginOutcome::Authorized);
        EXPECT_TRUE(first.Created);
        accountId = first.AccountId;
    }
    const auto reloaded = Open();
    EXPECT_TRUE(reloaded->LoadError().empty()) << reloaded->LoadError();
    EXPECT_EQ(reloaded->AccountCount(), 1u);
    const auto again = reloaded->Login(kGuest, GuestCredential(secret), true);
    ASSERT_EQ(again.Outcome, FakeLoginOutcome::Authorized);
    EXPECT_FALSE(again.Created);
    EXPECT_EQ(again.AccountId, accountId);
}

TEST_F(FakeAccountStoreTest, TheSavedFileHoldsNoSecretOrToken)
{
    auto store = Open();
    const auto secret = store->IssueGuestSecret("device-1");
    ASSERT_EQ(store->Login("developer", DeveloperCredential("dev-token-xyz"), false).Outcome,
              FakeLoginOutcome::Authorized);
    const auto saved = Engine::FileStore::Read(File());
    ASSERT_TRUE(saved.Result.Ok());
    EXPECT_EQ(saved.Bytes.find(secret), std::string::npos);
    EXPECT_EQ(saved.Bytes.find("dev-token-xyz"), std::string::npos);
    EXPECT_NE(saved.Bytes.find("device-1"), std::string::npos);
}

struct LoginCase
{
    const char* Name;
    const char* Provider;
    std::function<std::string(const std::string& issuedSecret)> Credential;
    bool Prevent;
    FakeLoginOutcome Outcome;
};

class FakeAccountStoreLogin : public FakeAccountStoreTest, public testing::WithParamInterface<LoginCase>
{
};

TEST_P(FakeAccountStoreLogin, AnswersTheCredential)
{
    const auto& row = GetParam();
    auto store = Open();
    const auto secret = store->IssueGuestSecret("device-1");
    const auto answer = store->Login(row.Provider, row.Credential(secret), row.Prevent);
    EXPECT_EQ(answer.Outcome, row.Outcome) << answer.Reason;
    EXPECT_EQ(store->AccountCount(), row.Outcome == FakeLoginOutcome::Authorized ? 1u : 0u);
    EXPECT_EQ(answer.Reason.find(secret), std::string::npos) << "a reason never shows the credential";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeAccountStoreLogin,
    testing::Values(
        LoginCase{"GuestCreated", kGuest, [](const std::string& s) { return GuestCredential(s); }, false,
                  FakeLoginOutcome::Authorized},
        LoginCase{"GuestCreationPrevented", kGuest, [](const std::string& s) { return GuestCredential(s); }, true,
                  FakeLoginOutcome::UserNotFound},
        LoginCase{"GuestUnknownSecret", kGuest, [](const std::string&) { return GuestCredential("not-issued"); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"GuestEmptySecret", kGuest, [](const std::string&) { return GuestCredential(""); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"GuestWrongApiKey", kGuest, [](const std::string& s) { return GuestCredential(s, "other-key"); },
                  false, FakeLoginOutcome::Refused},
        LoginCase{"GuestOtherDevice", kGuest,
                  [](const std::string& s) { return GuestCredential(s, kApiKey, "device-2"); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"GuestBytesThatDoNotParse", kGuest, [](const std::string&) { return std::string("\x0a\x7f", 2); },
                  false, FakeLoginOutcome::Refused},
        LoginCase{"DeveloperCreated", "developer", [](const std::string&) { return DeveloperCredential("tok"); }, false,
                  FakeLoginOutcome::Authorized},
        LoginCase{"DeveloperFixtureToken", "developer",
                  [](const std::string&)
                  { return DeveloperCredential(std::string(FakeAccountStore::kFixtureDeveloperToken)); },
                  false, FakeLoginOutcome::Authorized},
        LoginCase{"DeveloperCreationPrevented", "developer",
                  [](const std::string&) { return DeveloperCredential("tok"); }, true, FakeLoginOutcome::UserNotFound},
        LoginCase{"DeveloperEmptyToken", "developer", [](const std::string&) { return DeveloperCredential(""); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"DeveloperTruncated", "developer", [](const std::string&) { return std::string("\x0a\x09tok", 5); },
                  false, FakeLoginOutcome::Refused},
        LoginCase{"UnknownProvider", "unknown_provider", [](const std::string& s) { return GuestCredential(s); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"GoogleCreated", "google", [](const std::string&) { return GoogleCredential(kNowSeconds + 60); },
                  false, FakeLoginOutcome::Authorized},
        LoginCase{"GoogleCreationPrevented", "google",
                  [](const std::string&) { return GoogleCredential(kNowSeconds + 60); }, true,
                  FakeLoginOutcome::UserNotFound},
        LoginCase{"GoogleExpired", "google", [](const std::string&) { return GoogleCredential(kNowSeconds); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"GoogleNoEmail", "google", [](const std::string&) { return GoogleCredential(kNowSeconds + 60, ""); },
                  false, FakeLoginOutcome::Refused},
        LoginCase{"GoogleGuestCredential", "google", [](const std::string& s) { return GuestCredential(s); }, false,
                  FakeLoginOutcome::Refused},
        LoginCase{"GoogleSignedToken", "google",
                  [](const std::string&)
                  {
                      Corvane::Platform::Auth::Token::GoogleToken token;
                      token.IdToken = Engine::FixtureTokens::MakeUnsignedJwt(R"({"email":"a@b.c","exp":1800000000})") +
                                      "c2lnbmF0dXJl";
                      return token.ToByteArray();
                  },
                  false, FakeLoginOutcome::Refused},
        LoginCase{"FacebookCreated", "facebook", [](const std::string&) { return FacebookCredential(kNowSeconds + 1); },
                  false, FakeLoginOutcome::Authorized},
        LoginCase{"FacebookExpired", "facebook", [](const std::string&) { return FacebookCredential(kNowSeconds); },
                  false, FakeLoginOutcome::Refused},
        LoginCase{"FacebookOtherToken", "facebook",
                  [](const std::string&)
                  {
                      Corvane::Platform::Auth::Token::FbTokenProto token;
                      token.Token = "EAAB-real-looking-token";
                      return token.ToByteArray();
                  },
                  false, FakeLoginOutcome::Refused}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeAccountStoreTest, ALinkedProviderLoginFindsTheGuestAccountAfterAReload)
{
    std::string guestAccount;
    {
        auto store = Open();
        const auto secret = store->IssueGuestSecret("device-1");
        guestAccount = store->Login(kGuest, GuestCredential(secret), false).AccountId;
        ASSERT_FALSE(guestAccount.empty());
        EXPECT_EQ(store->LinkLogin(guestAccount, "google", GoogleCredential(kNowSeconds + 60)),
                  FakeLinkOutcome::Linked);
        EXPECT_EQ(store->LinkLogin(guestAccount, "google", GoogleCredential(kNowSeconds + 90)),
                  FakeLinkOutcome::AlreadyLinked);
    }
    auto reloaded = Open();
    m_clock.Advance(30);
    const auto answer = reloaded->Login("google", GoogleCredential(kNowSeconds + 3600), true);
    EXPECT_EQ(answer.Outcome, FakeLoginOutcome::Authorized) << answer.Reason;
    EXPECT_EQ(answer.AccountId, guestAccount);
    EXPECT_FALSE(answer.Created);
    EXPECT_EQ(reloaded->AccountCount(), 1u);

    std::ifstream file(File(), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("\"providerLogins\""), std::string::npos);
    EXPECT_EQ(saved.find(kEmail), std::string::npos) << "the file keeps digests, never an e-mail address";
    EXPECT_EQ(saved.find("player.one"), std::string::npos);
}

struct LinkCase
{
    const char* Name;
    const char* Provider;
    std::function<std::string()> Credential;
    bool OnOtherAccount; // the login leads to another account first
    FakeLinkOutcome Outcome;
};

class FakeAccountStoreLink : public FakeAccountStoreTest, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(FakeAccountStoreLink, AnswersTheLink)
{
    const auto& row = GetParam();
    auto store = Open();
    const auto account = store->Login(kGuest, GuestCredential(store->IssueGuestSecret("device-1")), false).AccountId;
    if (row.OnOtherAccount)
    {
        ASSERT_EQ(store->Login(row.Provider, row.Credential(), false).Outcome, FakeLoginOutcome::Authorized);
    }
    EXPECT_EQ(store->LinkLogin(account, row.Provider, row.Credential()), row.Outcome);
    const auto later = store->Login(row.Provider, row.Credential(), true);
    EXPECT_EQ(later.AccountId == account, row.Outcome == FakeLinkOutcome::Linked);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeAccountStoreLink,
    testing::Values(
        LinkCase{"Google", "google", [] { return GoogleCredential(kNowSeconds + 60); }, false, FakeLinkOutcome::Linked},
        LinkCase{"Facebook", "facebook", [] { return FacebookCredential(kNowSeconds + 60); }, false,
                 FakeLinkOutcome::Linked},
        LinkCase{"Taken", "google", [] { return GoogleCredential(kNowSeconds + 60); }, true, FakeLinkOutcome::Taken},
        LinkCase{"Expired", "google", [] { return GoogleCredential(kNowSeconds - 1); }, false,
                 FakeLinkOutcome::Refused},
        LinkCase{"GuestProvider", kGuest, [] { return GuestCredential("x"); }, false, FakeLinkOutcome::Refused},
        LinkCase{"NotAToken", "facebook", [] { return std::string("\xff\xff", 2); }, false, FakeLinkOutcome::Refused}),
    [](const auto& info) { return std::string(info.param.Name); });

std::string KidSafeCredential(const std::string& token)
{
    Corvane::Platform::Auth::Token::SuperAwesomeTokenProto proto;
    proto.Token = token;
    return proto.ToByteArray();
}

std::string AppleCredential(const std::string& sessionToken)
{
    Corvane::Platform::Auth::Token::AppleToken proto;
    proto.SessionToken = sessionToken;
    return proto.ToByteArray();
}

TEST_F(FakeAccountStoreTest, WebTokensSignInUntilTheyExpireOrAreRevokedAlsoAfterAReload)
{
    std::string kidAccount;
    std::string appleAccount;
    {
        auto store = Open();
        store->IssueWebToken("super_awesome", "1001", "kid-token-a", kNowSeconds + 60);
        store->IssueWebToken("super_awesome", "1001", "kid-token-b", kNowSeconds + 60);
        store->IssueWebToken("apple", "apple-user-1", "apple-session", kNowSeconds + 60);
        const auto kid = store->Login("super_awesome", KidSafeCredential("kid-token-a"), false);
        ASSERT_EQ(kid.Outcome, FakeLoginOutcome::Authorized) << kid.Reason;
        kidAccount = kid.AccountId;
        EXPECT_EQ(store->Login("super_awesome", KidSafeCredential("kid-token-b"), false).AccountId, kidAccount)
            << "every token of one user leads to one account";
        const auto apple = store->Login("apple", AppleCredential("apple-session"), false);
        ASSERT_EQ(apple.Outcome, FakeLoginOutcome::Authorized) << apple.Reason;
        appleAccount = apple.AccountId;
        EXPECT_NE(appleAccount, kidAccount);
        EXPECT_TRUE(store->RevokeWebToken("kid-token-b"));
        EXPECT_FALSE(store->RevokeWebToken("never-issued"));
    }
    const auto saved = Engine::FileStore::Read(File());
    for (const char* token : {"kid-token-a", "kid-token-b", "apple-session"})
        EXPECT_EQ(saved.Bytes.find(token), std::string::npos) << "only digests are saved";

    auto store = Open();
    EXPECT_EQ(store->Login("super_awesome", KidSafeCredential("kid-token-a"), false).AccountId, kidAccount);
    EXPECT_EQ(store->Login("apple", AppleCredential("apple-session"), false).AccountId, appleAccount);
    EXPECT_EQ(store->Login("super_awesome", KidSafeCredential("kid-token-b"), false).Outcome, FakeLoginOutcome::Refused)
        << "a revocation outlives the reload";
    EXPECT_EQ(store->CheckWebToken("super_awesome", "kid-token-b").State, FakeWebTokenState::Unknown);

    m_clock.Advance(60.0);
    EXPECT_EQ(store->CheckWebToken("super_awesome", "kid-token-a").State, FakeWebTokenState::Expired);
    const auto expired = store->Login("super_awesome", KidSafeCredential("kid-token-a"), false);
    EXPECT_EQ(expired.Outcome, FakeLoginOutcome::Refused);
    EXPECT_EQ(expired.Reason.find("kid-token-a"), std::string::npos);
}

struct WebTokenCase
{
    const char* Name;
    const char* Provider;
    std::string Credential;
};

class FakeAccountStoreWebToken : public FakeAccountStoreTest, public testing::WithParamInterface<WebTokenCase>
{
};

TEST_P(FakeAccountStoreWebToken, RefusesWhatTheFakeWebSideDidNotIssueForTheProvider)
{
    auto store = Open();
    store->IssueWebToken("super_awesome", "1001", "kid-token", kNowSeconds + 60);
    store->IssueWebToken("apple", "apple-user-1", "apple-session", kNowSeconds + 60);
    const auto answer = store->Login(GetParam().Provider, GetParam().Credential, false);
    EXPECT_EQ(answer.Outcome, FakeLoginOutcome::Refused);
    EXPECT_EQ(store->AccountCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeAccountStoreWebToken,
    testing::Values(WebTokenCase{"KidSafeNotIssued", "super_awesome", KidSafeCredential("other-token")},
                    WebTokenCase{"KidSafeEmpty", "super_awesome", KidSafeCredential("")},
                    WebTokenCase{"KidSafeTokenOfApple", "super_awesome", KidSafeCredential("apple-session")},
                    WebTokenCase{"AppleTokenOfKidSafe", "apple", AppleCredential("kid-token")},
                    WebTokenCase{"BytesThatDoNotParse", "super_awesome", std::string("\x0a\x7f", 2)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeAccountStoreTest, ALinkToAnUnknownAccountIsRefused)
{
    auto store = Open();
    EXPECT_EQ(store->LinkLogin("fake-account-9", "google", GoogleCredential(kNowSeconds + 60)),
              FakeLinkOutcome::Refused);
    EXPECT_EQ(store->Login("google", GoogleCredential(kNowSeconds + 60), true).Outcome, FakeLoginOutcome::UserNotFound);
}

TEST_F(FakeAccountStoreTest, APreventedLoginLeavesNothingBehind)
{
    auto store = Open();
    ASSERT_EQ(store->Login("developer", DeveloperCredential("tok"), true).Outcome, FakeLoginOutcome::UserNotFound);
    (void)store->IssueGuestSecret("device-1"); // saves the store
    const auto saved = Engine::FileStore::Read(File());
    ASSERT_TRUE(saved.Result.Ok());
    EXPECT_EQ(saved.Bytes.find("\"token\""), std::string::npos) << saved.Bytes;
    EXPECT_EQ(store->AccountCount(), 0u);
}

TEST_F(FakeAccountStoreTest, ADeveloperTokenKeepsItsAccount)
{
    auto store = Open();
    const auto first = store->Login("developer", DeveloperCredential("tok"), false);
    const auto second = store->Login("developer", DeveloperCredential("tok"), true);
    const auto other = store->Login("developer", DeveloperCredential("other"), false);
    EXPECT_EQ(second.Outcome, FakeLoginOutcome::Authorized);
    EXPECT_EQ(second.AccountId, first.AccountId);
    EXPECT_NE(other.AccountId, first.AccountId);
    EXPECT_EQ(store->AccountCount(), 2u);
}

TEST_F(FakeAccountStoreTest, RotationReplacesTheSecretAndKeepsTheAccount)
{
    auto store = Open();
    const auto old = store->IssueGuestSecret("device-1");
    const auto account = store->Login(kGuest, GuestCredential(old), false).AccountId;
    const auto rotation = store->RotateGuestSecret(old, kApiKey, "device-1");
    ASSERT_EQ(rotation.Status, 1);
    ASSERT_FALSE(rotation.NewSecret.empty());
    EXPECT_EQ(store->Login(kGuest, GuestCredential(old), false).Outcome, FakeLoginOutcome::Refused);
    const auto renewed = store->Login(kGuest, GuestCredential(rotation.NewSecret), true);
    EXPECT_EQ(renewed.Outcome, FakeLoginOutcome::Authorized);
    EXPECT_EQ(renewed.AccountId, account);
}

TEST_F(FakeAccountStoreTest, RotationRefusesAWrongKeyAndAnUnknownSecret)
{
    auto store = Open();
    const auto secret = store->IssueGuestSecret("device-1");
    EXPECT_EQ(store->RotateGuestSecret(secret, "other-key", "device-1").Status, 3);
    EXPECT_EQ(store->RotateGuestSecret("unknown", kApiKey, "device-1").Status, 4);
    EXPECT_EQ(store->RotateGuestSecret(secret, kApiKey, "device-2").Status, 4);
    EXPECT_EQ(store->Login(kGuest, GuestCredential(secret), false).Outcome, FakeLoginOutcome::Authorized)
        << "a refused rotation keeps the secret";
}

TEST_F(FakeAccountStoreTest, IssuedTimesComeFromTheEngineClock)
{
    m_clock.SetUnixMillis(1'234'567'000);
    auto store = Open();
    (void)store->IssueGuestSecret("device-1");
    const auto saved = Engine::FileStore::Read(File());
    ASSERT_TRUE(saved.Result.Ok());
    EXPECT_NE(saved.Bytes.find("1234567000"), std::string::npos);
}

struct DamageCase
{
    const char* Name;
    const char* Text;
};

class FakeAccountStoreDamage : public FakeAccountStoreTest, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(FakeAccountStoreDamage, MovesTheFileAsideAndStartsFresh)
{
    WriteFile(GetParam().Text);
    auto store = Open();
    EXPECT_NE(store->LoadError().find("damaged"), std::string::npos) << store->LoadError();
    EXPECT_FALSE(store->IsMemoryOnly());
    EXPECT_EQ(store->AccountCount(), 0u);
    ASSERT_FALSE(store->MovedAsideTo().empty());
    std::ifstream aside(store->MovedAsideTo(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), GetParam().Text) << "the copy aside is whole";

    // The fresh store saves and loads again.
    (void)store->Login("developer", DeveloperCredential("tok"), false);
    EXPECT_EQ(Open()->AccountCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeAccountStoreDamage,
    testing::Values(
        DamageCase{"Empty", ""}, DamageCase{"NotJson", "accounts: none"},
        DamageCase{"Truncated", R"({"format":1,"nextAccount":2,"accounts":[{"id":"a")"},
        DamageCase{"WrongType", R"({"format":1,"nextAccount":"two","accounts":[],"guests":[],"developers":[]})"},
        DamageCase{"UnknownFormat", R"({"format":7,"nextAccount":1,"accounts":[],"guests":[],"developers":[]})"},
        DamageCase{"MissingList", R"({"format":1,"nextAccount":1,"accounts":[],"guests":[]})"},
        DamageCase{
            "UnknownAccount",
            R"({"format":1,"nextAccount":1,"accounts":[],"guests":[],"developers":[{"token":"t","account":"x"}]})"},
        DamageCase{"NextAccountNotPositive",
                   R"({"format":1,"nextAccount":0,"accounts":[],"guests":[],"developers":[]})"},
        // Numbers that are no whole number of the field's size are refused, never converted.
        DamageCase{"FormatOutOfRange", R"({"format":1e300,"nextAccount":1,"accounts":[],"guests":[],"developers":[]})"},
        DamageCase{"FractionalTime",
                   R"({"format":1,"nextAccount":2,"accounts":[{"id":"a","provider":"guest","created":1.5,)"
                   R"("lastLogin":2}],"guests":[],"developers":[]})"},
        DamageCase{"TimeTooLarge",
                   R"({"format":1,"nextAccount":2,"accounts":[{"id":"a","provider":"guest","created":1,)"
                   R"("lastLogin":18446744073709551615}],"guests":[],"developers":[]})"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The store's clock is the app's fixed-step clock, which starts at the same instant every run: stamped with it,
// every copy of every run would get one name. The copies carry the real time instead.
TEST_F(FakeAccountStoreTest, ACopySetAsideIsStampedWithTheRealTimeNotTheStoresClock)
{
    Engine::ManualClock wall(1'798'332'568'000); // 2026-12-27 00:49:28 UTC
    std::vector<std::string> copies;
    for (int run = 0; run < 2; ++run)
    {
        WriteFile("accounts: none");
        const auto store = FakeAccountStore::Open(File(), m_clock, kApiKey, {}, &wall);
        copies.push_back(store->MovedAsideTo().filename().string());
        wall.Advance(1.5);
    }
    EXPECT_EQ(copies, (std::vector<std::string>{"fake.accounts.damaged-20261227T004928.000Z",
                                                "fake.accounts.damaged-20261227T004929.500Z"}));

    // Without a wall clock the system's is used: not the store's clock, which stands at its fixed start.
    WriteFile("accounts: none");
    const auto store = FakeAccountStore::Open(File(), m_clock, kApiKey, {});
    ASSERT_FALSE(store->MovedAsideTo().empty());
    EXPECT_EQ(m_clock.UnixMillis(), 1'700'000'000'000);
    EXPECT_NE(store->MovedAsideTo().filename().string(), "fake.accounts.damaged-20231114T221320.000Z");
}

TEST_F(FakeAccountStoreTest, AFileThatIsNotPlainIsLeftAloneAndTheStoreKeepsToMemory)
{
    std::filesystem::create_directory(File());
    auto store = Open();
    EXPECT_TRUE(store->IsMemoryOnly());
    EXPECT_FALSE(store->LoadError().empty());
    EXPECT_EQ(store->Login("developer", DeveloperCredential("tok"), false).Outcome, FakeLoginOutcome::Authorized);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(FakeAccountStoreTest, AStoreWithoutAFileKeepsToMemory)
{
    auto store = FakeAccountStore::Open({}, m_clock);
    EXPECT_TRUE(store->IsMemoryOnly());
    EXPECT_TRUE(store->LoadError().empty());
}

std::string SharedCredential(std::string_view token, std::string_view deviceId)
{
    Corvane::Platform::Auth::Token::CorvaneSharedLoginProto proto;
    proto.Token = std::string(token);
    proto.DeviceId = std::string(deviceId);
    return proto.ToByteArray();
}

constexpr const char* kShared = "cvx-shared-login-token";
constexpr std::int64_t kNowMillis = kNowSeconds * 1000;

struct SharedLoginCase
{
    const char* Name;
    const char* Token;    // presented
    const char* DeviceId; // presented from
    double SecondsLater;  // the clock's advance before the login
    FakeLoginOutcome Outcome;
};

class FakeAccountStoreSharedLogin : public FakeAccountStoreTest, public testing::WithParamInterface<SharedLoginCase>
{
};

TEST_P(FakeAccountStoreSharedLogin, AcceptsOnlyTokensIssuedHereFromTheirDeviceUntilTheyExpire)
{
    const auto& row = GetParam();
    auto store = Open();
    const auto account = store->Login(kGuest, GuestCredential(store->IssueGuestSecret("device-1")), false).AccountId;
    ASSERT_TRUE(store->IssueSharedLoginToken(account, "device-1", "shared-token-a", kNowMillis + 10'000));
    m_clock.Advance(row.SecondsLater);
    const auto answer = store->Login(kShared, SharedCredential(row.Token, row.DeviceId), true);
    EXPECT_EQ(answer.Outcome, row.Outcome) << answer.Reason;
    if (row.Outcome == FakeLoginOutcome::Authorized)
    {
        EXPECT_EQ(answer.AccountId, account);
    }
    if (*row.Token != '\0')
    {
        EXPECT_EQ(answer.Reason.find(row.Token), std::string::npos) << "a refusal never names the token";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FakeAccountStoreSharedLogin,
    testing::Values(SharedLoginCase{"Issued", "shared-token-a", "device-1", 0.0, FakeLoginOutcome::Authorized},
                    SharedLoginCase{"OnItsLastMillisecond", "shared-token-a", "device-1", 10.0,
                                    FakeLoginOutcome::Authorized},
                    SharedLoginCase{"Expired", "shared-token-a", "device-1", 10.001, FakeLoginOutcome::Refused},
                    SharedLoginCase{"AnotherDevice", "shared-token-a", "device-2", 0.0, FakeLoginOutcome::Refused},
                    SharedLoginCase{"NeverIssued", "shared-token-b", "device-1", 0.0, FakeLoginOutcome::Refused},
                    SharedLoginCase{"Empty", "", "device-1", 0.0, FakeLoginOutcome::Refused}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeAccountStoreTest, ASharedLoginCredentialThatDoesNotParseIsRefused)
{
    auto store = Open();
    EXPECT_EQ(store->Login(kShared, std::string("\xff\xff\xff", 3), false).Outcome, FakeLoginOutcome::Refused);
}

TEST_F(FakeAccountStoreTest, ASharedTokenOfAnAccountWithoutAPlayerHereFindsNoUserUntilThePlayerIsMade)
{
    auto store = Open();
    const auto other = store->AddAccountOfAnotherApp("google");
    ASSERT_TRUE(store->IssueSharedLoginToken(other, "device-1", "other-app-token", kNowMillis + 60'000));
    const auto credential = SharedCredential("other-app-token", "device-1");

    EXPECT_EQ(store->Login(kShared, credential, true).Outcome, FakeLoginOutcome::UserNotFound);
    const auto made = store->Login(kShared, credential, false);
    ASSERT_EQ(made.Outcome, FakeLoginOutcome::Authorized) << made.Reason;
    EXPECT_TRUE(made.Created) << "the player is made here, on the other app's account";
    EXPECT_EQ(made.AccountId, other);
    const auto again = store->Login(kShared, credential, true);
    EXPECT_EQ(again.Outcome, FakeLoginOutcome::Authorized);
    EXPECT_FALSE(again.Created);
}

TEST_F(FakeAccountStoreTest, AnUnknownAccountGetsNoSharedToken)
{
    auto store = Open();
    EXPECT_FALSE(store->IssueSharedLoginToken("fake-account-404", "device-1", "token", kNowMillis + 60'000));
    EXPECT_EQ(store->Login(kShared, SharedCredential("token", "device-1"), false).Outcome, FakeLoginOutcome::Refused);
}

TEST_F(FakeAccountStoreTest, TheSharedLoginFixtureSignsInFromItsDeviceAlsoAfterAReloadAndIsSavedAsADigest)
{
    const auto fixture = std::string(FakeAccountStore::kSharedLoginFixtureToken);
    {
        auto store = Open();
        store->InstallSharedLoginFixture("fixture-device");
        store->InstallSharedLoginFixture("fixture-device");
        EXPECT_EQ(store->AccountCount(), 1u) << "installing twice makes one account";
        EXPECT_EQ(store->AccountEmail(FakeAccountStore::kSharedLoginFixtureAccount),
                  FakeAccountStore::kSharedLoginFixtureEmail);
    }
    const auto saved = Engine::FileStore::Read(File());
    ASSERT_TRUE(saved.Result.Ok());
    EXPECT_EQ(saved.Bytes.find(fixture), std::string::npos);

    auto store = Open();
    EXPECT_TRUE(store->LoadError().empty()) << store->LoadError();
    const auto answer = store->Login(kShared, SharedCredential(fixture, "fixture-device"), true);
    ASSERT_EQ(answer.Outcome, FakeLoginOutcome::Authorized) << answer.Reason;
    EXPECT_EQ(answer.AccountId, FakeAccountStore::kSharedLoginFixtureAccount);
    EXPECT_FALSE(answer.Created) << "the fixture account has a player here";
    EXPECT_EQ(store->Login(kShared, SharedCredential(fixture, "another-device"), true).Outcome,
              FakeLoginOutcome::Refused);
}

// The fixture of a new player: the other app's account has no player here, so a login that may not create one is
// not found, and the one that may makes the player on that account.
TEST_F(FakeAccountStoreTest, TheSharedLoginFixtureWithoutAPlayerHereIsNotFoundUntilTheLoginMayMakeOne)
{
    const auto credential = SharedCredential(std::string(FakeAccountStore::kSharedLoginFixtureToken), "device-1");
    auto store = Open();
    store->InstallSharedLoginFixture("device-1", false);
    EXPECT_EQ(store->Login(kShared, credential, true).Outcome, FakeLoginOutcome::UserNotFound);
    const auto made = store->Login(kShared, credential, false);
    ASSERT_EQ(made.Outcome, FakeLoginOutcome::Authorized) << made.Reason;
    EXPECT_EQ(made.AccountId, FakeAccountStore::kSharedLoginFixtureAccount);
    EXPECT_TRUE(made.Created) << "the player is made on the fixture account";
    EXPECT_EQ(store->Login(kShared, credential, true).Outcome, FakeLoginOutcome::Authorized);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
