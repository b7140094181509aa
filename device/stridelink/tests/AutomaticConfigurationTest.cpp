// The automatic configuration over the real permission layer and device services, a scripted bridge and a
// scripted dialog service: what Enable does for each relation of the wanted and the usable services, the switch-on
// flow's dialogs, permission requests and telemetry, the switch-off flow's confirmation, the manual way, the
// parameter checks, and the flows "left without an outcome" failing so that a later Enable works.

#include "device/stridelink/AutomaticConfigurationManager.h"
#include "device/stridelink/BackgroundApiTypeExtensions.h"
#include "device/stridelink/LoggingPermissionDialogService.h"
#include "device/stridelink/SlClientTelemetry.h"
#include "device/stridelink/StrideLinkException.h"
#include "device/stridelink/tests/PermissionFakes.h"
#include "telemetry/IClientTelemetryService.h"
#include "telemetry/IPlatformCoreGameFeaturesTelemetry.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

namespace Telemetry = Analytics::Telemetry;
using Ruvadi::Engine::DevicePermissionTable;
using Status = BgPermissionStatus;

// The pair most tests ask for. Fitness alone is a strict subset of it, and adding Breadcrumb makes
// a strict superset, which is how the tests reach the switch-off flow.
constexpr BgService kFitnessAndAwareness = BgService::Fitness | BgService::Awareness;

// The scripted dialogs: each shown dialog is recorded; its answer is the preset result of the scripted service,
// at once, or held for the test to give (late, or twice).
class RecordingDialogs final : public IPermissionDialogService
{
public:
    void Initialize() override { ++Initialized; }
    [[nodiscard]] Promises::Future<DialogResult> ShowInitialPermissionDialog(const std::string& title,
                                                                             const std::string& message) override
    {
        // Title and message go into the record, so a test checks the kind of dialog and its texts
        // with one string, such as "initial Enable Stride Link / Track your steps".
        return Show("initial " + title + " / " + message, Results.InitialDialogResult);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowManualPermissionDialog(const IDevicePermission& permission,
                                                                            const std::string& message) override
    {
        // The permission's name stands where the other dialogs have a title. An empty message
        // leaves the separator at the end, hence the expected "manual BackgroundLocation / ".
        return Show("manual " + ToString(permission.Permission()) + " / " + message, Results.ManualDialogResult);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowFinalPermissionDialog(bool succeeded) override
    {
        return Show(succeeded ? "final true" : "final false", Results.FinalDialogResult);
    }
    [[nodiscard]] Promises::Future<DialogResult> ShowDisableDialog(const std::string& title,
                                                                   const std::string& message) override
    {
        return Show("disable " + title + " / " + message, Results.DisableDialogResult);
    }
    void Dispose() override { ++Disposed; }

    // Gives the held dialog its answer.
    void Answer(DialogResult result)
    {
        // A failed ASSERT returns from this helper alone and the calling test runs on, but it does
        // keep the empty optional below from being dereferenced.
        ASSERT_TRUE(m_held.has_value()) << "no dialog is held";
        auto held = *m_held; // the answer may show the next dialog at once
        // Must come before the completion: completing the initial dialog can call Show for the
        // final one, which stores a new promise in m_held. A reset afterwards would throw that
        // promise away and the flow could not be finished.
        m_held.reset();
        held.CompleteSucceeded(result);
    }

    // Used as a holder of preset answers. Show receives the value as it is when the dialog is
    // asked for, so a test must set it before the flow gets that far.
    LoggingPermissionDialogService Results;
    std::vector<std::string> Shown;
    // While set, a shown dialog is recorded but its future stays open until Answer is called.
    // RefuseNext is looked at first and wins over it.
    bool Hold = false;
    // Fails the next dialog at once, as the native service does while another dialog shows.
    bool RefuseNext = false;
    // Counters and not flags, so a second call would show up as 2.
    int Initialized = 0;
    int Disposed = 0;

private:
    Promises::Future<DialogResult> Show(std::string dialog, DialogResult preset)
    {
        // Recorded before the outcome is chosen, so refused and held dialogs appear in Shown as
        // well.
        Shown.push_back(std::move(dialog));
        if (RefuseNext)
        {
            // Clears itself, so one refusal hits one dialog and a later Enable in the same test
            // gets its preset answer.
            RefuseNext = false;
            return Promises::PromiseUtil::GetFailedFuture<DialogResult>(
                MakeStrideLinkException("Dialog already being presented"));
        }
        if (!Hold)
            return Promises::PromiseUtil::GetSucceededFuture(preset);
        Promises::Future<DialogResult> future;
        // Create ties the promise to the local future, which is then returned. There is room for
        // one held dialog: showing another before Answer replaces the stored promise.
        m_held = Promises::Promise<DialogResult>::Create(future);
        return future;
    }

    std::optional<Promises::Promise<DialogResult>> m_held;
};

// The permission-flow events: prompts and permission steps, in order.
class RecordedFlowEvents final : public Telemetry::IClientTelemetryService,
                                 public Telemetry::PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry
{
public:
    // Being noreturn, it lets the overrides below that return references end without a return
    // statement. A flow that reaches for one of them throws instead of going unnoticed.
    [[noreturn]] static void Unused() { throw std::logic_error("not part of the permission flow"); }
    Telemetry::CommonEvents::IShop& Shop() override { Unused(); }
    Telemetry::CommonEvents::IBootPhase& BootPhase() override { Unused(); }
    Telemetry::Quorrel::IQuorrel& Quorrel() override { Unused(); }
    Telemetry::PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry&
    PlatformCoreGameFeaturesTelemetry() override
    {
        // This object plays both interfaces, so the events logged through the returned reference
        // land in the same Events list the test reads.
        return *this;
    }
    [[nodiscard]] bool IsUploadEnabled() const override { return false; }
    void Pause() override {}
    void Resume() override {}
    void UpdateNetworkConnectivityType(std::string) override {}
    void UpdateGameContext(std::string) override {}
    void Flush() override {}

    void LogStrideLinkPermissionsFlow(bool initialPrompt, std::span<const Telemetry::StrideLinkServiceTelemetryIds>,
                                      Telemetry::StrideLinkPermissionTelemetryIds permission,
                                      Telemetry::StrideLinkPermissionStatusTelemetryIds, bool success) override
    {
        // The order of the checks matters: the initial prompt is recognised by its flag, the final
        // one by having no permission, and whatever remains is a permission step. Success is
        // written for the final prompt alone, so a refused step and a granted one record the same
        // text.
        if (initialPrompt)
            Events.emplace_back("initial");
        else if (permission == Telemetry::StrideLinkPermissionTelemetryIds::UNSET_PERMISSION)
            Events.push_back(success ? "final true" : "final false");
        else
            Events.push_back("permission " + std::to_string(static_cast<int>(permission)));
    }

    std::vector<std::string> Events;
};

class AutomaticConfigurationTest : public AndroidDevice
{
protected:
    void SetUp() override
    {
        // Runs first because the steps below use what the base fixture provides, such as Table.
        AndroidDevice::SetUp();
        // The lookup is reached statically and so is not tied to one fixture. Clearing it before
        // the provider is built keeps instances from an earlier test out of this one.
        BackgroundApiTypeExtensions::ClearPermissionLookupInstances();
        NativeBridge.Available = kFitnessAndAwareness;
        DeepLink.Device = Table.get();
        Provider = std::make_shared<PermissionProvider>(NativeBridge, DeepLink, Android());
        Telemetry = std::make_shared<SlClientTelemetry>(&Events);
        Provider->Telemetry = Telemetry;
        // The factory works on the provider, telemetry and dialogs handed to it here, so it is
        // built after them and is the first to go in TearDown.
        Factory = std::make_unique<AutomaticConfigurationManagerFactory>(*Provider, Telemetry, Dialogs);
        // A borrowed pointer: the manager belongs to the factory and must not be used once the
        // factory is disposed.
        Manager = Factory->ConfigurationManager();
        // Gives valid texts, without which both flows fail before showing a dialog. Tests that
        // need other parameters call Configure again.
        Manager->Configure(DialogTexts());
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp: the factory was built on the provider, so it
        // goes while the provider still lives, and the base fixture follows last.
        Factory.reset();
        Provider->Dispose();
        Provider.reset();
        AndroidDevice::TearDown();
    }

    void GrantAll()
    {
        // These three kinds are what the Fitness and Awareness pair needs. Only the bridge's
        // statuses change; the device's permission table stays as it was.
        for (const auto kind : {BgPermission::Location, BgPermission::BackgroundLocation, BgPermission::Activity})
            NativeBridge.Statuses[kind] = Status::GrantedAlways;
    }

    // The bridge, deep link, dialogs and events are handed on by reference or pointer. Declared
    // ahead of the smart pointers, they are destroyed after them.
    PermissionBridge NativeBridge;
    RecordingDeepLink DeepLink;
    RecordingDialogs Dialogs;
    RecordedFlowEvents Events;
    std::shared_ptr<SlClientTelemetry> Telemetry;
    std::shared_ptr<PermissionProvider> Provider;
    std::unique_ptr<AutomaticConfigurationManagerFactory> Factory;
    AutomaticConfigurationManager* Manager = nullptr;
};

TEST_F(AutomaticConfigurationTest, BuildingInstallsTheManualHandlerAndMakesOneManager)
{
    EXPECT_EQ(Dialogs.Initialized, 1);
    ASSERT_EQ(Provider->ManualHandlers.size(), 1u);
    EXPECT_NE(Provider->ManualHandlers[0], nullptr);
    // Asking again gives the pointer stored in SetUp, so the texts configured there hold for every
    // later caller.
    EXPECT_EQ(Factory->ConfigurationManager(), Manager);
    EXPECT_EQ(Factory->GetPermissionDialogService(), &Dialogs);

    Factory->Dispose();
    EXPECT_EQ(Dialogs.Disposed, 1);
    EXPECT_EQ(Factory->ConfigurationManager(), nullptr);
    EXPECT_EQ(Factory->GetPermissionDialogService(), nullptr);
}

TEST_F(AutomaticConfigurationTest, EnabledServicesAreTheConfiguredOnesEvenWithoutTheirPermissions)
{
    // Breadcrumb is outside the Available set of SetUp and no permission is granted, yet both
    // configured services are reported. UsableServices takes the permissions into account and so
    // comes out as Unset.
    NativeBridge.Configured = BgService::Fitness | BgService::Breadcrumb;
    EXPECT_EQ(Manager->EnabledServices(), BgService::Fitness | BgService::Breadcrumb);
    EXPECT_EQ(Manager->UsableServices(), BgService::Unset);
}

TEST_F(AutomaticConfigurationTest, WhatIsUsableAlreadyCompletesAtOnceShowingNothing)
{
    GrantAll();
    NativeBridge.Configured = kFitnessAndAwareness;
    // The wanted set equals the usable one because the services are both configured and granted.
    // With the grants alone, as in AllPermissionsGrantedAlreadyEnableTheBundleWithoutARequest, the
    // whole flow runs.
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, true);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_TRUE(NativeBridge.Configures.empty());
    EXPECT_TRUE(Events.Events.empty());
}

TEST_F(AutomaticConfigurationTest, SwitchingEverythingOffAsksFirstAndOkKeepsTheServices)
{
    GrantAll();
    NativeBridge.Configured = kFitnessAndAwareness;
    // In this dialog Ok means keep tracking and Canceled means go on and switch off. Both answers
    // complete with true, so the result alone doesn't tell whether the services are still on.
    Dialogs.Results.DisableDialogResult = DialogResult::Ok;
    auto kept = Watch(Manager->Enable(BgService::Unset));
    EXPECT_EQ(kept->Value, true);
    EXPECT_EQ(Dialogs.Shown, std::vector<std::string>{"disable Disable Stride Link? / Tracking stops"});
    EXPECT_TRUE(NativeBridge.Configures.empty());
    EXPECT_EQ(NativeBridge.Configured, kFitnessAndAwareness);

    Dialogs.Results.DisableDialogResult = DialogResult::Canceled;
    auto off = Watch(Manager->Enable(BgService::Unset));
    EXPECT_EQ(off->Value, true);
    // A count of 1 after two Enable calls shows that the kept one above configured nothing.
    ASSERT_EQ(NativeBridge.Configures.size(), 1u);
    EXPECT_EQ(NativeBridge.Configures[0].Services, BgService::Unset);
    EXPECT_TRUE(NativeBridge.Configures[0].UpdateServer);
    EXPECT_EQ(Manager->EnabledServices(), BgService::Unset);
}

TEST_F(AutomaticConfigurationTest, AStrictSubsetSwitchesTheRestOffAndKeepsTheWantedServices)
{
    GrantAll();
    // Widened because Breadcrumb isn't among the services SetUp makes available.
    NativeBridge.Available = kAllServices;
    NativeBridge.Configured = kFitnessAndAwareness | BgService::Breadcrumb;
    // Guards the premise: unless all three services are usable, asking for two of them wouldn't be
    // a strict subset and another flow would run.
    ASSERT_EQ(Manager->UsableServices(), kFitnessAndAwareness | BgService::Breadcrumb);

    // Three services are usable and two are wanted, so this takes the confirmed switch-off way.
    // The disable answer is left at its default, which lets the change through.
    auto reduced = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(reduced->Value, true);
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Manager->EnabledServices(), kFitnessAndAwareness);
    EXPECT_EQ(Provider->StrideLinkDeviceService().Service(), kFitnessAndAwareness);
}

TEST_F(AutomaticConfigurationTest, AnInitialCancelShowsTheFinalDialogAndAsksForNothing)
{
    Dialogs.Results.InitialDialogResult = DialogResult::Canceled;
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    // The player's refusal is an outcome, so the future succeeds with false. Failure is kept for
    // flows that break off without one.
    EXPECT_EQ(enabled->Value, false);
    EXPECT_EQ(Dialogs.Shown,
              (std::vector<std::string>{"initial Enable Stride Link / Track your steps", "final false"}));
    EXPECT_TRUE(NativeBridge.Requests.empty());
    EXPECT_TRUE(NativeBridge.Configures.empty());
    // No permission step lies between the two prompts, which shows that the flow ended at the
    // first dialog.
    EXPECT_EQ(Events.Events, (std::vector<std::string>{"initial", "final false"}));
}

TEST_F(AutomaticConfigurationTest, AllPermissionsGrantedAlreadyEnableTheBundleWithoutARequest)
{
    GrantAll();
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, true);
    EXPECT_TRUE(NativeBridge.Requests.empty());
    // One call carries both services as a bundle, not one call per service.
    ASSERT_EQ(NativeBridge.Configures.size(), 1u);
    EXPECT_EQ(NativeBridge.Configures[0].Services, kFitnessAndAwareness);
    EXPECT_EQ(NativeBridge.TokenRequests, 1);
    EXPECT_EQ(Dialogs.Shown.back(), "final true");
    EXPECT_EQ(Log->Count("Request permissions succeeded usable True worked True"), 1);
    EXPECT_EQ(Log->Count("Permission flow completed success = True"), 1);
}

TEST_F(AutomaticConfigurationTest, TheFlowAsksTheMissingPermissionsInKindOrderAndRecordsEachStep)
{
    // API 29: the background location still goes to the OS (refused once before, so not denied for good).
    SetDevice(29, 29);
    // Denied and DeniedForGood lead to different ways: a permission refused once can still be
    // asked from the OS, one refused for good needs the settings page.
    Table->Set(DevicePermissionTable::kBackgroundLocation, DevicePermissionTable::State::Denied);
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, true);
    // Nothing was granted beforehand, so all three kinds are missing and the order is fully
    // visible. The events below show the same walk as the telemetry ids 1, 2 and 3.
    EXPECT_EQ(
        NativeBridge.Requests,
        (std::vector<BgPermission>{BgPermission::Location, BgPermission::BackgroundLocation, BgPermission::Activity}));
    EXPECT_EQ(Events.Events,
              (std::vector<std::string>{"initial", "permission 1", "permission 2", "permission 3", "final true"}));
    EXPECT_EQ(Manager->EnabledServices(), kFitnessAndAwareness);
}

TEST_F(AutomaticConfigurationTest, CustomInitialAndFinalDialogsShowNothingAndRecordNoPrompts)
{
    GrantAll();
    // One permission is left missing so that the flow has a step to take; the two granted ones are
    // skipped.
    NativeBridge.Statuses[BgPermission::Activity] = Status::Unknown;
    // The disable texts are empty although their custom flag is false. Enable still runs, so the
    // check before requesting permissions doesn't depend on them.
    Manager->Configure({.WillProvideCustomInitialDialog = true,
                        .WillProvideCustomFinalDialog = true,
                        .WillProvideCustomDisableDialog = false,
                        .InitialDialogTitle = {},
                        .InitialDialogMessage = {},
                        .DisableDialogTitle = {},
                        .DisableDialogMessage = {}});
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, true);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(NativeBridge.Requests, std::vector<BgPermission>{BgPermission::Activity});
    // The step is still recorded, but neither prompt is, since the host's own dialogs take their
    // place.
    EXPECT_EQ(Events.Events, std::vector<std::string>{"permission 3"});
}

TEST_F(AutomaticConfigurationTest, ACustomDisableDialogReconfiguresAtOnce)
{
    GrantAll();
    NativeBridge.Configured = kFitnessAndAwareness;
    Manager->Configure({.WillProvideCustomInitialDialog = false,
                        .WillProvideCustomFinalDialog = false,
                        .WillProvideCustomDisableDialog = true,
                        .InitialDialogTitle = "Enable Stride Link",
                        .InitialDialogMessage = "Track your steps",
                        .DisableDialogTitle = {},
                        .DisableDialogMessage = {}});
    // Fitness is a strict subset of the usable pair, so this is the switch-off way. With the
    // custom flag set there is no confirmation, and the empty disable texts are accepted.
    auto reduced = Watch(Manager->Enable(BgService::Fitness));
    EXPECT_EQ(reduced->Value, true);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(Manager->EnabledServices(), BgService::Fitness);
}

TEST_F(AutomaticConfigurationTest, ACanceledManualDialogLeavesThePermissionAndTheFlowGoesOn)
{
    // API 30, target 30: background location goes the manual way; the player cancels its dialog.
    NativeBridge.Statuses[BgPermission::Location] = Status::GrantedInUse;
    // The flow takes this as a refusal of one permission and walks on to Activity, unlike a cancel
    // of the initial dialog, which ends the asking.
    Dialogs.Results.ManualDialogResult = DialogResult::Canceled;
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, false);
    EXPECT_EQ(Dialogs.Shown, (std::vector<std::string>{"initial Enable Stride Link / Track your steps",
                                                       "manual BackgroundLocation / ", "final false"}));
    EXPECT_EQ(NativeBridge.Requests, std::vector<BgPermission>{BgPermission::Activity}) << "the next one is asked";
    EXPECT_EQ(DeepLink.SettingsOpened, 0);
    EXPECT_EQ(Log->Count("request permissions failed."), 1);
    // Activity was asked, but background location is still missing, so nothing is configured for
    // either service.
    EXPECT_TRUE(NativeBridge.Configures.empty());
}

TEST_F(AutomaticConfigurationTest, AnOkManualDialogOnAForGoodDeniedPermissionOpensTheSettingsPage)
{
    // The player turns background location on there.
    NativeBridge.Statuses[BgPermission::Location] = Status::GrantedInUse;
    NativeBridge.Statuses[BgPermission::Activity] = Status::GrantedAlways;
    // Denied for good means that the OS can't be asked any more, so Ok in the manual dialog leads
    // to the settings page. With plain Denied the same answer leads to an OS request, as
    // ARefusedManualRequestFailsTheFlowAndALaterEnableWorks shows.
    Table->Set(DevicePermissionTable::kBackgroundLocation, DevicePermissionTable::State::DeniedForGood);
    Table->SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
    // The native side reads the page's change as the real library would.
    DeepLink.OnOpen = [this]
    {
        // Copies the grant to the bridge only if the table already holds it, so the test also
        // relies on the page's change being applied before OnOpen runs.
        if (Table->StateOf(DevicePermissionTable::kBackgroundLocation) == DevicePermissionTable::State::Granted)
            NativeBridge.Statuses[BgPermission::BackgroundLocation] = Status::GrantedAlways;
    };
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, true) << enabled->Failure.value_or("");
    EXPECT_EQ(DeepLink.SettingsOpened, 1);
    EXPECT_TRUE(NativeBridge.Requests.empty());
    EXPECT_EQ(Manager->EnabledServices(), kFitnessAndAwareness);
    EXPECT_EQ(Table->StateOf(DevicePermissionTable::kBackgroundLocation), DevicePermissionTable::State::Granted);
    // Index 0 is the initial dialog, so the manual one is the second shown.
    EXPECT_EQ(Dialogs.Shown[1], "manual BackgroundLocation / ");
}

TEST_F(AutomaticConfigurationTest, WithoutValidTextsBothFlowsFailWithTheirMessages)
{
    // Replaces the valid texts from SetUp with empty ones and leaves the custom flags false, so
    // neither flow has what it needs.
    Manager->Configure({});
    auto on = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(on->Failure, "Must call Configure with valid parameters before requesting permissions.");

    // With both services granted and configured, Enable with Unset enters the switch-off flow and
    // reaches its own check and message.
    GrantAll();
    NativeBridge.Configured = kFitnessAndAwareness;
    auto off = Watch(Manager->Enable(BgService::Unset));
    EXPECT_EQ(off->Failure, "Must call Configure with valid parameters before showing disable prompt.");
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(Log->Count("Must call Configure with valid parameters before requesting permissions."), 1);
    EXPECT_EQ(Log->Count("Must call Configure with valid parameters before showing disable prompt."), 1);
}

TEST_F(AutomaticConfigurationTest, ADialogRefusedBecauseAnotherShowsFailsTheFlowAndALaterEnableWorks)
{
    Dialogs.RefuseNext = true;
    auto first = Watch(Manager->Enable(kFitnessAndAwareness));
    // The dialog's own failure text comes through unchanged, and no permission has been asked by
    // then.
    EXPECT_EQ(first->Failure, "Dialog already being presented");
    EXPECT_TRUE(NativeBridge.Requests.empty());

    GrantAll();
    auto second = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(second->Value, true);
    EXPECT_EQ(Manager->EnabledServices(), kFitnessAndAwareness);
}

TEST_F(AutomaticConfigurationTest, AnAnswerOtherThanOkOrCanceledFailsTheFlowNamingIt)
{
    // A value that is neither Ok nor Canceled. The flow must not read it as either, and puts the
    // number in its failure text.
    Dialogs.Results.InitialDialogResult = static_cast<DialogResult>(7);
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Failure, "Initial permission dialog answered 7");
    EXPECT_TRUE(NativeBridge.Requests.empty());

    // With Location held, the next missing permission is the background location, whose manual
    // dialog then gives the odd answer. The request list is still empty from the first flow, so
    // the check below covers both.
    NativeBridge.Statuses[BgPermission::Location] = Status::GrantedInUse;
    Dialogs.Results.InitialDialogResult = DialogResult::Ok;
    Dialogs.Results.ManualDialogResult = static_cast<DialogResult>(2);
    auto manual = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(manual->Failure, "Manual permission dialog answered 2");
    EXPECT_TRUE(NativeBridge.Requests.empty()) << "the flow stops at the step left without an outcome";
    EXPECT_EQ(Dialogs.Shown.back(), "manual BackgroundLocation / ");
}

TEST_F(AutomaticConfigurationTest, AFailingOsRequestCountsAsNotGrantedAndTheFinalDialogStillShows)
{
    // On API 29 the walk begins with an OS request for Location, which is the one that fails here.
    SetDevice(29, 29);
    NativeBridge.FailRequests = true;
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    // Here the failed request becomes a plain false with a final dialog. When the request comes
    // from the manual way, as in the next test, the same error fails the whole flow.
    EXPECT_EQ(enabled->Value, false);
    EXPECT_EQ(NativeBridge.Requests, std::vector<BgPermission>{BgPermission::Location}) << "the walk stops there";
    EXPECT_EQ(Dialogs.Shown.back(), "final false");
    EXPECT_EQ(Log->Count("Error requesting permissions: Permission request already in progress"), 1);
}

TEST_F(AutomaticConfigurationTest, ARefusedManualRequestFailsTheFlowAndALaterEnableWorks)
{
    // On 30/30 the background location's manual request asks the OS, which refuses while another request is pending.
    NativeBridge.Statuses[BgPermission::Location] = Status::GrantedInUse;
    // Denied but not for good, so Ok in the manual dialog makes the flow ask the OS and not open
    // the settings page.
    Table->Set(DevicePermissionTable::kBackgroundLocation, DevicePermissionTable::State::Denied);
    NativeBridge.FailRequests = true;
    auto refused = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(refused->Failure, "Permission request already in progress");
    EXPECT_NE(Dialogs.Shown.back(), "final false") << "no final dialog for a flow left without an outcome";

    // Only the bridge's refusal is lifted; the table and statuses stay. The second Enable
    // succeeding shows that the broken flow left nothing behind that blocks a new one.
    NativeBridge.FailRequests = false;
    auto later = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(later->Value, true);
    EXPECT_EQ(Manager->EnabledServices(), kFitnessAndAwareness);
}

TEST_F(AutomaticConfigurationTest, AFlowCompletesOnceWhateverArrivesLate)
{
    Dialogs.Hold = true;
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_FALSE(enabled->Completed());
    // Completing the initial dialog shows the final one within this same call, and with Hold still
    // set it waits for the next Answer.
    Dialogs.Answer(DialogResult::Canceled); // initial
    EXPECT_FALSE(enabled->Completed()) << "the final dialog is still open";
    Dialogs.Answer(DialogResult::Ok); // final
    EXPECT_EQ(enabled->Value, false);

    // A manager that went while its dialog was open: the late answer finds it gone and changes nothing.
    auto orphan = Watch(Manager->Enable(kFitnessAndAwareness));
    // The manager goes while the open promise stays with Dialogs, a fixture member, so the answer
    // below still has something to complete.
    Factory->Dispose();
    Dialogs.Answer(DialogResult::Ok);
    EXPECT_EQ(orphan->Failure, "The permission request service was disposed during the flow.");
    EXPECT_TRUE(NativeBridge.Requests.empty());
    EXPECT_TRUE(NativeBridge.Configures.empty());
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

// Reuses the whole fixture, with the same device, bridge and dialogs, and adds a record of how
// each request was answered.
class RequestRoutes : public AutomaticConfigurationTest
{
protected:
    void SetUp() override
    {
        AutomaticConfigurationTest::SetUp();
        // Needs the provider made by the base SetUp just before. The observer captures this
        // fixture, and the provider is reset in TearDown before the fixture is destroyed.
        Provider->Permissions().SetRequestObserver(
            [this](BgPermission permission, DevicePermissions::PermissionRoute route, bool granted) {
                // Builds texts such as "Location granted os": permission, outcome, then the way
                // the answer came.
                Routes.push_back(ToString(permission) + (granted ? " granted " : " refused ") +
                                 DevicePermissions::NameOf(route));
            });
    }
    std::vector<std::string> Routes;
};

TEST_F(RequestRoutes, EachAnsweredRequestTellsItsWayAndOutcome)
{
    // 30/30: location from the OS, background location on the settings page, activity refused by the OS.
    Table->Set(DevicePermissionTable::kBackgroundLocation, DevicePermissionTable::State::DeniedForGood);
    Table->SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
    DeepLink.OnOpen = [this]
    {
        // Sets the bridge's status without looking at the table, unlike the settings page test
        // above, because the route is what matters here.
        NativeBridge.Statuses[BgPermission::BackgroundLocation] = Status::GrantedAlways;
    };
    // A preset refusal for Activity alone. Location has no preset and is granted by the scripted
    // bridge.
    NativeBridge.Answers[BgPermission::Activity] = Status::Denied;
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    // Two of the three are granted, but one refusal is enough to make the outcome false.
    EXPECT_EQ(enabled->Value, false);
    EXPECT_EQ(Routes, (std::vector<std::string>{"Location granted os", "BackgroundLocation granted settings",
                                                "Activity refused os"}));
}

TEST_F(RequestRoutes, ACanceledManualDialogIsTheManualWayRefused)
{
    NativeBridge.Statuses[BgPermission::Location] = Status::GrantedInUse;
    // With Location and Activity held, background location is the one step left, so a single route
    // is expected.
    NativeBridge.Statuses[BgPermission::Activity] = Status::GrantedAlways;
    Dialogs.Results.ManualDialogResult = DialogResult::Canceled;
    auto enabled = Watch(Manager->Enable(kFitnessAndAwareness));
    EXPECT_EQ(enabled->Value, false);
    // The dialog was canceled before an OS request or the settings page came into play, so the way
    // is told as manual and not as os or settings.
    EXPECT_EQ(Routes, std::vector<std::string>{"BackgroundLocation refused manual"});
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
