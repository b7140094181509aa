/*
 * Runs ClientSecretsManager, and the guest token cache and installation text key built on it,
 * against a fake Android side that keeps its secrets in a file. A request goes through the bridge
 * to the fake API, which works on the store, and the answer comes back from the fakes' threads to
 * be delivered in a runtime tick. Tests therefore start a call, run a frame, and then look at the
 * outcome, the store or the fakes' logs. Faults set on the fake make it refuse, leave a member out
 * of its answer, or stay silent.
 */
#include "login/device/ClientSecretsManager.h"

#include "engine/FakeManagedProxyManager.h"
#include "engine/FileSecureStore.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/device/FakeClientSecretsManagedApi.h"
#include "login/providers/GuestTokenCache.h"
#include "login/providers/InstallationTextKey.h"
#include "login/tests/FutureOutcome.h"
#include "platform/debugging/AssertException.h"
#include "platform/native/NativeProxy.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::ClientSecrets
{
namespace
{

using Fault = FakeClientSecretsManagedApi::Fault;
using Ruvadi::Engine::FakeManagedProxyManager;

using Auth::Testing::Outcome;

// Each test gets its own folder, store, bridge and manager. The member order matters: m_manager
// takes m_bridge and m_runtime, and m_secrets takes m_manager, so each must be declared after what
// it refers to, to be built later and destroyed earlier.
class ClientSecretsManagerTest : public Promises::Testing::PromiseFixture
{
protected:
    void SetUp() override
    {
        PromiseFixture::SetUp();
        // Named after the test so that no two tests share a store. For a parameterized test the
        // name holds a slash, as in
        // "UnsuccessfulAnswersFailEveryOperationButTryGet/SucceededFalse", which gives a nested
        // folder and is why create_directories is used below.
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("login-secrets-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off may have left its folder behind, and an old secret in it would
        // upset the tests that expect a missing key.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_store = std::make_shared<Ruvadi::Engine::FileSecureStore>(m_folder / "secure.store");
        m_api = std::make_shared<FakeClientSecretsManagedApi>(m_store);
        // m_secrets already exists here. Registering the fakes this late works because the manager
        // does not start the Android side before its first request.
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, FakeManagedProxyManager::ClassName, m_dispatcher);
        FakeClientSecretsManagedApi::Install(m_api, m_bridge, *m_dispatcher);
    }
    void TearDown() override
    {
        // The manager goes first, while the bridge, the runtime and the base fixture are still up
        // and the store's folder still exists.
        m_secrets.reset();
        std::filesystem::remove_all(m_folder);
        PromiseFixture::TearDown();
    }

    // Frames until the fakes' threads have delivered every answer.
    void Frame()
    {
        // Wait first, then tick: a tick that ran before the fakes were idle could miss an answer
        // still on its way.
        m_dispatcher->WaitIdle();
        m_runtime.Tick();
    }

    // Runs one frame, which covers one round trip to the fake. An operation that makes a second
    // request after the first answer needs another frame, so such tests call Watch and Frame
    // themselves. The result is a copy of the outcome as it stands after that frame, so callers
    // check Completed or Value.
    template <typename T> Outcome<T> Await(Promises::Future<T> future)
    {
        auto outcome = Auth::Testing::Watch(std::move(future));
        Frame();
        return *outcome;
    }

    // A future without a value is watched as Outcome<bool>; the tests take a set Value as success.
    Outcome<bool> AwaitVoid(Promises::Future<> future)
    {
        auto outcome = Auth::Testing::Watch(std::move(future));
        Frame();
        return *outcome;
    }

    std::filesystem::path m_folder;
    // Time moves when a test advances it, so the time-out case needs no real waiting.
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<FakeManagedProxyManager> m_dispatcher = std::make_shared<FakeManagedProxyManager>();
    std::shared_ptr<Ruvadi::Engine::FileSecureStore> m_store;
    std::shared_ptr<FakeClientSecretsManagedApi> m_api;
    NativeUtil::NativeProxyManager m_manager{m_bridge, m_runtime};
    std::unique_ptr<ClientSecretsManager> m_secrets = std::make_unique<ClientSecretsManager>(m_manager, m_bridge);
};

TEST_F(ClientSecretsManagerTest, StartsTheAndroidSideOnceWithTheCurrentActivity)
{
    EXPECT_TRUE(m_api->Calls().empty());
    (void)Await(m_secrets->TryGetSecret("a"));
    (void)Await(m_secrets->TryGetSecret("b"));
    // The single entry is the start made by the first request. The second request reuses it, and
    // neither request is itself listed in Calls().
    const auto calls = m_api->Calls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].Method, "start");
    EXPECT_EQ(m_api->Receiver(), m_bridge.CurrentActivity());
}

TEST_F(ClientSecretsManagerTest, MissingKeyIsNullForTryGetAndAFailureNamingTheKeyForGet)
{
    const auto tried = Await(m_secrets->TryGetSecret("cvx-auth-guest-token"));
    ASSERT_TRUE(tried.Completed);
    ASSERT_TRUE(tried.Value);
    // There are two optionals here: the outer one is set because the future succeeded, the inner
    // one is empty because the key has no secret.
    EXPECT_FALSE(*tried.Value);

    const auto got = Await(m_secrets->GetSecret("cvx-auth-guest-token"));
    ASSERT_TRUE(got.Completed);
    EXPECT_FALSE(got.Value);
    EXPECT_TRUE(got.AssertFailure);
    EXPECT_EQ(got.Failure, "Expected to find secret with key 'cvx-auth-guest-token' but none was found");
}

TEST_F(ClientSecretsManagerTest, TheGuestTokenCacheKeepsItsTokenUnderItsSecretName)
{
    Auth::GuestTokenCacheKeyStoreKeyChain cache(*m_secrets);
    const auto none = Await(cache.TryGetToken());
    ASSERT_TRUE(none.Value) << none.Failure;
    EXPECT_FALSE(*none.Value);
    // Comparing with false also demands that Value is set, since an empty optional does not equal
    // false. A delete that failed would not pass here.
    EXPECT_EQ(Await(cache.DeleteToken()).Value, false);

    ASSERT_TRUE(AwaitVoid(cache.SetToken("AP8QQn8=")).Value);
    // Read straight from the store, so that the check does not rest on the cache's own way of
    // reading.
    EXPECT_EQ(m_store->GetString(Auth::GuestTokenCacheKeyStoreKeyChain::ClientSecretName), "AP8QQn8=");
    EXPECT_EQ(Await(cache.TryGetToken()).Value, std::optional<std::string>("AP8QQn8="));

    EXPECT_EQ(Await(cache.DeleteToken()).Value, true);
    EXPECT_EQ(Await(cache.DeleteToken()).Value, false);
    EXPECT_FALSE(m_store->GetString(Auth::GuestTokenCacheKeyStoreKeyChain::ClientSecretName));
}

TEST_F(ClientSecretsManagerTest, SetGetAndDeleteGoThroughTheStoreWithKeysIntact)
{
    // Quotes, backslashes, braces and the newline below would damage a text request or answer that
    // was put together without escaping.
    const std::string key = "quote\" back\\slash {}";
    const std::string value = "line\nvalue \"x\" \\";
    ASSERT_TRUE(AwaitVoid(m_secrets->SetSecret(key, value)).Value);
    EXPECT_EQ(m_store->GetString(key), value);

    const auto got = Await(m_secrets->GetSecret(key));
    ASSERT_TRUE(got.Value) << got.Failure;
    EXPECT_EQ(*got.Value, value);

    const auto deleted = Await(m_secrets->DeleteSecret(key));
    ASSERT_TRUE(deleted.Value) << deleted.Failure;
    EXPECT_TRUE(*deleted.Value);
    EXPECT_FALSE(m_store->GetString(key));

    // A missing key: the service succeeds, and nothing was deleted.
    const auto again = Await(m_secrets->DeleteSecret(key));
    ASSERT_TRUE(again.Value) << again.Failure;
    EXPECT_FALSE(*again.Value);
}

struct FaultCase
{
    // Becomes the end of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* Name;
    FakeClientSecretsManagedApi::Fault Fault;
};

class ClientSecretsManagerFaults : public ClientSecretsManagerTest, public testing::WithParamInterface<FaultCase>
{
};

// An answer without "Succeeded" counts as unsuccessful, the same as "Succeeded" false.
TEST_P(ClientSecretsManagerFaults, UnsuccessfulAnswersFailEveryOperationButTryGet)
{
    // Written past the manager, so the secret does exist and the failures below come from the
    // answers, not from a missing key.
    ASSERT_TRUE(m_store->SetString("k", "v"));
    for (const char* name : {"getSecret", "tryGetSecret", "setSecret", "deleteSecret"})
    {
        m_api->SetFault(name, GetParam().Fault);
    }

    const auto tried = Await(m_secrets->TryGetSecret("k"));
    // TryGetSecret does not tell a refusal from a missing key: both succeed with an empty inner
    // value, even though "k" is stored.
    ASSERT_TRUE(tried.Value);
    EXPECT_FALSE(*tried.Value);

    const auto got = Await(m_secrets->GetSecret("k"));
    EXPECT_EQ(got.Failure, "Expected to find secret with key 'k' but none was found");
    const auto set = AwaitVoid(m_secrets->SetSecret("k", "w"));
    EXPECT_EQ(set.Failure, "Failure occurred when adding secret with key 'k'.  See log for more details");
    const auto deleted = Await(m_secrets->DeleteSecret("k"));
    EXPECT_EQ(deleted.Failure, "Failure occurred when deleting secret with key 'k'.  See log for more details");
    // The refused set and delete have changed nothing: the value is still "v", not "w" and not
    // gone.
    EXPECT_EQ(m_store->GetString("k"), "v");
}

INSTANTIATE_TEST_SUITE_P(Rows, ClientSecretsManagerFaults,
                         testing::Values(FaultCase{"SucceededFalse", Fault::Unsuccessful},
                                         FaultCase{"NoSucceededMember", Fault::NoSucceededMember}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClientSecretsManagerTest, AnUnansweredRequestFailsWithTheBridgeTimeOut)
{
    m_api->SetFault("tryGetSecret", Fault::NoAnswer);
    // Filled by hand instead of through Watch, because AssertFailure is used here to record that
    // the exception was a NativeRequestTimeoutException. The handler holds its own share of the
    // outcome.
    auto outcome = std::make_shared<Outcome<std::optional<std::string>>>();
    m_secrets->TryGetSecret("k")
        .OnFailed(
            [outcome](const Promises::ExceptionPtr& e)
            {
                outcome->Completed = true;
                outcome->Failure = e->what();
                outcome->AssertFailure =
                    dynamic_cast<const NativeUtil::NativeRequestTimeoutException*>(e.get()) != nullptr;
            })
        .Dispose();
    Frame();
    EXPECT_FALSE(outcome->Completed);
    // One second past the limit. The frame that follows gives the runtime a tick in which to
    // notice that the time has run out.
    m_clock->Advance(NativeUtil::NativeProxy::kDefaultRequestTimeoutSeconds + 1);
    Frame();
    EXPECT_TRUE(outcome->Completed);
    EXPECT_TRUE(outcome->AssertFailure) << outcome->Failure;
}

TEST_F(ClientSecretsManagerTest, AThrowingStartLeavesTheStoreUnusableForTheRun)
{
    // Has to be set before the first request, since that request is what starts the Android side.
    m_api->SetStartThrows(true);
    const auto first = Await(m_secrets->TryGetSecret("k"));
    ASSERT_TRUE(first.Completed);
    EXPECT_FALSE(first.Value);
    EXPECT_NE(first.Failure.find("secure store"), std::string::npos) << first.Failure;
    EXPECT_NE(first.Failure.find("not available"), std::string::npos) << first.Failure;
    EXPECT_GE(Count("The secure store is unusable for this run"), 1);

    // No second attempt, even once the Android side would start.
    m_api->SetStartThrows(false);
    const auto second = AwaitVoid(m_secrets->SetSecret("k", "v"));
    EXPECT_FALSE(second.Value);
    EXPECT_NE(second.Failure.find("unusable"), std::string::npos);
    // Both logs are empty: the start that threw is not listed as a call, and the set was refused
    // before it reached the dispatcher.
    EXPECT_TRUE(m_api->Calls().empty());
    EXPECT_TRUE(m_dispatcher->Received().empty());
}

TEST_F(ClientSecretsManagerTest, AMissingAndroidClassFailsWithAClearError)
{
    // The manager was built while the class was still registered. Removing it now still makes the
    // first request fail, and the failure names the class.
    m_bridge.UnregisterClass(ClientSecretsManager::AndroidClassName);
    const auto got = Await(m_secrets->GetSecret("k"));
    ASSERT_TRUE(got.Completed);
    EXPECT_NE(got.Failure.find(ClientSecretsManager::AndroidClassName), std::string::npos) << got.Failure;
}

TEST_F(ClientSecretsManagerTest, TheInstallationTextKeyIsMadeOnceKeptAndSharedWhileMade)
{
    // Counts the bytes handed out and also supplies their values: 1, 2, 3 and so on. One key takes
    // 32 bytes for Key and 16 for Vector, so 48 draws mean that exactly one was made.
    int draws = 0;
    auto random = [&draws](std::span<std::uint8_t> out)
    {
        for (auto& byte : out)
        {
            byte = static_cast<std::uint8_t>(++draws);
        }
        return true;
    };
    auto key = std::make_shared<Auth::InstallationTextKey>(*m_secrets, "text-key", random);
    // Both asks come before any frame, so the second arrives while the first still waits for the
    // store. If each made its own key, draws would reach 96 and one caller could hold a key other
    // than the stored one.
    auto first = Auth::Testing::Watch(key->GetKey());
    auto second = Auth::Testing::Watch(key->GetKey());
    // Two frames for two round trips: the read that finds no key, then the write of the new one.
    Frame();
    Frame();
    ASSERT_TRUE(first->Value && *first->Value);
    ASSERT_TRUE(second->Value && *second->Value);
    EXPECT_EQ((*first->Value)->Key, (*second->Value)->Key) << "one key for asks that overlap";
    EXPECT_EQ((*first->Value)->Key.size(), 32u);
    EXPECT_EQ((*first->Value)->Vector.size(), 16u);
    EXPECT_EQ(draws, 48);
    const auto stored = m_store->GetString("text-key");
    ASSERT_TRUE(stored);
    EXPECT_EQ(Auth::InstallationTextKey::Decode(*stored)->Key, (*first->Value)->Key);

    // A later run reads the kept key and makes none.
    auto later = std::make_shared<Auth::InstallationTextKey>(*m_secrets, "text-key", random);
    // A single frame is enough here, because a key that is already kept needs just the read.
    const auto read = Await(later->GetKey());
    ASSERT_TRUE(read.Value && *read.Value);
    EXPECT_EQ((*read.Value)->Vector, (*first->Value)->Vector);
    EXPECT_EQ(draws, 48);
}

TEST_F(ClientSecretsManagerTest, ADamagedTextKeyIsReplacedAndAStoreThatFailsGivesNone)
{
    // A stored text that does not decode to a key. It must neither fail the ask nor stay in place:
    // a new key is made and written over it.
    ASSERT_TRUE(m_store->SetString("text-key", "c2hvcnQ="));
    auto key = std::make_shared<Auth::InstallationTextKey>(*m_secrets, "text-key");
    auto made = Auth::Testing::Watch(key->GetKey());
    Frame();
    Frame();
    ASSERT_TRUE(made->Value && *made->Value);
    EXPECT_TRUE(Auth::InstallationTextKey::Decode(*m_store->GetString("text-key")));
    EXPECT_EQ(Count("c2hvcnQ="), 0);

    // Reads still work, so the key is found missing and a new one is made; it is the write that
    // gets refused.
    m_api->SetFault("setSecret", Fault::Unsuccessful);
    auto unkept = std::make_shared<Auth::InstallationTextKey>(*m_secrets, "other-key");
    auto none = Auth::Testing::Watch(unkept->GetKey());
    Frame();
    Frame();
    // The future succeeds with an empty inner value instead of failing, so a caller has to check
    // both levels before using the key.
    ASSERT_TRUE(none->Value);
    EXPECT_FALSE(*none->Value) << "a key that is not kept is not used";
}

} // namespace
} // namespace Corvane::Platform::ClientSecrets
