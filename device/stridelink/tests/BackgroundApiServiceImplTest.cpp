// The native tracker bridge against the stand-in library: the start through the Android bridge, the configuration
// kept in step with the server (download when equal, upload when different), the token hand-over, permission and
// session requests answered from the library's threads and completed one per frame, and the mends: callbacks after
// Dispose dropped, Dispose failing pending promises, entry points that do not resolve answering failure values,
// native values above the enumerations.

#include "device/stridelink/BackgroundDeviceService.h"
#include "device/stridelink/StrideLinkException.h"
#include "device/stridelink/StrideLinkHost.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/GameObject.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvane::Platform::StrideLink::Testing
{
namespace
{

namespace Auth = Com::Corvaneproject::Platform::Auth;
namespace Protos = Corvane::Platform::Internal::Protos;

// What a future ended with, and in which frame.
template <typename T> struct Outcome
{
    std::optional<T> Value;
    std::string Failure;
    std::int64_t Frame = -1;
};

template <typename T> std::shared_ptr<Outcome<T>> Watch(Promises::Future<T> future, Ruvadi::Engine::Runtime& runtime)
{
    auto outcome = std::make_shared<Outcome<T>>();
    future
        .OnSucceeded(
            [outcome, &runtime](T value)
            {
                outcome->Value = value;
                outcome->Frame = runtime.FrameCount();
            })
        .OnFailed(
            [outcome, &runtime](const Promises::ExceptionPtr& e)
            {
                outcome->Failure = e->what();
                outcome->Frame = runtime.FrameCount();
            })
        .Dispose();
    return outcome;
}

std::string SettingsReply(Protos::GetStrideLinkSettingsResponseProto::Types::Status status, bool fitness,
                          bool awareness, bool sensor)
{
    Protos::GetStrideLinkSettingsResponseProto reply;
    reply.Status = status;
    auto& settings = reply.StrideLinkSettings.Mutable();
    settings.FitnessServiceEnabled = fitness;
    settings.AwarenessServiceEnabled = awareness;
    settings.SensorServiceEnabled = sensor;
    return reply.ToByteArray();
}

std::string UpdateReply(Protos::UpdateStrideLinkSettingsResponseProto::Types::Status status)
{
    Protos::UpdateStrideLinkSettingsResponseProto reply;
    reply.Status = status;
    return reply.ToByteArray();
}

class BackgroundApiServiceImplTest : public StrideLinkFixture
{
};

TEST_F(BackgroundApiServiceImplTest, StartLoadsBothLibrariesAndConfiguresTheCore)
{
    auto& bridge = StartedBridge();

    EXPECT_TRUE(bridge.IsCurrentInstance());
    EXPECT_EQ(Java->LoadedLibraries(), (std::vector<std::string>{"CorvaneLabsPlugin", "stridelink"}));
    EXPECT_EQ(Fake.CallCount("BGCoreConfigure"), 1);
}

TEST_F(BackgroundApiServiceImplTest, AStartThatThrowsInTheAndroidBridgeAnswersFalseAndSkipsTheCoreConfiguration)
{
    Java->ThrowOn("System.loadLibrary(\"stridelink\")", "java.lang.UnsatisfiedLinkError", "not found");
    auto& bridge = BackgroundApiServiceFactory::Make(*Runtime, EntryPoints);

    EXPECT_FALSE(bridge.InitializeAPIService("h", 1, "p", "v", "stride_link", &Plugin));
    EXPECT_EQ(Log->Count("Loading native library failed"), 1);
    EXPECT_TRUE(bridge.IsCurrentInstance());
    EXPECT_EQ(Fake.CallCount("BGCoreConfigure"), 0);
}

TEST_F(BackgroundApiServiceImplTest, ANativeClientThatAnswersAFailureStillGetsTheCoreConfiguration)
{
    Java->SetInitializeClientResult(static_cast<std::int32_t>(ApiError::PluginNotReady));
    auto& bridge = BackgroundApiServiceFactory::Make(*Runtime, EntryPoints);

    EXPECT_FALSE(bridge.InitializeAPIService("h", 1, "p", "v", "stride_link", &Plugin));
    EXPECT_EQ(Fake.CallCount("BGCoreConfigure"), 1);
}

TEST_F(BackgroundApiServiceImplTest, WithoutTheLibraryEveryEntryPointAnswersItsFailureValueAndLogsOnce)
{
    auto& bridge = BackgroundApiServiceFactory::Make(
        *Runtime, std::make_shared<StrideLinkEntryPoints>(NativeLibrary::Missing("libstridelink.so")));
    bridge.InitializeAPIService("h", 1, "p", "v", "stride_link", &Plugin);

    EXPECT_EQ(bridge.ServicesAvailable(), BgService::Unset);
    EXPECT_EQ(bridge.ConfiguredServices(), BgService::Unset);
    EXPECT_EQ(bridge.ConfiguredServices(), BgService::Unset);
    EXPECT_EQ(bridge.PermissionStatus(BgPermission::Location), BgPermissionStatus::Unknown);
    EXPECT_FALSE(bridge.HasPreciseLocationAccess());
    EXPECT_FALSE(bridge.CreateBreadcrumbSession(
        {.context = "c", .durationS = 1, .minUpdateIntervalS = 1, .notificationMessage = "m"}));
    EXPECT_EQ(bridge.UpdateBackgroundToken(nullptr), ApiError::InternalError);
    auto permission = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    EXPECT_EQ(permission->Value, BgPermissionStatus::Unknown);
    EXPECT_FALSE(bridge.PermissionRequestInProgress());
    EXPECT_EQ(Log->Count("Native entry point BGConfiguredServices of libstridelink.so could not be resolved; its calls "
                         "answer failure"),
              1);
}

TEST_F(BackgroundApiServiceImplTest, ConfiguringTheServicesAlreadyConfiguredDownloadsAndAppliesTheServersRecord)
{
    auto& bridge = StartedBridge();
    bridge.ConfigureServices(BgService::Fitness | BgService::Awareness, false).Dispose();

    auto done = Watch(bridge.ConfigureServices(BgService::Fitness | BgService::Awareness, true), *Runtime);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1u);
    EXPECT_EQ(Plugin.Rpc.Held.front().Method, 640002);
    EXPECT_EQ(Plugin.Rpc.Held.front().Payload, "");
    EXPECT_EQ(Plugin.Rpc.LastTimeoutMs, 10000);
    EXPECT_EQ(Plugin.Rpc.LastRetryDelayMs, 1000);
    Plugin.Rpc.Answer(
        RpcStatus::Success,
        SettingsReply(Protos::GetStrideLinkSettingsResponseProto::Types::Status::SUCCESS, true, false, true));

    EXPECT_EQ(done->Value, true);
    EXPECT_EQ(bridge.ConfiguredServices(), BgService::Fitness | BgService::Sensor);
}

TEST_F(BackgroundApiServiceImplTest, ConfiguringOtherServicesUploadsOnlyTheStoredFlagsAndAppliesTheRequest)
{
    auto& bridge = StartedBridge();
    const auto wanted = BgService::Fitness | BgService::Breadcrumb | BgService::PersistentLocation;

    auto done = Watch(bridge.ConfigureServices(wanted, true), *Runtime);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1u);
    EXPECT_EQ(Plugin.Rpc.Held.front().Method, 640003);
    auto upload = Protos::UpdateStrideLinkSettingsRequestProto::ParseFrom(Plugin.Rpc.Held.front().Payload);
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->StrideLinkSettings->FitnessServiceEnabled);
    EXPECT_FALSE(upload->StrideLinkSettings->AwarenessServiceEnabled);
    EXPECT_FALSE(upload->StrideLinkSettings->SensorServiceEnabled);
    EXPECT_FALSE(upload->StrideLinkSettings->PersistentBreadcrumbServiceEnabled);
    Plugin.Rpc.Answer(RpcStatus::Success,
                      UpdateReply(Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::SUCCESS));

    EXPECT_EQ(done->Value, true);
    EXPECT_EQ(bridge.ConfiguredServices(), wanted);
}

TEST_F(BackgroundApiServiceImplTest, ASwitchOnAnsweredAfterTheBridgeWentFailsAndAsksForNoToken)
{
    auto& bridge = StartedBridge();
    AwarenessDeviceService awareness(bridge, nullptr);
    auto done = Watch(awareness.Enable(true), *Runtime);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1u);
    StrideLinkHost::Dispose(*Runtime);
    Frame(); // the host object and the bridge on it go

    Plugin.Rpc.Answer(RpcStatus::Success,
                      UpdateReply(Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::SUCCESS));

    EXPECT_FALSE(done->Value);
    EXPECT_EQ(done->Failure, "Call InitializeAPIService before using");
    EXPECT_TRUE(Plugin.Rpc.Held.empty()) << "no registration from a bridge that is gone";
}

struct FailedSettingsCase
{
    const char* Name;
    RpcStatus Status;
    bool Download;
    std::string Line;
};

class FailedSettings : public BackgroundApiServiceImplTest, public testing::WithParamInterface<FailedSettingsCase>
{
};

TEST_P(FailedSettings, CompleteFalseAndApplyNothing)
{
    auto& bridge = StartedBridge();
    const auto wanted = GetParam().Download ? BgService::Unset : BgService::Awareness;

    auto done = Watch(bridge.ConfigureServices(wanted, true), *Runtime);
    const std::string reply =
        GetParam().Download
            ? SettingsReply(Protos::GetStrideLinkSettingsResponseProto::Types::Status::ERROR_UNKNOWN, true, true, true)
            : UpdateReply(Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::ERROR_UNKNOWN);
    Plugin.Rpc.Answer(GetParam().Status, GetParam().Status == RpcStatus::Success ? reply : std::string());

    EXPECT_EQ(done->Value, false);
    EXPECT_EQ(Fake.CallCount("BGConfigure"), 0);
    EXPECT_EQ(Log->Count(GetParam().Line), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSettings,
                         testing::Values(FailedSettingsCase{"DownloadReplyStatus", RpcStatus::Success, true,
                                                            "Rpc failed: Status Success response status ERROR_UNKNOWN"},
                                         FailedSettingsCase{"DownloadRpcStatus", RpcStatus::ServerError, true,
                                                            "RPC failed RpcStatus: ServerError"},
                                         FailedSettingsCase{
                                             "UploadReplyStatus", RpcStatus::Success, false,
                                             "Rpc failed: Status Success response status ERROR_UNKNOWN, "},
                                         FailedSettingsCase{"UploadRpcStatus", RpcStatus::NoRetriesError, false,
                                                            "RPC failed RpcStatus: NoRetriesError"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BackgroundApiServiceImplTest, ASendThatRaisesCompletesFalseAtOnce)
{
    auto& bridge = StartedBridge();
    Plugin.Rpc.ThrowOnSend = true;

    auto done = Watch(bridge.ConfigureServices(BgService::Fitness, true), *Runtime);

    EXPECT_EQ(done->Value, false);
    EXPECT_EQ(Log->Count("Rpc 7 Failed. Exception 5: send refused"), 1);
}

TEST_F(BackgroundApiServiceImplTest, AReplyThatDoesNotParseIsAFailedCall)
{
    auto& bridge = StartedBridge();
    auto done = Watch(bridge.ConfigureServices(BgService::Unset, true), *Runtime);

    Plugin.Rpc.Answer(RpcStatus::Success, std::string("\x0a\x05\x01", 3));

    EXPECT_EQ(done->Value, false);
    EXPECT_TRUE(Log->Contains("reply could not be read"));
}

TEST_F(BackgroundApiServiceImplTest, TheRegistrationHandsTheSerializedTokenToTheNativeSideAndLogsNoneOfIt)
{
    auto& bridge = StartedBridge();
    bridge.GetAndUpdateBackgroundToken();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1u);
    EXPECT_EQ(Plugin.Rpc.Held.front().Method, 230000);
    EXPECT_EQ(Plugin.Rpc.Held.front().Payload, std::string("\x0a\x0bstride_link", 13));

    Auth::RegisterBackgroundDeviceResponseProto reply;
    reply.Status = Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS;
    reply.Token.Mutable().Token = "secret-token-bytes";
    reply.Token.Mutable().ExpirationTime = 99;
    const auto serializedSize = static_cast<std::int32_t>(reply.Token->CalculateSize());
    Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());

    EXPECT_EQ(Fake.TokenLength(), serializedSize);
    for (const auto& line : Log->Lines())
        EXPECT_EQ(line.Message.find("secret-token-bytes"), std::string::npos) << line.Message;
}

TEST_F(BackgroundApiServiceImplTest, ARegistrationReplyWithoutATokenClearsTheNativeToken)
{
    auto& bridge = StartedBridge();
    Auth::BackgroundToken token;
    token.Token = "abc";
    ASSERT_EQ(bridge.UpdateBackgroundToken(&token), ApiError::Success);
    ASSERT_GT(Fake.TokenLength(), 0);

    bridge.GetAndUpdateBackgroundToken();
    Auth::RegisterBackgroundDeviceResponseProto reply;
    reply.Status = Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS;
    Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());

    EXPECT_EQ(Fake.TokenLength(), -1);
}

TEST_F(BackgroundApiServiceImplTest, AFailedRegistrationIsAWarningAndLeavesTheToken)
{
    auto& bridge = StartedBridge();
    bridge.GetAndUpdateBackgroundToken();
    Plugin.Rpc.Answer(RpcStatus::AuthenticationError);

    EXPECT_EQ(Log->Count("Rpc Failed: RpcStatus AuthenticationError Status UNSET"), 1);
    EXPECT_EQ(Fake.CallCount("BGUpdateBackgroundToken"), 0);
}

TEST_F(BackgroundApiServiceImplTest, LogoutClearsTheTokenAndConfiguresNothingWithoutAServerCall)
{
    auto& bridge = StartedBridge();
    bridge.ConfigureServices(BgService::Fitness, false).Dispose();
    Auth::BackgroundToken token;
    token.Token = "abc";
    ASSERT_EQ(bridge.UpdateBackgroundToken(&token), ApiError::Success);

    bridge.OnLogout();

    EXPECT_EQ(Fake.TokenLength(), -1);
    EXPECT_EQ(bridge.ConfiguredServices(), BgService::Unset);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
}

TEST_F(BackgroundApiServiceImplTest, AnOverlappingPermissionRequestFailsAtOnceAndTheFirstCompletesLater)
{
    auto& bridge = StartedBridge();
    DeliverManually(Native::kStrideLinkAnswerPermission, 2);

    auto first = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    auto second = Watch(bridge.RequestPermission(BgPermission::Activity), *Runtime);
    EXPECT_EQ(second->Failure, "Permission request already in progress");
    Fake.DeliverPending();
    Frame();

    EXPECT_EQ(first->Value, BgPermissionStatus::GrantedInUse);
    EXPECT_FALSE(bridge.PermissionRequestInProgress());
}

TEST_F(BackgroundApiServiceImplTest, RefusedRequestsCompleteAtOnceAndANewOneIsAccepted)
{
    auto& bridge = StartedBridge();
    auto refused = Fake.DefaultAnswer();
    refused.refuseCode = 2;
    Fake.PushAnswer(Native::kStrideLinkAnswerPermission, &refused);
    Fake.PushAnswer(Native::kStrideLinkAnswerSession, &refused);

    auto permission = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    EXPECT_EQ(permission->Value, BgPermissionStatus::Unknown);
    ASSERT_TRUE(bridge.CreateBreadcrumbSession(
        {.context = "walk", .durationS = 60, .minUpdateIntervalS = 5, .notificationMessage = "Recording your walk"}));
    auto session = Watch(bridge.EnableBreadcrumbSession("walk", true), *Runtime);
    EXPECT_EQ(session->Value, false);

    DeliverManually(Native::kStrideLinkAnswerPermission);
    auto next = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    EXPECT_TRUE(bridge.PermissionRequestInProgress());
    Fake.DeliverPending();
    Frame();
    EXPECT_EQ(next->Value, BgPermissionStatus::GrantedAlways);
}

TEST_F(BackgroundApiServiceImplTest, TwoCallbacksOfOneFrameCompleteInTwoFramesInArrivalOrderTheDuplicateDropped)
{
    auto& bridge = StartedBridge();
    auto answer = Fake.DefaultAnswer();
    answer.delivery = Native::kStrideLinkDeliverManual;
    answer.value = 3;
    answer.secondAnswer = 1;
    answer.secondValue = 4;
    Fake.SetAnswer(Native::kStrideLinkAnswerPermission, &answer);

    auto request = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    Fake.DeliverPending();
    Fake.DeliverPending();
    ASSERT_EQ(bridge.Queue()->Count(), 2u);
    Frame();
    const auto firstFrame = Runtime->FrameCount();
    EXPECT_EQ(request->Value, BgPermissionStatus::GrantedAlways);
    EXPECT_EQ(request->Frame, firstFrame);
    Frame();

    EXPECT_EQ(bridge.Queue()->Count(), 0u);
    EXPECT_EQ(Log->Count("BackgroundApiServiceImpl Bad usage of callback: promise NULL in progress False"), 1);
}

TEST_F(BackgroundApiServiceImplTest, APermissionAndASessionAnsweredInOneFrameCompleteInTwoFramesInArrivalOrder)
{
    auto& bridge = StartedBridge();
    ASSERT_TRUE(bridge.CreateBreadcrumbSession(
        {.context = "walk", .durationS = 60, .minUpdateIntervalS = 5, .notificationMessage = "m"}));
    DeliverManually(Native::kStrideLinkAnswerSession);
    DeliverManually(Native::kStrideLinkAnswerPermission);
    auto session = Watch(bridge.EnableBreadcrumbSession("walk", true), *Runtime);
    auto permission = Watch(bridge.RequestPermission(BgPermission::Activity), *Runtime);
    ASSERT_EQ(Fake.DeliverPending(), 2);

    Frame();
    EXPECT_EQ(session->Value, true);
    EXPECT_FALSE(permission->Value.has_value());
    Frame();

    EXPECT_EQ(permission->Value, BgPermissionStatus::GrantedAlways);
    EXPECT_EQ(permission->Frame, session->Frame + 1);
}

TEST_F(BackgroundApiServiceImplTest, APermissionAnswerWhileThePlugInIsPausedCompletesAtTheEndOfTheFrame)
{
    auto& bridge = StartedBridge();
    DeliverManually(Native::kStrideLinkAnswerPermission);
    Plugin.State = Mirrin::PluginState::Pause;
    std::optional<BgPermissionStatus> inUpdate;
    auto request = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    Fake.DeliverPending();

    const auto id =
        Runtime->AddFrameStage(Ruvadi::Engine::FrameStage::Routines, "probe", [&] { inUpdate = request->Value; });
    Frame();
    Runtime->RemoveFrameStage(id);

    EXPECT_FALSE(inUpdate.has_value()) << "not yet after the frame's Update";
    EXPECT_EQ(request->Value, BgPermissionStatus::GrantedAlways);
    EXPECT_EQ(request->Frame, Runtime->FrameCount());
}

TEST_F(BackgroundApiServiceImplTest, APermissionStatusAboveTheEnumerationIsReadAsUnknown)
{
    auto& bridge = StartedBridge();
    DeliverManually(Native::kStrideLinkAnswerPermission, 9);
    Fake.SetPermissionStatus(static_cast<std::uint64_t>(BgPermission::Activity), 77);

    auto request = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    Fake.DeliverPending();
    Frame();

    EXPECT_EQ(request->Value, BgPermissionStatus::Unknown);
    EXPECT_EQ(bridge.PermissionStatus(BgPermission::Activity), BgPermissionStatus::Unknown);
    EXPECT_TRUE(Log->Contains("is not a known status; read as Unknown"));
}

TEST_F(BackgroundApiServiceImplTest, ServiceBitsAboveTheEnumerationAreDropped)
{
    auto& bridge = StartedBridge();
    Fake.SetServicesAvailable(64 | 3);

    EXPECT_EQ(bridge.ServicesAvailable(), BgService::Fitness | BgService::Awareness);
    EXPECT_TRUE(Log->Contains("has bits the tracker does not know"));
}

TEST_F(BackgroundApiServiceImplTest, ABadlyFilledSessionStateReadsAsAnEndedSession)
{
    auto& bridge = StartedBridge();
    ASSERT_TRUE(bridge.CreateBreadcrumbSession(
        {.context = "walk", .durationS = 60, .minUpdateIntervalS = 5, .notificationMessage = "m"}));
    Fake.SetSessionStateFill(1, -5, 7);

    const auto state = bridge.QueryBreadcrumbSession("walk");

    EXPECT_EQ(state.remainingDurationS, 0);
    EXPECT_FALSE(state.sessionActive);
}

TEST_F(BackgroundApiServiceImplTest, ASessionAnswerFromTheLibrarysThreadCompletesOnTheMainThread)
{
    auto& bridge = StartedBridge();
    ASSERT_TRUE(bridge.CreateBreadcrumbSession(
        {.context = "walk", .durationS = 60, .minUpdateIntervalS = 5, .notificationMessage = "m"}));
    auto session = Watch(bridge.EnableBreadcrumbSession("walk", true), *Runtime);
    auto overlapping = Watch(bridge.EnableBreadcrumbSession("walk", false), *Runtime);
    ASSERT_EQ(Fake.WaitIdle(2000), 1);
    EXPECT_FALSE(session->Value.has_value());
    Frame();

    EXPECT_EQ(session->Value, true);
    EXPECT_EQ(overlapping->Failure, "Enable session request already in progress");
    EXPECT_EQ(Log->Count("Session callback complete: True"), 1);
}

TEST_F(BackgroundApiServiceImplTest, DisposeFailsThePendingRequestsAndDropsTheirLateAnswers)
{
    auto& bridge = StartedBridge();
    DeliverManually(Native::kStrideLinkAnswerPermission);
    auto request = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);

    bridge.Dispose();
    EXPECT_EQ(request->Failure, "Call InitializeAPIService before using");
    EXPECT_EQ(Fake.CallCount("BackgroundShutdownClient"), 1);
    Fake.DeliverPending();
    Frame();

    EXPECT_EQ(Log->Count("PermissionsCallback: Call InitializeAPIService before using"), 1);
    EXPECT_EQ(bridge.Queue()->Count(), 0u);
    bridge.Dispose();
    EXPECT_EQ(Fake.CallCount("BackgroundShutdownClient"), 1) << "a second Dispose does nothing";
}

TEST_F(BackgroundApiServiceImplTest, AnAnswerQueuedBeforeDisposeIsDroppedOnTheMainThread)
{
    auto& bridge = StartedBridge();
    DeliverManually(Native::kStrideLinkAnswerPermission);
    auto request = Watch(bridge.RequestPermission(BgPermission::Location), *Runtime);
    Fake.DeliverPending();
    ASSERT_EQ(bridge.Queue()->Count(), 1u);

    bridge.Dispose();
    Frame();

    EXPECT_EQ(request->Failure, "Call InitializeAPIService before using");
    EXPECT_EQ(Log->Count("FinishPermissionsRequest: Call InitializeAPIService before using"), 1);
}

TEST_F(BackgroundApiServiceImplTest, DisposingABridgeThatIsNotCurrentDoesNothing)
{
    auto& current = StartedBridge();
    auto& other = StrideLinkHost::Instance(*Runtime).AddComponent<BackgroundApiServiceImpl>(EntryPoints);

    other.Dispose();

    EXPECT_TRUE(current.IsCurrentInstance());
    EXPECT_EQ(Fake.CallCount("BackgroundShutdownClient"), 0);
}

TEST_F(BackgroundApiServiceImplTest, StartingAnotherBridgeDisposesTheCurrentOne)
{
    auto& first = StartedBridge();
    auto& second = StrideLinkHost::Instance(*Runtime).AddComponent<BackgroundApiServiceImpl>(EntryPoints);

    second.InitializeAPIService("h", 1, "p", "v", "stride_link", &Plugin);

    EXPECT_FALSE(first.IsCurrentInstance());
    EXPECT_TRUE(second.IsCurrentInstance());
    EXPECT_EQ(Fake.CallCount("BackgroundShutdownClient"), 1);
}

TEST_F(BackgroundApiServiceImplTest, TheConfigurationSurvivesARestartInTheDataFolder)
{
    Ruvadi::Engine::Testing::ScratchFolder folder("stridelink-restart");
    ASSERT_EQ(Fake.SetDataFolder(folder.Path().c_str()), 0);
    {
        auto& bridge = StartedBridge();
        bridge.ConfigureServices(BgService::Fitness | BgService::Awareness, false).Dispose();
    }
    Fake.Reset();
    ASSERT_EQ(Fake.SetDataFolder(folder.Path().c_str()), 0);

    auto& restarted = StrideLinkHost::Instance(*Runtime).AddComponent<BackgroundApiServiceImpl>(EntryPoints);
    EXPECT_EQ(restarted.ConfiguredServices(), BgService::Fitness | BgService::Awareness);
}

TEST_F(BackgroundApiServiceImplTest, TheLastFitnessTimeIsSecondsSinceTheEpoch)
{
    auto& bridge = StartedBridge();
    Fake.SetLastFitnessDataReceivedTime(86400);
    EXPECT_EQ(bridge.LastFitnessDataReceivedTime(), DateTime{} + std::chrono::hours(24));

    Fake.SetLastFitnessDataReceivedTime(~std::uint64_t{0});
    EXPECT_EQ(bridge.LastFitnessDataReceivedTime(), DateTime{});
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Testing
