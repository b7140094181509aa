#include "engine/AndroidBridge.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiNative.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiRequests.h"
#include "contacts/import/AddressBookManager.h"
#include "contacts/import/AndroidRequestService.h"
#include "contacts/import/MockNativeRequestService.h"
#include "contacts/import/PermissionService.h"
#include "contacts/import/ProxyMessagePasser.h"
#include "contacts/import/SyncContactManager.h"
#include "contacts/import/tests/ContactImportTestKit.h"
#include "core/StaticCh.h"
#include "engine/FakeAddressBookManagedApi.h"
#include "engine/GameObject.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{
namespace
{

using namespace Testing;
using Ruvadi::Engine::FakeAddressBookManagedApi;
using Answer = FakeAddressBookManagedApi::Answer;

template <typename T> struct Captured
{
    bool Done = false;
    std::optional<T> Value;
    ExceptionPtr Error;
};

template <typename T> std::shared_ptr<Captured<T>> Capture(Future<T> future)
{
    auto captured = std::make_shared<Captured<T>>();
    future
        .OnSucceeded(
            [captured](const T& value)
            {
                captured->Done = true;
                captured->Value = value;
            })
        .OnFailed(
            [captured](const ExceptionPtr& e)
            {
                captured->Done = true;
                captured->Error = e;
            })
        .Dispose();
    return captured;
}

class AndroidBridge : public ContactScene
{
protected:
    void SetUp() override
    {
        ContactScene::SetUp();
        Fake = std::make_shared<FakeAddressBookManagedApi>();
        Fake->SetPermission(FakeAddressBookManagedApi::Permission::Granted);
        Ruvadi::Engine::FakeJavaObject::Install(Bridge, FakeAddressBookManagedApi::ClassName, Fake);
        AbiNative::Reset();
        AbiNative::Configure(&Bridge, [this] { return Seconds; });
        Service = std::make_unique<AndroidRequestService>();
    }
    void TearDown() override
    {
        Service.reset();
        AbiNative::Reset();
        Fake->JoinThreads();
        ContactScene::TearDown();
    }
    // Waits for what the fake sent from its threads, then delivers it as the next frame would.
    void Deliver()
    {
        Fake->WaitIdle();
        Fake->JoinThreads();
        Service->Update();
    }

    Ruvadi::Engine::AndroidBridge Bridge;
    std::shared_ptr<FakeAddressBookManagedApi> Fake;
    std::unique_ptr<AndroidRequestService> Service;
    double Seconds = 100.0;
};

TEST_F(AndroidBridge, StartsTheAndroidObjectWithAReceiverAndTheActivity)
{
    Service->Update();
    const auto calls = Fake->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].Method, "start");
    ASSERT_EQ(calls[0].Args.size(), 2u);
    const auto* receiver = Ruvadi::Engine::ArgAt<std::shared_ptr<Ruvadi::Engine::AndroidJavaProxy>>(calls[0].Args, 0);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ((*receiver)->InterfaceName(), "com.corvanelabs.platform.nativeutil.NativeMessageReceiver");
}

TEST_F(AndroidBridge, ContactListDropsTheAndroidIdsAndANameThatIsOnlyANumber)
{
    const auto contacts = Capture(Service->GetContactList());
    EXPECT_FALSE(contacts->Done) << "replies wait for the frame's delivery";
    Deliver();
    ASSERT_TRUE(contacts->Value.has_value());
    ASSERT_EQ(contacts->Value->size(), 45u);
    EXPECT_EQ((*contacts->Value)[2].Name, "");
    EXPECT_EQ((*contacts->Value)[2].PhoneNumbers, (std::vector<std::string>{"+15550100003"}));
    EXPECT_EQ((*contacts->Value)[5].Name, "Riley Stone");
    const auto calls = Fake->Calls();
    const auto& request = calls.back();
    EXPECT_EQ(request.Method, "receiveMessage");
    EXPECT_EQ(*Ruvadi::Engine::ArgAt<std::string>(request.Args, 0), "TwoWayRequest");
    EXPECT_EQ(*Ruvadi::Engine::ArgAt<std::string>(request.Args, 1), "GetContactList");
    EXPECT_EQ(*Ruvadi::Engine::ArgAt<std::string>(request.Args, 3), "");
}

TEST_F(AndroidBridge, GetContactNameKeepsARealNameAndBlanksAnAddress)
{
    EXPECT_EQ(AndroidRequestService::GetContactName({1, "Ada", {"ada@example.com"}, {}}), "Ada");
    EXPECT_EQ(AndroidRequestService::GetContactName({1, "ada@example.com", {"ada@example.com"}, {}}), "");
    EXPECT_EQ(AndroidRequestService::GetContactName({1, "+1555", {}, {"+1444", "+1555"}}), "");
}

TEST_F(AndroidBridge, VersionComesAsDecimalText)
{
    Fake->SetAndroidVersion(30);
    const auto version = Capture(Service->GetNativeVersion());
    Deliver();
    ASSERT_TRUE(version->Value.has_value());
    EXPECT_EQ(*version->Value, "30");
}

TEST_F(AndroidBridge, TwoRepliesQueuedBeforeAFrameCompleteInArrivalOrder)
{
    Fake->SetAnswer("HasReadContactPermission", Answer::Late);
    Fake->SetAnswer("GetAndroidVersion", Answer::Late);
    std::vector<std::string> order;
    Service->HasReadContactPermission().OnSucceeded([&](bool) { order.push_back("permission"); }).Dispose();
    Service->GetNativeVersion().OnSucceeded([&](const std::string&) { order.push_back("version"); }).Dispose();
    Fake->ReleaseLate();
    EXPECT_TRUE(order.empty());
    Service->Update();
    EXPECT_EQ(order, (std::vector<std::string>{"permission", "version"}));
}

TEST_F(AndroidBridge, RepliesFromEightThreadsAreDrainedOnTheMainThreadInArrivalOrder)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 25;
    Fake->SetAnswer("GetAndroidVersion", Answer::Never);
    std::vector<int> completed; // request ids, in the order their futures completed
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    for (int id = 1; id <= kThreads * kPerThread; ++id)
        Service->GetNativeVersion()
            .OnSucceeded(
                [&, id](const std::string&)
                {
                    completed.push_back(id);
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                })
            .Dispose();
    const auto receiver = Fake->Receiver();
    ASSERT_NE(receiver, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [receiver, t]
            {
                for (int i = 1; i <= kPerThread; ++i)
                    receiver->Invoke("ReceiveNativeMessage",
                                     {std::string("Response"), std::string("GetAndroidVersion"),
                                      std::int32_t{t * kPerThread + i}, std::string("{\"AndroidVersion\":30}")});
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(completed.empty()) << "nothing completes off the main thread";
    Service->Update();
    ASSERT_EQ(completed.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_TRUE(allOnMain);
    // Each thread's replies complete in the order that thread sent them.
    std::vector<int> lastOfThread(kThreads, 0);
    for (const int id : completed)
    {
        const int thread = (id - 1) / kPerThread;
        EXPECT_GT(id, lastOfThread[static_cast<std::size_t>(thread)]);
        lastOfThread[static_cast<std::size_t>(thread)] = id;
    }
}

struct BadReplyCase
{
    Answer Answer;
    const char* Request;
    bool Fails; // the request fails at once; otherwise it waits for the time-out
};

TEST_F(AndroidBridge, MalformedUnknownAndLostRepliesFailOrDropTheirRequestOnly)
{
    const std::vector<BadReplyCase> cases = {
        {Answer::MalformedJson, "HasReadContactPermission", true},
        {Answer::UnknownId, "HasReadContactPermission", false},
        {Answer::Never, "HasReadContactPermission", false},
    };
    for (const auto& c : cases)
    {
        Fake->SetAnswer(c.Request, c.Answer);
        Fake->SetAnswer("GetAndroidVersion", Answer::OwnThread);
        const auto bad = Capture(Service->HasReadContactPermission());
        const auto good = Capture(Service->GetNativeVersion());
        Deliver();
        EXPECT_TRUE(good->Value.has_value()) << "a bad reply spoils no other request";
        EXPECT_EQ(bad->Done, c.Fails);
        if (c.Fails)
            EXPECT_NE(dynamic_cast<const NativeUtil::NativeResponseFormatException*>(bad->Error.get()), nullptr);
        Seconds += AbiNative::kDefaultRequestTimeoutSeconds + 1;
        Service->Update();
        ASSERT_TRUE(bad->Done);
        EXPECT_FALSE(bad->Value.has_value());
    }
}

TEST_F(AndroidBridge, ATwoWayRequestWithoutAReplyFailsAfterThirtySeconds)
{
    Fake->SetAnswer("GetContactList", Answer::Never);
    const auto contacts = Capture(Service->GetContactList());
    Seconds += 29.5;
    Deliver();
    EXPECT_FALSE(contacts->Done);
    Seconds += 1.0;
    Service->Update();
    ASSERT_TRUE(contacts->Done);
    EXPECT_NE(dynamic_cast<const NativeUtil::NativeRequestTimeoutException*>(contacts->Error.get()), nullptr);
}

TEST_F(AndroidBridge, AReplyWithoutItsMemberFailsTheRequest)
{
    Fake->SetAnswer("HasReadContactPermission", Answer::Never);
    const auto permission = Capture(Service->HasReadContactPermission());
    auto* receiver = Fake->Receiver().get();
    ASSERT_NE(receiver, nullptr);
    // The first two-way request of the channel has id 1.
    receiver->Invoke("ReceiveNativeMessage", {std::string("Response"), std::string("HasReadContactPermission"),
                                              std::int32_t{1}, std::string("{\"Other\":true}")});
    receiver->Invoke("ReceiveNativeMessage", {std::string("Response"), std::int32_t{5}}); // not a message
    Service->Update();
    ASSERT_TRUE(permission->Done);
    EXPECT_FALSE(permission->Value.has_value());
    EXPECT_EQ(PlatformLines("Reply to 'HasReadContactPermission' lacks its value"), 1);
}

TEST_F(AndroidBridge, RepliesThatArriveAfterTheirServiceWentAreHarmless)
{
    Fake->SetAnswer("GetContactList", Answer::Late);
    bool delivered = false;
    {
        auto owner = std::make_unique<AndroidRequestService>();
        auto alive = std::make_shared<const bool>(true);
        std::weak_ptr<const bool> token = alive;
        owner->GetContactList()
            .OnSucceeded(
                [&delivered, token](const std::vector<ContactInfo>&)
                {
                    if (!token.expired())
                        delivered = true;
                })
            .Dispose();
        alive.reset();
        owner.reset();
    }
    Fake->ReleaseLate();
    Service->Update(); // the next owner's first frame delivers the old reply
    EXPECT_FALSE(delivered);
    EXPECT_EQ(AbiNative::Proxy().PendingRequestCount(), 0u);
}

TEST_F(AndroidBridge, AManagerDestroyedWithRepliesPendingLeavesThemHarmless)
{
    Fake->SetPermission(FakeAddressBookManagedApi::Permission::NotAsked);
    Fake->SetAnswer("RequestReadContactPermission", Answer::Late);
    Fake->SetAnswer("GetContactList", Answer::Late);
    auto& manager = Runtime->CreateObject("Manager").AddComponent<AddressBookManager>();
    manager.Initialize(nullptr, nullptr, {}, {}, true, nullptr, "", "");
    auto& locator = manager.GetServiceLocator();
    int completions = 0;
    locator.TryGet<PermissionService>()->RequestPermission().OnCompleted([&] { ++completions; }).Dispose();
    locator.TryGet<INativeRequestService>()->GetContactList().OnCompleted([&] { ++completions; }).Dispose();
    Runtime->Destroy(manager.Owner());
    Step();
    Fake->ReleaseLate();
    Service->Update(); // the next owner's frame delivers both replies to the requests of the manager that went
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Runtime->Prefs().GetInt(PermissionService::HasRequestedReadContactsKey), 1);
    EXPECT_EQ(AbiNative::Proxy().PendingRequestCount(), 0u);
}

TEST_F(AndroidBridge, OneWayRequestsReachTheAndroidSide)
{
    Service->OpenAppSettings();
    EXPECT_TRUE(Service->SendSms("+15550100007", "Join me"));
    ASSERT_EQ(Fake->OpenAppSettingsCount(), 1);
    ASSERT_EQ(Fake->SentMessages().size(), 1u);
    EXPECT_EQ(Fake->SentMessages()[0].Address, "+15550100007");
    EXPECT_EQ(Fake->SentMessages()[0].Body, "Join me");
    EXPECT_EQ(Fake->SentMessages()[0].NumberCount, 1);
    EXPECT_EQ(Fake->SentMessages()[0].BodyLength, 7u);
    const auto calls = Fake->Calls();
    EXPECT_EQ(*Ruvadi::Engine::ArgAt<std::string>(calls.back().Args, 0), "OneWayRequest");
    EXPECT_EQ(*Ruvadi::Engine::ArgAt<std::string>(calls.back().Args, 3),
              "{\"SmsAddress\":\"+15550100007\",\"SmsBody\":\"Join me\"}");
}

TEST_F(AndroidBridge, WithoutTheAndroidClassRequestsTimeOutInsteadOfHanging)
{
    Bridge.UnregisterClass(FakeAddressBookManagedApi::ClassName);
    AbiNative::Reset();
    AbiNative::Configure(&Bridge, [this] { return Seconds; });
    const auto permission = Capture(Service->HasReadContactPermission());
    Service->Update();
    EXPECT_FALSE(permission->Done);
    Seconds += 31;
    Service->Update();
    EXPECT_TRUE(permission->Done);
    EXPECT_FALSE(permission->Value.has_value());
}

class BackgroundRefresh : public AndroidBridge
{
protected:
    SyncContactManager& MakeManager()
    {
        auto& manager = Runtime->CreateObject("Sync").AddComponent<SyncContactManager>();
        manager.Initialize(nullptr, nullptr, [this] { ++Destroyed; });
        manager.SetClock([this] { return NowMs; });
        return manager;
    }
    int Destroyed = 0;
    std::int64_t NowMs = 10'000;
};

TEST_F(BackgroundRefresh, RefreshesOnlyWhenMoreThanTheIntervalPassedSinceAFullSync)
{
    auto& manager = MakeManager();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, // never synced: the import screen runs the first sync
        {"abc", false},  {"9000x", false}, {"-9223372036854775808", false},
        {"9000", false}, // elapsed 1000, equal to the interval
        {"8999", true},
    };
    for (const auto& [stored, due] : cases)
    {
        Runtime->Prefs().SetString(SyncContactHelperService::LastSyncTimeKey, stored);
        EXPECT_EQ(manager.ShouldRefresh(1000), due) << stored;
    }
    EXPECT_EQ(PlatformLines("Failed to parse refresh time string abc"), 1);
}

TEST_F(BackgroundRefresh, WithoutThePermissionItSkipsAndGoes)
{
    Fake->SetPermission(FakeAddressBookManagedApi::Permission::Denied);
    std::vector<EvtAbiContactSyncFinished> outcomes;
    auto subscription = Ruvadi::Core::StaticCh<EvtAbiContactSyncFinished>::Subscribe(
        [&](const EvtAbiContactSyncFinished& e) { outcomes.push_back(e); });
    auto& manager = MakeManager();
    manager.TryPeriodicRefreshContacts();
    EXPECT_EQ(Destroyed, 0);
    Fake->WaitIdle();
    Step(); // the manager's frame delivers the phone's answer
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].Background);
    EXPECT_EQ(outcomes[0].Result, EvtAbiContactSyncFinished::Outcome::NoPermission);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(PlatformLines("Do not have read contact permission. Skipping periodic contact refresh."), 1);
}

class Permissions : public AndroidBridge
{
protected:
    void SetUp() override
    {
        AndroidBridge::SetUp();
        Fake->SetPermission(FakeAddressBookManagedApi::Permission::NotAsked);
        Locator.RemoveInstance<INativeRequestService>();
        Locator.AddInstance<INativeRequestService>(Service.get());
        Permission = std::make_unique<PermissionService>(Runtime->Prefs());
        Permission->Initialize(Locator);
    }
    std::unique_ptr<PermissionService> Permission;
};

TEST_F(Permissions, DeniedThenAlreadyRequestedWithoutAskingAgain)
{
    Fake->SetDialogGrants(false);
    const auto first = Capture(Permission->RequestPermission());
    Deliver();
    ASSERT_TRUE(first->Value.has_value());
    EXPECT_EQ(*first->Value, RequestPermissionResult::Denied);
    EXPECT_EQ(Runtime->Prefs().GetInt(PermissionService::HasRequestedReadContactsKey), 1);
    const auto asked = Fake->Requests().size();
    const auto second = Capture(Permission->RequestPermission());
    ASSERT_TRUE(second->Value.has_value());
    EXPECT_EQ(*second->Value, RequestPermissionResult::AlreadyRequested);
    EXPECT_EQ(Fake->Requests().size(), asked) << "no new request on the channel";
}

TEST_F(Permissions, GrantedOnTheFirstRequest)
{
    const auto first = Capture(Permission->RequestPermission());
    Deliver();
    ASSERT_TRUE(first->Value.has_value());
    EXPECT_EQ(*first->Value, RequestPermissionResult::Granted);
    EXPECT_STREQ(ToString(*first->Value), "Granted");
}

TEST_F(Permissions, AFailedRequestLeavesTheKeyUnset)
{
    Fake->SetAnswer("RequestReadContactPermission", Answer::MalformedJson);
    const auto first = Capture(Permission->RequestPermission());
    Deliver();
    ASSERT_TRUE(first->Done);
    EXPECT_NE(first->Error, nullptr);
    EXPECT_FALSE(Permission->GetHasRequestedKey(PermissionService::HasRequestedReadContactsKey));
    Permission->SetHasRequestedKey("other", true);
    EXPECT_TRUE(Permission->GetHasRequestedKey("other"));
}

TEST(FakeContactsPermission, TheStateIsKeptInTheDataFolderAsADeviceKeepsIt)
{
    const Ruvadi::Engine::Testing::ScratchFolder folder("abi-permission");
    {
        FakeAddressBookManagedApi first(folder.Path());
        EXPECT_EQ(first.CurrentPermission(), FakeAddressBookManagedApi::Permission::NotAsked);
        first.SetPermission(FakeAddressBookManagedApi::Permission::Denied);
    }
    FakeAddressBookManagedApi second(folder.Path());
    EXPECT_EQ(second.CurrentPermission(), FakeAddressBookManagedApi::Permission::Denied);
}

TEST(MockNativeRequests, ListsEightFixedContactsAndTwoPerCount)
{
    EXPECT_EQ(MockNativeRequestService::MakeContacts(0).size(), 8u);
    const auto contacts = MockNativeRequestService::MakeContacts(40);
    ASSERT_EQ(contacts.size(), 88u);
    EXPECT_EQ(contacts[8].Name, "Fake Name0");
    EXPECT_EQ(contacts[8].Emails.size(), 1u);
    EXPECT_EQ(contacts[48].Name, "Fake Phone Name0");
    EXPECT_EQ(contacts[48].PhoneNumbers.size(), 1u);
    for (const auto& contact : contacts)
        EXPECT_FALSE(contact.Emails.empty() && contact.PhoneNumbers.empty()) << contact.Name;
}

class MockRequests : public ContactScene
{
};

TEST_F(MockRequests, AnswersFromItsSettingsAndLogsNoNumberOrText)
{
    MockNativeRequestService mock({.NumContacts = 2,
                                   .HasReadContactPermission = false,
                                   .RequestReadContactPermissionResponse = true,
                                   .NativeVersion = "29"});
    EXPECT_FALSE(Capture(mock.HasReadContactPermission())->Value.value());
    EXPECT_TRUE(Capture(mock.RequestReadContactPermission())->Value.value());
    EXPECT_EQ(Capture(mock.GetNativeVersion())->Value.value(), "29");
    EXPECT_EQ(Capture(mock.GetContactList())->Value->size(), 12u);
    mock.SendSms("+15551234567", "secret invite text");
    EXPECT_EQ(PlatformLines("Sent sms to address " + ShortHashForLog("+15551234567") + " with message 18 characters"),
              1);
    EXPECT_EQ(PlatformLines("+15551234567"), 0);
    EXPECT_EQ(PlatformLines("secret invite"), 0);
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport
