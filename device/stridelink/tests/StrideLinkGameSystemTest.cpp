// The tracker provider and the step-tracking game system over the stand-in library and a stand-in device: the
// provider's checks and one-time set-up, the game system before its start and after its shutdown, an unsupported
// device, and the whole switch-on from the boot to the token's bytes at the tracker library.

#include "core/EvtPlayerLogout.h"
#include "core/IEnvironment.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "device/stridelink/IAutomaticConfigurationManager.h"
#include "device/stridelink/IDebugApiService.h"
#include "device/stridelink/IDevicePermission.h"
#include "device/stridelink/IFitnessSummaryService.h"
#include "device/stridelink/IPermissionDialogService.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/StrideLinkManager.h"
#include "device/stridelink/StrideLinkProvider.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/DevicePermissionTable.h"
#include "platform/promises/PromiseUtil.h"
#include "plugin/stridelink/DevicePermissionsSource.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace Corvane::Platform::StrideLink
{
namespace
{

namespace Protos = Internal::Protos;
namespace Auth = Com::Corvaneproject::Platform::Auth;
using Mirrin::Rpc::RpcStatus;
using Ruvadi::Engine::DevicePermissionTable;

// SetUp swaps this in as the environment singleton, so code under test that asks for the server's
// address gets a fixed one.
class FixedEnvironment final : public Ruvadi::Core::IEnvironment
{
public:
    [[nodiscard]] std::string ServerBaseURL() const override { return "https://ruvadi.test"; }
    [[nodiscard]] bool IsLocalEnvironment(std::string_view) const override { return false; }
};

// Answers every dialog Ok (the switch-off question Canceled, which switches off) and keeps what it showed.
class RecordingDialogs final : public IPermissionDialogService
{
public:
    // Kept in the same list as the dialogs, so a test can check that the service was initialized
    // before it showed anything.
    void Initialize() override { Shown.emplace_back("initialize"); }
    [[nodiscard]] Promises::Future<DialogResult> ShowInitialPermissionDialog(const std::string& title,
                                                                             const std::string&) override
    {
        Shown.push_back("initial " + title);
        // Read at the moment the dialog is shown, so a test has to set InitialAnswer before the
        // frames in which the dialog can appear.
        return Promises::PromiseUtil::GetSucceededFuture(InitialAnswer);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowManualPermissionDialog(const IDevicePermission& permission,
                                                                            const std::string&) override
    {
        Shown.push_back("manual " + ToString(permission.Permission()));
        return Promises::PromiseUtil::GetSucceededFuture(DialogResult::Ok);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowFinalPermissionDialog(bool succeeded) override
    {
        Shown.push_back(succeeded ? "final true" : "final false");
        return Promises::PromiseUtil::GetSucceededFuture(DialogResult::Ok);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowDisableDialog(const std::string& title,
                                                                   const std::string&) override
    {
        Shown.push_back("disable " + title);
        return Promises::PromiseUtil::GetSucceededFuture(DialogResult::Canceled);
    }
    void Dispose() override {}

    std::vector<std::string> Shown;
    DialogResult InitialAnswer = DialogResult::Ok;
};

// Runs one manager against a device whose permission table serves both the Java fakes and the
// tracker library. Nothing moves by itself: native answers wait for DeliverPending and sent
// actions wait in the RPC manager, so after a call a test runs Settle before it looks at the
// outcome.
class StrideLinkGameSystem : public Testing::StrideLinkFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: it creates the runtime, loads the library and resets its control, and
        // the steps below build on all three.
        StrideLinkFixture::SetUp();
        // The app's device: API 30, target SDK 30; background location only on the settings page.
        Java.reset();
        Table = std::make_shared<DevicePermissionTable>();
        // The switch the player flips on the settings page: each opening of that page applies it,
        // which is how background location gets granted in these tests.
        Table->SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
        // Replaces the API 33 device of the base fixture. The reset above matters because
        // make_unique runs before the assignment destroys the old object; without it two fakes
        // would exist on the same Bridge for a moment.
        Java = std::make_unique<Ruvadi::Engine::FakeStrideLinkJava>(
            Bridge, Ruvadi::Engine::FakeStrideLinkJava::Options{.LibraryFolder = RUVADI_STRIDELINK_FOLDER,
                                                                .ApiLevel = 30,
                                                                .TargetSdkVersion = 30,
                                                                .Permissions = Table});
        // The library reads the same table as the Java side, so a permission granted on one side
        // is seen on the other.
        Native::InstallDevicePermissions(Fake, *Table);
        // Every kind of native answer is held, so answers arrive only when Settle delivers them
        // and the order of events does not depend on the fake's own thread.
        for (std::int32_t kind = 0; kind < Native::kStrideLinkAnswerKinds; ++kind)
            DeliverManually(kind);
        // Each Temp returns a guard that puts the former singleton back when it is destroyed. The
        // optionals let TearDown choose that moment.
        RuntimeSwap.emplace(Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(*Runtime));
        PluginSwap.emplace(Ruvadi::Core::Singleton<Mirrin::IMirrinPlugin>::Temp(Plugin));
        EnvironmentSwap.emplace(Ruvadi::Core::Singleton<Ruvadi::Core::IEnvironment>::Temp(Environment));
    }
    void TearDown() override
    {
        // Shuts the manager down while the runtime, plug-in and environment singletons are still
        // in place. Some tests have already shut it down by then, so a second call must do no
        // harm.
        Manager.BeforeShutdown();
        // The swaps are undone in the reverse of their order in SetUp, and before the base fixture
        // destroys the Runtime that one of them refers to.
        EnvironmentSwap.reset();
        PluginSwap.reset();
        RuntimeSwap.reset();
        // Detaches the library from the table before the table goes away with the fixture.
        Fake.SetDevicePermissions(nullptr);
        StrideLinkFixture::TearDown();
    }

    // Frames with the native answers delivered and the server's answers given, until nothing waits any more.
    void Settle(int frames = 120)
    {
        // The number of frames is fixed, with no early end, so tests pass a small count when only
        // a few steps are expected and keep the default for a whole switch-on.
        for (int i = 0; i < frames; ++i)
        {
            Fake.DeliverPending();
            Frame();
            // A loop and not a single answer, because an answer's callback may send the next
            // action, which is then answered in the same frame.
            while (!Plugin.Rpc.Held.empty())
                AnswerOldest();
        }
    }
    // Plays the server: settings upload (640003), settings download (640002) and token
    // registration (230000) succeed, and any other method gets a server error. Every branch
    // answers, which removes the action from the queue and lets the loop in Settle end.
    void AnswerOldest()
    {
        // Copied out first, because Answer removes the front entry.
        const auto method = Plugin.Rpc.Held.front().Method;
        Methods.push_back(method);
        if (method == 640003)
        {
            // The payload has to be parsed before the answer, which drops the action together with
            // its bytes.
            Uploads.push_back(
                *Protos::UpdateStrideLinkSettingsRequestProto::ParseFrom(Plugin.Rpc.Held.front().Payload));
            Protos::UpdateStrideLinkSettingsResponseProto reply;
            reply.Status = Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::SUCCESS;
            Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());
        }
        else if (method == 640002)
        {
            Protos::GetStrideLinkSettingsResponseProto reply;
            reply.Status = Protos::GetStrideLinkSettingsResponseProto::Types::Status::SUCCESS;
            Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());
        }
        else if (method == 230000)
        {
            Auth::RegisterBackgroundDeviceResponseProto reply;
            reply.Status = Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS;
            auto& token = reply.Token.Mutable();
            token.Token = "token-bytes-of-the-test";
            token.ExpirationTime = 1'800'000'000'000;
            token.Iv = "iv-0123456789";
            // Taken once all three fields are set, so it holds the same token message that the
            // reply carries, in serialized form.
            TokenBytes = token.ToByteArray();
            Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());
        }
        else
            Plugin.Rpc.Answer(RpcStatus::ServerError);
    }

    // Created anew in SetUp for each test, so grants and page openings do not carry over.
    std::shared_ptr<DevicePermissionTable> Table;
    FixedEnvironment Environment;
    RecordingDialogs Dialogs;
    // Declared before Manager, as are the environment and the dialogs. Members are destroyed in
    // reverse order, so the manager goes first and what it points to outlives it.
    std::optional<Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore> RuntimeSwap;
    std::optional<Ruvadi::Core::Singleton<Mirrin::IMirrinPlugin>::Restore> PluginSwap;
    std::optional<Ruvadi::Core::Singleton<Ruvadi::Core::IEnvironment>::Restore> EnvironmentSwap;
    Ruvadi::Device::StrideLink::StrideLinkManager Manager{Ruvadi::Device::StrideLink::StrideLinkManager::Options{
        .EntryPoints = nullptr, .Dialogs = &Dialogs, .TimeZone = nullptr}};
    // Every answered method in order of sending. Tests clear it to look only at what a later step
    // sends.
    std::vector<std::int32_t> Methods;
    std::vector<Protos::UpdateStrideLinkSettingsRequestProto> Uploads;
    // Stays empty until a registration has been answered.
    std::string TokenBytes;
};

// Covers both ends of the manager's life. None of its calls may fail when there is no provider,
// and a logout event must be harmless as well.
TEST_F(StrideLinkGameSystem, BeforeTheFirstStartAndAfterShutdownItIsOffAndDoesNothing)
{
    EXPECT_FALSE(Manager.IsEnabled());
    Manager.DisableStrideLink();
    Manager.TryEnable();
    Ruvadi::Core::StaticCh<Ruvadi::Core::EvtPlayerLogout>::Send({});
    // Settle has not run, so an action sent by any of the calls above would still be in the queue.
    EXPECT_TRUE(Plugin.Rpc.Held.empty());

    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Manager.BeforeShutdown();
    EXPECT_EQ(Manager.Provider(), nullptr);
    EXPECT_FALSE(Manager.IsEnabled());
    Manager.DisableStrideLink();
    EXPECT_TRUE(Dialogs.Shown.size() <= 1U); // at most the initialize of the start
}

TEST_F(StrideLinkGameSystem, ADeviceWithoutAwarenessIsUnsupportedAndNothingIsAskedOrRefreshed)
{
    // Set before the start, so the manager never sees a device that offers Awareness.
    Fake.SetServicesAvailable(static_cast<std::int32_t>(BgService::Fitness));
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Settle(5);
    // Drops what the start itself may have sent, so the check below concerns TryEnable alone.
    Methods.clear();
    Manager.TryEnable();
    Settle(30);
    EXPECT_EQ(LinesContaining(Ruvadi::Device::StrideLink::StrideLinkManager::kUnsupported), 1);
    EXPECT_TRUE(Methods.empty());
    EXPECT_EQ(std::count(Dialogs.Shown.begin(), Dialogs.Shown.end(), "initial Enable Stride Link"), 0);
}

// Follows the switch-on through the initial dialog, the permissions, the settings upload and the
// token registration, and checks the trace each one leaves in the dialogs, the table, the RPC
// record and the library.
TEST_F(StrideLinkGameSystem, SwitchesOnFromTheBootToTheTokensBytesAtTheTrackerLibrary)
{
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Settle(5);
    EXPECT_FALSE(Manager.IsEnabled());
    EXPECT_TRUE(Methods.empty()); // nothing enabled earlier: no token refresh at the start

    Manager.TryEnable();
    Settle();
    EXPECT_EQ(Dialogs.Shown.front(), "initialize");
    EXPECT_EQ(std::count(Dialogs.Shown.begin(), Dialogs.Shown.end(), "initial Enable Stride Link"), 1);
    EXPECT_EQ(Dialogs.Shown.back(), "final true");
    EXPECT_EQ(Table->StateOf(DevicePermissionTable::kFineLocation), DevicePermissionTable::State::Granted);
    EXPECT_EQ(Table->StateOf(DevicePermissionTable::kBackgroundLocation), DevicePermissionTable::State::Granted);
    // Fine location is granted without the settings page, while background location needs it. One
    // opening therefore means the player was sent there for that permission and not a second time.
    EXPECT_EQ(Table->SettingsPageOpenings(), 1);

    ASSERT_FALSE(Uploads.empty());
    // The last upload counts, since earlier ones may show a state in which only part of the
    // services was on.
    EXPECT_TRUE(Uploads.back().StrideLinkSettings.Get().FitnessServiceEnabled);
    EXPECT_TRUE(Uploads.back().StrideLinkSettings.Get().AwarenessServiceEnabled);
    const auto upload = std::find(Methods.begin(), Methods.end(), 640003);
    const auto registration = std::find(Methods.begin(), Methods.end(), 230000);
    ASSERT_NE(upload, Methods.end());
    ASSERT_NE(registration, Methods.end());
    EXPECT_TRUE(Manager.IsEnabled());
    ASSERT_FALSE(TokenBytes.empty());
    // The library reports only a length. Token alone has 23 characters, and the serialized message
    // also carries the expiration time and the 13 characters of Iv, so equal lengths show that the
    // whole message was handed over.
    EXPECT_EQ(Fake.TokenLength(), static_cast<std::int32_t>(TokenBytes.size()));
}

// The first run switches the tracker on and shuts the manager down. The library is not reset in
// between, so the second start finds the services still configured and has to register a token
// without TryEnable.
TEST_F(StrideLinkGameSystem, AStartWithServicesEnabledEarlierRefreshesTheTokenOnce)
{
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Manager.TryEnable();
    Settle();
    ASSERT_TRUE(Manager.IsEnabled());
    Manager.BeforeShutdown();
    // Lets work left over from the shutdown run out, so that it is not counted for the second
    // start.
    Settle(5);
    Methods.clear();

    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Settle(10);
    EXPECT_EQ(std::count(Methods.begin(), Methods.end(), 230000), 1);
}

TEST_F(StrideLinkGameSystem, TryEnableWithBothServicesConfiguredOnlyRefreshesTheToken)
{
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Manager.TryEnable();
    Settle();
    ASSERT_TRUE(Manager.IsEnabled());
    // The record already holds the dialogs of the first switch-on, so an unchanged size is what
    // shows that no new one appeared.
    const auto dialogs = Dialogs.Shown.size();
    Methods.clear();
    Manager.TryEnable();
    Settle(10);
    EXPECT_EQ(Dialogs.Shown.size(), dialogs);
    // Compares the whole list, so a settings upload or a second registration would fail the test
    // too.
    EXPECT_EQ(Methods, std::vector<std::int32_t>{230000});
}

TEST_F(StrideLinkGameSystem, TryEnableWithFurtherServicesConfiguredAsksForTheGamesTwoThenRefreshesTheToken)
{
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Manager.TryEnable();
    Settle();
    ASSERT_TRUE(Manager.IsEnabled());
    auto& bridge = Manager.Provider()->ApiService();
    // The future is dropped unwatched. The change takes effect when the following frames deliver
    // the native answer, and the assertion after them confirms it before the real test begins.
    bridge.ConfigureServices(BgService::Fitness | BgService::Awareness | BgService::Breadcrumb, false).Dispose();
    Settle(5);
    ASSERT_EQ(bridge.ConfiguredServices(), BgService::Fitness | BgService::Awareness | BgService::Breadcrumb);
    Methods.clear();

    Manager.TryEnable();
    Settle();
    // The configured set must equal the game's two services exactly. Having them among others is
    // not enough to skip the configuration, and Breadcrumb is removed by it.
    EXPECT_EQ(bridge.ConfiguredServices(), BgService::Fitness | BgService::Awareness);
    ASSERT_FALSE(Methods.empty());
    EXPECT_EQ(std::count(Methods.begin(), Methods.end(), 230000), 1);
}

// Declining has to stop the flow before its first side effect: no settings upload, and no
// permission request reaches the device.
TEST_F(StrideLinkGameSystem, ADeclinedInitialDialogLeavesTheTrackerOff)
{
    Dialogs.InitialAnswer = DialogResult::Canceled;
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Manager.TryEnable();
    Settle();
    EXPECT_FALSE(Manager.IsEnabled());
    EXPECT_EQ(std::find(Methods.begin(), Methods.end(), 640003), Methods.end());
    EXPECT_TRUE(Table->Requests().empty());
}

TEST_F(StrideLinkGameSystem, DisableAsksThenSwitchesEverythingOff)
{
    ASSERT_EQ(Manager.Startup(0), Ruvadi::Core::RepeatCall::Done);
    Manager.TryEnable();
    Settle();
    ASSERT_TRUE(Manager.IsEnabled());
    Manager.DisableStrideLink();
    Settle();
    // The first word comes from RecordingDialogs and the rest is the dialog's title. Being last in
    // the list, it also shows that no closing dialog follows.
    EXPECT_EQ(Dialogs.Shown.back(), "disable Disable Stride Link?");
    EXPECT_FALSE(Manager.IsEnabled());
}

struct ParameterCase
{
    // Also steers the test: every case except NoPlugin is given the fixture's plug-in, which does
    // not exist yet when the table of cases is built.
    const char* Name;
    InitializationParameters Parameters;
    // Compared with the whole log message, so a change of wording in the provider has to be made
    // here too.
    const char* Error;
};

// Uses WithParamInterface because the fixture already derives from the test base class.
// TestWithParam would bring that base in a second time.
class ProviderParameters : public Testing::StrideLinkFixture, public ::testing::WithParamInterface<ParameterCase>
{
};

TEST_P(ProviderParameters, RefusesTheFirstMissingValueOnly)
{
    auto parameters = GetParam().Parameters;
    if (std::string(GetParam().Name) != "NoPlugin")
        parameters.Plugin = &Plugin;
    auto provider = std::make_shared<StrideLinkProvider>(StrideLinkProvider::Environment{
        .Runtime = Runtime.get(), .EntryPoints = EntryPoints, .Dialogs = nullptr, .TimeZone = nullptr});
    EXPECT_FALSE(provider->Initialize(parameters));
    EXPECT_EQ(Log->Count(GetParam().Error), 1);
    // The log records at Verbose level, so even a debug line written before the refusal would be
    // counted.
    EXPECT_EQ(Log->Lines().size(), 1U) << "one error line and nothing else";
    EXPECT_EQ(provider->AutomaticConfigurationManager(), nullptr);
    EXPECT_FALSE(provider->IsInitialized());
}

// The first case also has version number 0 and still expects only the host's message, which pins
// the order of the checks and the stop at the first failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProviderParameters,
    ::testing::Values(
        ParameterCase{"EmptyHostAndNoVersionNumber",
                      {.ServerHostPort = "", .IntVersion = 0, .ProductName = "", .Version = ""},
                      "ServerHostPort must not be empty."},
        ParameterCase{"NoVersionNumber", {.ServerHostPort = "h", .IntVersion = 0}, "IntVersion cannot be 0"},
        ParameterCase{
            "NoVersion", {.ServerHostPort = "h", .IntVersion = 1, .Version = ""}, "Version must not be empty"},
        ParameterCase{"NoProductName",
                      {.ServerHostPort = "h", .IntVersion = 1, .ProductName = "", .Version = "v"},
                      "ProductName must not be empty"},
        ParameterCase{"NoPlugin",
                      {.ServerHostPort = "h", .IntVersion = 1, .ProductName = "p", .Version = "v"},
                      "Mirrin plugin must not be empty."}),
    [](const auto& info) { return std::string(info.param.Name); });

class Provider : public Testing::StrideLinkFixture
{
protected:
    RecordingDialogs Dialogs;

    // Leaves the provider uninitialized, so a test can look at it before Initialize as well as
    // after.
    [[nodiscard]] std::shared_ptr<StrideLinkProvider> Make()
    {
        return std::make_shared<StrideLinkProvider>(StrideLinkProvider::Environment{
            .Runtime = Runtime.get(), .EntryPoints = EntryPoints, .Dialogs = &Dialogs, .TimeZone = nullptr});
    }
    [[nodiscard]] InitializationParameters Valid()
    {
        return {.ServerHostPort = "https://ruvadi.test/plfe",
                .IntVersion = 1384548,
                .ProductName = "Ruvadi",
                .Version = "0.12.0",
                .TokenIdentifier = "",
                .Plugin = &Plugin,
                .ClientTelemetryService = nullptr,
                .ProgressNotifications = {"Counting your steps", "Still counting"}};
    }
};

// A repeated Initialize still returns true but only logs that it is ignored. The single recorded
// Android call, which carries both texts together, shows that the set-up did not run again.
TEST_F(Provider, InitializesOnceAndHandsTheProgressTextsOverOnce)
{
    auto provider = Make();
    EXPECT_TRUE(provider->Initialize(Valid()));
    EXPECT_EQ(Log->Count("Token Identifier: stride_link"), 1);
    ASSERT_NE(provider->AutomaticConfigurationManager(), nullptr);
    EXPECT_TRUE(provider->Initialize(Valid()));
    EXPECT_EQ(Log->Count("StrideLinkProvider.Initialize already called. Ignoring."), 1);
    ASSERT_EQ(Java->ProgressNotificationMessages().size(), 1U);
    EXPECT_EQ(Java->ProgressNotificationMessages()[0], Valid().ProgressNotifications);
    provider->Dispose();
}

TEST_F(Provider, NoProgressTextsMeansNoAndroidCall)
{
    auto provider = Make();
    auto parameters = Valid();
    parameters.ProgressNotifications.clear();
    EXPECT_TRUE(provider->Initialize(parameters));
    EXPECT_TRUE(Java->ProgressNotificationMessages().empty());
    provider->Dispose();
}

// Without a plug-in a summary request does not throw but returns a future that has already failed.
// The service must work once Initialize has supplied the plug-in, so the earlier failure may not
// stick.
TEST_F(Provider, GettersBeforeInitializeWorkAndTheFitnessSummariesWaitForThePlugin)
{
    auto provider = Make();
    EXPECT_EQ(provider->AutomaticConfigurationManager(), nullptr);
    EXPECT_FALSE(provider->DebugApi().IsAvailable());
    auto future = provider->FitnessSummaryService().GetDailySummary(7);
    ASSERT_TRUE(future.IsCompleted());
    ASSERT_NE(future.FailedException(), nullptr);
    EXPECT_STREQ(future.FailedException()->what(), "Mirrin plugin must not be null.");
    auto& first = provider->StrideLinkDeviceService();
    EXPECT_EQ(&first, &provider->StrideLinkDeviceService());
    EXPECT_TRUE(provider->Initialize(Valid()));
    // Disposing the future drops only the caller's interest. The action has been sent by then and
    // stays in the queue, where its method can be read.
    provider->FitnessSummaryService().GetDailySummary(7).Dispose();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    EXPECT_EQ(Plugin.Rpc.Held.front().Method, 640001);
    provider->Dispose();
}

// The bridge reference is used only before Dispose. Afterwards the checks go through the provider,
// the static current-instance query and the runtime, none of which needs the removed object.
TEST_F(Provider, DisposeRemovesTheHostObjectAndTheBridgeIsNoLongerCurrent)
{
    auto provider = Make();
    EXPECT_TRUE(provider->Initialize(Valid()));
    auto& bridge = provider->Bridge();
    EXPECT_TRUE(bridge.IsCurrentInstance());
    provider->Dispose();
    EXPECT_EQ(provider->ExistingBridge(), nullptr);
    EXPECT_FALSE(BackgroundApiServiceImpl::HasCurrentInstance());
    EXPECT_EQ(StrideLinkHost::Find(*Runtime), nullptr);
}

} // namespace
} // namespace Corvane::Platform::StrideLink
