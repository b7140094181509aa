/*
 * Checks guest login from token storage to the credential bytes. The provider asks the creator for
 * a secret when the cache is empty and stores it there as base64; the source later reads the same
 * cache, decodes the token and packs it with the key and device id. Logins that need a new secret
 * settle when the fake creator answers, while credentials need the queue to run.
 */
#include "login/api/AuthProviderIds.h"
#include "login/auth/CoreUtil.h"
#include "login/providers/GuestAuthProvider.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "login/tests/GuestLoginFakes.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using Testing::FakeGuestTokenCreator;
using Testing::GuestLoginFixture;
using Testing::ManualTaskQueue;
using Testing::Watch;

// In base64 these bytes are "AP8QQn8=": 00 ff 10 gives AP8Q and 42 7f gives Qn8=. The leading zero
// would cut the secret short wherever it passed through as a C string.
const std::vector<std::uint8_t> kSecret = {0x00, 0xff, 0x10, 0x42, 0x7f};
constexpr const char* kApiKey = "2f1c5a8e-6b1d-4f5e-9a3c-0d7e8b6a1c22";
constexpr const char* kDeviceId = "device-7";

// The two local caches behave alike; the preferences one keeps the token encrypted.
struct CacheCase
{
    const char* Name;
    std::function<std::shared_ptr<IGuestTokenCache>()> Make;
};

class GuestTokenLocalCache : public GuestLoginFixture, public testing::WithParamInterface<CacheCase>
{
};

TEST_P(GuestTokenLocalCache, StoresReplacesAndDeletesOnce)
{
    auto cache = GetParam().Make();
    auto empty = Watch(cache->TryGetToken());
    ASSERT_TRUE(empty->Completed);
    // Two levels of optional: the outer one is set once the read has succeeded, the inner one says
    // whether a token is stored. An empty store is thus a success without a token, and deleting
    // from it answers false instead of failing.
    EXPECT_FALSE(empty->Value->has_value());
    EXPECT_EQ(Watch(cache->DeleteToken())->Value, false);

    EXPECT_TRUE(Watch(cache->SetToken("first"))->Completed);
    EXPECT_TRUE(Watch(cache->SetToken("AP8QQn8="))->Completed);
    EXPECT_EQ(Watch(cache->TryGetToken())->Value, std::optional<std::string>("AP8QQn8="));

    EXPECT_EQ(Watch(cache->DeleteToken())->Value, true);
    EXPECT_EQ(Watch(cache->DeleteToken())->Value, false);
    EXPECT_FALSE(Watch(cache->TryGetToken())->Value->has_value());
}

TEST_P(GuestTokenLocalCache, AnEmptyTokenIsAssertedAndReadsAsNone)
{
    auto cache = GetParam().Make();
    EXPECT_TRUE(Watch(cache->SetToken(""))->Completed);
    EXPECT_EQ(Count("Invalid guest token given"), 1);
    const auto token = Watch(cache->TryGetToken())->Value;
    // The stores may differ here: no token and an empty string both pass.
    EXPECT_TRUE(!token->has_value() || (*token)->empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, GuestTokenLocalCache,
                         testing::Values(CacheCase{"Preferences",
                                                   []
                                                   {
                                                       return std::make_shared<GuestTokenCachePlayerPrefs>();
                                                   }},
                                         CacheCase{"Memory",
                                                   []
                                                   {
                                                       return std::make_shared<GuestTokenCacheRuntimeOnly>();
                                                   }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestLoginFixture, ThePreferenceNeverHoldsTheTokenInPlainTextAndDamagedTextReadsAsNone)
{
    GuestTokenCachePlayerPrefs cache;
    EXPECT_TRUE(Watch(cache.SetToken("AP8QQn8="))->Completed);
    const std::string stored = m_runtime.Prefs().GetString(GuestTokenCachePlayerPrefs::PlayerPrefsKey);
    // Without this check an empty preference would pass the search below. The text is read
    // straight from the preferences, past the cache's own decryption.
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("AP8QQn8="), std::string::npos);

    // Dropping the last four characters damages the stored text; the read must still succeed, with
    // no token as its answer.
    m_runtime.Prefs().SetString(GuestTokenCachePlayerPrefs::PlayerPrefsKey, stored.substr(0, stored.size() - 4));
    EXPECT_FALSE(Watch(cache.TryGetToken())->Value->has_value());
    EXPECT_EQ(Count("AP8QQn8="), 0);
}

// Source and provider share one cache, so what a login stores is what Credentials reads. The queue
// is declared before the source, which is built with it.
class GuestAuthTest : public GuestLoginFixture
{
protected:
    std::shared_ptr<GuestTokenCacheRuntimeOnly> m_cache = std::make_shared<GuestTokenCacheRuntimeOnly>();
    std::shared_ptr<FakeGuestTokenCreator> m_creator = std::make_shared<FakeGuestTokenCreator>();
    ManualTaskQueue m_queue;
    std::shared_ptr<GuestAuthSource> m_source = std::make_shared<GuestAuthSource>(m_cache, kApiKey, kDeviceId, m_queue);
    GuestAuthProvider m_provider{m_cache, m_creator, m_source};

    std::optional<std::string> Cached() { return *Watch(m_cache->TryGetToken())->Value; }

    // The credential bytes handed to the plug-in, or none.
    std::optional<std::vector<std::uint8_t>> Credentials()
    {
        // Tells a callback that brought no credential from one that never ran. The callback holds
        // these locals by reference, so the queue must run before the method returns.
        bool called = false;
        std::optional<std::vector<std::uint8_t>> credential;
        m_source->GetCredentials(
            [&](std::optional<std::vector<std::uint8_t>> bytes)
            {
                called = true;
                credential = std::move(bytes);
            });
        EXPECT_FALSE(called) << "the work runs on the main thread's queue";
        m_queue.RunAll();
        EXPECT_TRUE(called);
        return credential;
    }
};

TEST_F(GuestAuthTest, TheFirstLoginCreatesAndCachesTheSecretAsBase64)
{
    auto login = Watch(m_provider.Login(nullptr));
    EXPECT_EQ(m_creator->Calls, 1);
    EXPECT_FALSE(login->Completed);
    m_creator->Succeed(kSecret);

    ASSERT_TRUE(login->Completed);
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_TRUE(login->Value->Success());
    EXPECT_EQ(login->Value->AuthSource, m_source);
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(kSecret));
}

// Logout leaves the cached token in place: the next login succeeds and Calls stays at 0.
TEST_F(GuestAuthTest, LaterLoginsUseTheCachedTokenAfterALogout)
{
    EXPECT_TRUE(Watch(m_cache->SetToken(CoreUtil::Base64Encode(kSecret)))->Completed);
    m_provider.Logout();
    auto login = Watch(m_provider.Login(nullptr));
    ASSERT_TRUE(login->Value);
    EXPECT_TRUE(login->Value->Success());
    EXPECT_EQ(m_creator->Calls, 0);
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(kSecret));
}

// Both logins find the cache empty, but the second joins the creation already under way, so one
// Succeed settles both. Calls is 1 after the shared creation, 2 after the one that fails and 3
// after the retry, which therefore started a creation of its own.
TEST_F(GuestAuthTest, OverlappingLoginsOnAnEmptyCacheShareOneCreation)
{
    auto first = Watch(m_provider.Login(nullptr));
    auto second = Watch(m_provider.Login(nullptr));
    EXPECT_EQ(m_creator->Calls, 1);
    m_creator->Succeed(kSecret);
    ASSERT_TRUE(first->Value);
    ASSERT_TRUE(second->Value);
    EXPECT_TRUE(first->Value->Success());
    EXPECT_TRUE(second->Value->Success());
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(kSecret));

    // A creation that failed is not shared with the logins after it.
    EXPECT_TRUE(Watch(m_cache->DeleteToken())->Completed);
    auto failed = Watch(m_provider.Login(nullptr));
    m_creator->Fail("Server returned error status during request to create new guest token:  DISABLED");
    EXPECT_EQ(failed->Failure, "Server returned error status during request to create new guest token:  DISABLED");
    auto retry = Watch(m_provider.Login(nullptr));
    EXPECT_EQ(m_creator->Calls, 3);
    m_creator->Succeed(kSecret);
    EXPECT_TRUE(retry->Value);
}

TEST_F(GuestAuthTest, AFailedCreationFailsTheLoginAndCachesNothing)
{
    auto login = Watch(m_provider.Login(nullptr));
    m_creator->Fail("Server returned error code '500' during request to create new guest token.  Details: ");
    ASSERT_TRUE(login->Completed);
    EXPECT_FALSE(login->Value);
    // With position 0, rfind can match at the start only, so this checks a prefix.
    EXPECT_EQ(login->Failure.rfind("Server returned error code '500'", 0), 0u);
    EXPECT_FALSE(Cached());
}

// The cache is empty here, yet the login succeeds: it hands out the source without needing a
// token. A missing token shows up when credentials are requested.
TEST_F(GuestAuthTest, LoginWithCachedCredentialsSucceedsWithoutReadingTheCache)
{
    auto login = Watch(m_provider.LoginWithCachedCredentials());
    ASSERT_TRUE(login->Value);
    EXPECT_EQ(login->Value->AuthSource, m_source);
    EXPECT_EQ(m_creator->Calls, 0);
    EXPECT_EQ(m_provider.Id(), AuthProviderIds::GuestLoginToken);
    EXPECT_EQ(m_source->AuthenticationProviderId(), AuthProviderIds::GuestLoginToken);
    EXPECT_EQ(m_source->AccountName(), "");
}

TEST_F(GuestAuthTest, TheCredentialCarriesTheIssuedSecretTheKeyAndTheDevice)
{
    auto login = Watch(m_provider.Login(nullptr));
    m_creator->Succeed(kSecret);
    const auto credential = Credentials();
    ASSERT_TRUE(credential);
    const auto token = Internal::Protos::GuestLoginAuthToken::ParseFrom(
        std::span<const std::uint8_t>(credential->data(), credential->size()));
    ASSERT_TRUE(token);
    // The five secret bytes sit in the cache as eight base64 characters and must come out as the
    // same five raw bytes. Building the expected string from iterators keeps the leading zero
    // byte.
    EXPECT_EQ(token->Secret, std::string(kSecret.begin(), kSecret.end()));
    EXPECT_EQ(token->ApiKey, kApiKey);
    EXPECT_EQ(token->DeviceId, kDeviceId);
}

TEST_F(GuestAuthTest, NoCachedTokenOrAnUnreadableOneGivesNoCredential)
{
    EXPECT_FALSE(Credentials());
    EXPECT_EQ(Count("Failure when attempting to get guest token.  Details: Expected to find guest token in cache but "
                    "none was found"),
              1);
    // The space and the '!' lie outside the base64 alphabet, so decoding fails; the request gets
    // no credential and the log must not quote the token.
    EXPECT_TRUE(Watch(m_cache->SetToken("not base64!"))->Completed);
    EXPECT_FALSE(Credentials());
    EXPECT_EQ(Count("not base64!"), 0);
}

TEST_F(GuestAuthTest, ADeadEndAnswerKeepsTheSecretAndLogsIt)
{
    EXPECT_TRUE(Watch(m_cache->SetToken(CoreUtil::Base64Encode(kSecret)))->Completed);
    m_source->ClearCredentials();
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(kSecret));
    EXPECT_EQ(Count("the cached guest token is kept"), 1);
    EXPECT_TRUE(Credentials());
}

TEST_F(GuestAuthTest, ACredentialRequestAfterTheSourceIsGoneGetsNone)
{
    bool called = false;
    // Starts with a value, so the final check proves that the callback delivered none.
    std::optional<std::vector<std::uint8_t>> credential = std::vector<std::uint8_t>{1};
    m_source->GetCredentials(
        [&](std::optional<std::vector<std::uint8_t>> bytes)
        {
            called = true;
            credential = std::move(bytes);
        });
    // The provider was given the source as well, so both references are dropped while the request
    // is still queued. The callback must run even so, or its caller would wait for an answer that
    // never comes.
    m_provider = GuestAuthProvider(m_cache, m_creator, nullptr);
    m_source.reset();
    m_queue.RunAll();
    EXPECT_TRUE(called);
    EXPECT_FALSE(credential);
}

TEST_F(GuestAuthTest, NoLogLineShowsTheSecretOrTheKey)
{
    auto login = Watch(m_provider.Login(nullptr));
    m_creator->Succeed(kSecret);
    EXPECT_TRUE(Credentials());
    m_source->ClearCredentials();
    // Guards the loop, which would pass without checking anything if no line had been recorded.
    ASSERT_FALSE(Lines().empty());
    for (const auto& line : Lines())
    {
        EXPECT_EQ(line.Message.find(CoreUtil::Base64Encode(kSecret)), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find(kApiKey), std::string::npos) << line.Message;
    }
}

} // namespace
} // namespace Corvane::Platform::Auth
