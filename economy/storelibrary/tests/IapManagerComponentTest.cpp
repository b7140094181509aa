// The store library's engine component facade: set-up once, use before set-up, the pump that the engine's frames
// drive and that a paused app holds, the re-raised catalogue event, destruction, and the library's own providers
// over the plug-in answering from the fake store service.

#include "economy/storelibrary/IapManagerComponent.h"

#include "economy/storelibrary/IapException.h"
#include "economy/storelibrary/tests/StoreLibraryFakes.h"
#include "engine/GameObject.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeStoreServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

using namespace Testing;
using Promises::ExceptionPtr;

// Fixture that hangs the component on an object in the plug-in runtime's persistent scene, so that
// Frame() drives it as the engine would. A test asks for something, lets a fake provider answer,
// and then runs a frame to see the result arrive. Tests that skip InitializeWithFakes look at the
// component before set-up or set it up in their own way.
class IapFacade : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Plugin = &Start();
        Facade = &m_runtime->CreateObject("iap", &m_runtime->PersistentScene()).AddComponent<IapManagerComponent>();
    }
    void TearDown() override
    {
        // The component goes before the base fixture takes the runtime down. Tests that destroy it
        // themselves leave Facade null, so this step passes over them.
        if (Facade != nullptr && !Facade->IsDestroyed())
            m_runtime->Destroy(*Facade);
        PluginFixture::TearDown();
    }

    // Initialize with fakes it keeps; the test holds raw pointers.
    void InitializeWithFakes()
    {
        // The raw pointers have to be read before the std::move calls, which leave both
        // unique_ptrs null. Ownership passes to the component, so Server and Purchaser must not be
        // used after it lets the fakes go.
        auto server = std::make_unique<FakeServerStoreInfoProvider>();
        auto purchaser = std::make_unique<FakeGameSkuPurchaser>();
        Server = server.get();
        Purchaser = purchaser.get();
        Facade->Initialize(IapSettings{}, *Plugin, std::move(server), std::move(purchaser),
                           std::make_unique<FakeCountryCodeProvider>());
    }

    // A member of the fixture is constructed before SetUp runs and destroyed after TearDown, so
    // the recorder outlives the component it listens to.
    IapLogRecorder Log;
    Mirrin::IMirrinPlugin* Plugin = nullptr;
    IapManagerComponent* Facade = nullptr;
    FakeServerStoreInfoProvider* Server = nullptr;
    FakeGameSkuPurchaser* Purchaser = nullptr;
};

TEST_F(IapFacade, BeforeInitializeGetStoreInfoFailsAtOnceWithIapException)
{
    bool succeeded = false;
    ExceptionPtr failure;
    // The handlers are attached directly and no Frame follows, so a filled `failure` proves that
    // the future had already failed when it was returned. After set-up the same call needs a frame
    // to settle.
    Facade->GetStoreInfo(false)
        .OnSucceeded([&](const GetStoreInfoResult&) { succeeded = true; })
        .OnFailed([&](const ExceptionPtr& e) { failure = e; })
        .Dispose();
    EXPECT_FALSE(succeeded);
    ASSERT_NE(failure, nullptr) << "ran inside the subscribing call";
    ASSERT_NE(dynamic_cast<const IapException*>(failure.get()), nullptr);
    EXPECT_STREQ(failure->what(), "Must call IapManagerComponent.Initialize before IapManagerComponent.GetStoreInfo");
    EXPECT_EQ(Facade->TryGetCachedStoreInfo(), nullptr);
    EXPECT_TRUE(Log.Asserts().empty()) << "nothing is logged for these two";
}

TEST_F(IapFacade, BeforeInitializePurchaseItemIsReportedAndAnswersFailureAtOnce)
{
    const auto bought = Watch(Facade->PurchaseItem("sku_small"));
    // Unlike GetStoreInfo above, a purchase made too early is answered with a value and not with a
    // failed future, and it is also reported as an assert.
    EXPECT_EQ(bought->Value, PurchaseResult::Failure);
    ASSERT_EQ(Log.Asserts().size(), 1U);
    EXPECT_NE(Log.Asserts()[0].find("Must call IapManagerComponent.Initialize before IapManagerComponent.PurchaseItem"),
              std::string::npos);
}

TEST_F(IapFacade, InitializeTwiceKeepsTheFirstProvidersAndReportsOnce)
{
    InitializeWithFakes();
    auto second = std::make_unique<FakeServerStoreInfoProvider>();
    auto* secondServer = second.get();
    // The second call must leave the first manager in place: the request below still reaches
    // Server, whose call count becomes 1. The second provider may already be gone by then, which
    // is why secondServer is never dereferenced.
    Facade->Initialize(IapSettings{}, *Plugin, std::move(second));
    EXPECT_TRUE(Facade->HasInitialized());
    Watch(Facade->GetStoreInfo(false));
    EXPECT_EQ(Server->Requests.Calls, 1);
    (void)secondServer; // dropped with the second call's arguments, never asked
    ASSERT_EQ(Log.Asserts().size(), 1U);
    EXPECT_NE(Log.Asserts()[0].find("Attempted to initialize IapManagerComponent twice"), std::string::npos);
}

TEST_F(IapFacade, TheEnginesFramesPumpTheManager)
{
    InitializeWithFakes();
    const auto info = Watch(Facade->GetStoreInfo(false));
    // The answer settles the server's request, but the caller's future stays open: the manager
    // queues the result until the next frame updates it.
    Server->Requests.Answer(Catalogue({Sku("sku_small")}));
    EXPECT_FALSE(info->Done());
    Frame();
    ASSERT_TRUE(info->Value);
    EXPECT_TRUE(info->Value->Succeeded());
    EXPECT_EQ(Facade->TryGetCachedStoreInfo(), info->Value->StoreInfo());
}

TEST_F(IapFacade, APausedAppHoldsTheResultsUntilItResumes)
{
    InitializeWithFakes();
    const auto info = Watch(Facade->GetStoreInfo(false));
    // The pause starts between the request and its answer, so the result becomes ready while the
    // app is paused. Two frames then pass without delivering it, and the first frame after
    // resuming does.
    m_runtime->SetPaused(true);
    Server->Requests.Answer(Catalogue({}));
    Frame();
    Frame();
    EXPECT_FALSE(info->Done());
    m_runtime->SetPaused(false);
    Frame();
    EXPECT_TRUE(info->Done());
}

TEST_F(IapFacade, SubscribersHearEachSnapshotOnceInThePumpThatRaisesIt)
{
    std::vector<std::shared_ptr<const StoreInfo>> heard;
    // Subscribing before Initialize has to work, so the component keeps its own subscribers and
    // passes the manager's event on to them once a manager exists.
    auto subscription = Facade->SubscribeStoreInfoCacheRefreshed([&](const auto& info) { heard.push_back(info); });
    InitializeWithFakes();
    Watch(Facade->GetStoreInfo(true));
    Server->Requests.Answer(Catalogue({}));
    EXPECT_TRUE(heard.empty());
    Frame();
    // The second frame has no new snapshot to announce, so the count must stay at 1.
    Frame();
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0], Facade->TryGetCachedStoreInfo());
}

TEST_F(IapFacade, DestroyingTheComponentDisposesTheManagerAndFailsWhatWaits)
{
    InitializeWithFakes();
    const auto info = Watch(Facade->GetStoreInfo(true));
    // std::exchange clears Facade before the component dies, so TearDown does not touch the
    // dangling pointer. The server has not answered yet, so the destruction is what settles the
    // request.
    m_runtime->Destroy(*std::exchange(Facade, nullptr));
    Frame();
    ASSERT_NE(info->Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(info->Error));
}

TEST_F(IapFacade, DestroyingTheComponentBeforeInitializeDoesNothing)
{
    // No manager has been made at this point, so destruction has to cope with its absence without
    // reporting anything.
    m_runtime->Destroy(*std::exchange(Facade, nullptr));
    Frame();
    EXPECT_TRUE(Log.Asserts().empty());
}

TEST_F(IapFacade, TheLibrarysOwnProvidersGetTheCatalogueFromTheFakeStoreService)
{
    auto data = Ruvadi::Plugin::FakeGame::FakeGameData::Load(Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    // Both fake servers are locals and die at the end of the test body, before TearDown would
    // destroy the component. That is why the last line destroys it by hand.
    Ruvadi::Plugin::FakeGame::FakeGameServer game(Fake, std::move(*data));
    game.Install();
    auto catalogue = Ruvadi::Plugin::FakeGame::FakeStoreServer::LoadCatalogue(
        Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
    ASSERT_TRUE(catalogue);
    Ruvadi::Plugin::FakeGame::FakeStoreServer store(Fake, game, std::move(*catalogue));
    store.Install();
    // The library's own country code provider has to pick this text up, since the snapshot is
    // expected to carry the same "NL".
    Fake.SetDeviceText(0, "NL");
    Facade->Initialize(IapSettings{}, *Plugin);
    const auto info = Watch(Facade->GetStoreInfo(false));
    // The real providers may need more than one frame to answer. The bound of three turns a lost
    // answer into a failed assertion instead of an endless loop.
    for (int i = 0; i < 3 && !info->Done(); ++i)
        Frame();
    ASSERT_TRUE(info->Value);
    ASSERT_TRUE(info->Value->Succeeded());
    const auto& snapshot = *info->Value->StoreInfo();
    EXPECT_EQ(snapshot.Items().size(), 4U);
    EXPECT_EQ(snapshot.CountryCode(), "NL");
    const auto bought = Watch(Facade->PurchaseItem("sku_small"));
    for (int i = 0; i < 3 && !bought->Done(); ++i)
        Frame();
    EXPECT_EQ(bought->Value, PurchaseResult::Success);
    // The purchase can complete before the refresh it triggers, so the balance is polled
    // separately. If 70 never arrives, the loop gives up after three frames and the check below
    // shows the actual amount.
    for (int i = 0; i < 3 && Facade->TryGetCachedStoreInfo()->TryGetBalance("Gems")->Amount != 70; ++i)
        Frame();
    EXPECT_EQ(Facade->TryGetCachedStoreInfo()->TryGetBalance("Gems")->Amount, 70) << "the refresh after the purchase";
    m_runtime->Destroy(*std::exchange(Facade, nullptr)); // before the fakes go
}

} // namespace
} // namespace Corvane::Platform::InAppPurchases
