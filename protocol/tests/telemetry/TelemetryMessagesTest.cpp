// Golden bytes of the telemetry messages: records and envelopes, the common filter, the pre-login tracking
// messages and their V1 envelope, the upload envelope, the approved common wrapper and its events.

#include "protocol/runtime/EnumNames.h"
#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "protocol/telemetry/ClientTelemetryMetric.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "protocol/telemetry/CommonTelemetryPlatformCoreGameFeatures.msg.h"
#include "protocol/telemetry/CommonTelemetryPlexo.msg.h"
#include "protocol/telemetry/CommonTelemetryPrelogin.msg.h"
#include "protocol/telemetry/CommonTelemetryQuorrelPoiSubmission.msg.h"
#include "protocol/telemetry/CommonTelemetryShop.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Ruvadi::Protocol::EnumName;

using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;
using AgeGateCase = PlatformPreAgeGateTrackingPlexoproto::PlatformPreAgeGateEventOneofCase;
using LoginCase = PlatformPreLoginTrackingPlexoproto::PlatformPreLoginEventOneofCase;
using DataCase = ApprovedCommonTelemetryProto::TelemetryDataOneofCase;

// A record id in the 26-character ULID text form.
constexpr const char* kRecordId = "01ARZ3NDEKTSV4RRFFQ69G5FAV";

class TelemetryWire : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(TelemetryWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

// Records, envelopes and the messages of the receiving side.
const GoldenRow kRecordsAndBatches[] = {
    Writes<ClientTelemetryRecordProto>(
        "RecordAsTheClientBuildsIt",
        [](ClientTelemetryRecordProto& m)
        {
            m.RecordId = kRecordId;
            ApprovedCommonTelemetryProto wrapper;
            wrapper.SetLogIn({});
            m.EncodedMessage = wrapper.ToByteArray();
            m.ClientTimestampMs = 1;
            m.CommonFilters.Mutable().ApplicationIdentifier = "a";
            m.CommonFilters.Mutable().SamplingProbability = 1.0;
        },
        "0a 1a " + Hex(kRecordId) + " 12 02 32 00 18 01 52 0c 0a 01 61 31 00 00 00 00 00 00 f0 3f"),
    Writes<ClientTelemetryBatchProto>(
        "NewGameEnvelope",
        [](ClientTelemetryBatchProto& m)
        {
            m.TelemetryScopeId = ScopeId::GAME;
            m.ApiVersion = std::string("1");
            m.MessageVersion = "1";
        },
        "08 02 22 01 31 2a 01 31"),
    Writes<ClientTelemetryBatchProto>(
        "UnsetScopeIsLeftOut",
        [](ClientTelemetryBatchProto& m)
        {
            m.ApiVersion = std::string("1");
            m.MessageVersion = "1";
        },
        "22 01 31 2a 01 31"),
    Reads<ClientTelemetryBatchProto>(
        "EventsKeepTheirOrder", "08 04 12 03 0a 01 61 12 03 0a 01 62",
        [](const ClientTelemetryBatchProto& m)
        {
            EXPECT_EQ(m.TelemetryScopeId, ScopeId::COMMON);
            ASSERT_EQ(m.Events.size(), 2u);
            EXPECT_EQ(m.Events[0].RecordId, "a");
            EXPECT_EQ(m.Events[1].RecordId, "b");
        },
        "08 04 12 03 0a 01 61 12 03 0a 01 62"),
    Reads<ClientTelemetryBatchProto>(
        "UndeclaredFieldIsDropped", "08 02 30 01",
        [](const ClientTelemetryBatchProto& m) { EXPECT_EQ(m.TelemetryScopeId, ScopeId::GAME); }, "08 02"),
    Writes<Datapoint>(
        "ZeroLongIsStillWritten", [](Datapoint& m) { m.SetLong(0); }, "08 00"),
    Reads<Datapoint>(
        "LastValueMemberWins", "08 05 11 00 00 00 00 00 00 f0 3f",
        [](const Datapoint& m)
        {
            EXPECT_EQ(m.ValueCase(), Datapoint::ValueOneofCase::Double);
            EXPECT_EQ(m.Double(), 1.0);
            EXPECT_EQ(m.Long(), 0);
        },
        "11 00 00 00 00 00 00 f0 3f"),
    Reads<ClientTelemetryRecordResult>(
        "StatusTwentyIsSuccess", "10 14",
        [](const ClientTelemetryRecordResult& m)
        { EXPECT_EQ(m.Status, ClientTelemetryRecordResult::Types::Status::SUCCESS); },
        "10 14"),
    Reads<ClientTelemetryRecordResult>(
        "StatusOneIsAPlainNumber", "10 01",
        [](const ClientTelemetryRecordResult& m)
        {
            EXPECT_EQ(static_cast<std::int32_t>(m.Status), 1);
            EXPECT_EQ(EnumName(m.Status), "");
        },
        "10 01"),
    Writes<MetricRecord>(
        "MetricRecordFields",
        [](MetricRecord& m)
        {
            m.ServerData.Mutable().ExperimentIds = {3};
            m.Datapoint.Mutable().SetBoolean(true);
            m.Datapoint.Mutable().Kind = Datapoint::Types::Kind::CUMULATIVE;
        },
        "0a 03 22 01 03 12 04 18 01 28 03"),
};
INSTANTIATE_TEST_SUITE_P(RecordsAndBatches, TelemetryWire, testing::ValuesIn(kRecordsAndBatches), GoldenRowName);

// The common filter block and the client environment.
const GoldenRow kCommonFilter[] = {
    Writes<ClientTelemetryCommonFilterProto>(
        "SamplingProbabilityIsADouble", [](ClientTelemetryCommonFilterProto& m) { m.SamplingProbability = 1.0; },
        "31 00 00 00 00 00 00 f0 3f"),
    Writes<ClientTelemetryCommonFilterProto>(
        "ZeroSamplingProbabilityIsLeftOut", [](ClientTelemetryCommonFilterProto& m) { m.LocaleCountryCode = "NZ"; },
        "22 02 4e 5a"),
    Writes<ClientTelemetryCommonFilterProto>(
        "GraphicsFieldsHaveTwoByteTags",
        [](ClientTelemetryCommonFilterProto& m)
        {
            m.GraphicsDeviceVendor = std::string("v");
            m.GraphicsShaderLevel = "s";
        },
        "8a 01 01 76 a2 01 01 73"),
    Reads<ClientTelemetryCommonFilterProto>(
        "FieldThirteenIsDropped", "6a 01 78 52 02 65 6e",
        [](const ClientTelemetryCommonFilterProto& m) { EXPECT_EQ(m.LanguageCode, "en"); }, "52 02 65 6e"),
    Writes<StartupMeasurementProto>(
        "StartupMeasurementWithComponents",
        [](StartupMeasurementProto& m)
        {
            m.NumStarts = 2;
            auto& component = m.LoadDurations.emplace_back();
            component.ComponentName = "c";
            component.LoadDurationMs = 5;
        },
        "08 02 52 05 0a 01 63 10 05"),
    Writes<ClientEnvironmentProto>(
        "ClientEnvironmentEnds",
        [](ClientEnvironmentProto& m)
        {
            m.LanguageCode = "en";
            m.GraphicsShaderLevel = std::string("s");
        },
        "0a 02 65 6e 5a 01 73"),
};
INSTANTIATE_TEST_SUITE_P(CommonFilter, TelemetryWire, testing::ValuesIn(kCommonFilter), GoldenRowName);

// The pre-login tracking messages.
const GoldenRow kPreLoginTracking[] = {
    Writes<PlatformPreAgeGateTrackingPlexoproto>(
        "ResultThenMetadataThenFilters",
        [](PlatformPreAgeGateTrackingPlexoproto& m)
        {
            m.SetAgeGateResult({});
            m.PreAgeGateMetadata.Mutable();
            m.CommonFilters.Mutable();
        },
        "12 00 c2 3e 00 d2 3e 00"),
    Writes<PlatformPreLoginTrackingPlexoproto>(
        "LoginMetadataIsField1001", [](PlatformPreLoginTrackingPlexoproto& m) { m.PreLoginMetadata.Mutable(); },
        "ca 3e 00"),
    Writes<PreAgeGateMetadata>(
        "NotAMinorLeavesFieldElevenOut", [](PreAgeGateMetadata& m) { m.Minor = false; }, ""),
    Writes<PreAgeGateMetadata>(
        "MinorWritesFieldEleven", [](PreAgeGateMetadata& m) { m.Minor = true; }, "58 01"),
    Writes<PlatformPreLoginTrackingPlexoproto>(
        "NewPlayerReplacesStartup",
        [](PlatformPreLoginTrackingPlexoproto& m)
        {
            m.SetLoginStartup({});
            m.SetLoginNewPlayer({});
        },
        "12 00"),
    Reads<PlatformPreLoginTrackingPlexoproto>(
        "LastMemberReadWins", "0a 00 1a 00",
        [](const PlatformPreLoginTrackingPlexoproto& m)
        { EXPECT_EQ(m.PlatformPreLoginEventCase(), LoginCase::LoginReturningPlayer); },
        "1a 00"),
    Reads<PreAgeGateMetadata>(
        "FieldOneIsDropped", "08 01", [](const PreAgeGateMetadata&) {}, ""),
    Reads<PreLoginMetadata>(
        "AgeGateMinorReadsAsOneStart", "58 01", [](const PreLoginMetadata& m) { EXPECT_EQ(m.NumStarts, 1); }, "58 01"),
    Writes<PlatformPreLoginTrackingPlexoproto>(
        "NoMemberWritesMetadataAndFiltersAlone",
        [](PlatformPreLoginTrackingPlexoproto& m)
        {
            m.PreLoginMetadata.Mutable();
            m.CommonFilters.Mutable();
        },
        "ca 3e 00 d2 3e 00"),
    Reads<PlatformPreAgeGateTrackingPlexoproto>(
        "NoMemberReadsAsNone", "c2 3e 00",
        [](const PlatformPreAgeGateTrackingPlexoproto& m)
        { EXPECT_EQ(m.PlatformPreAgeGateEventCase(), AgeGateCase::None); },
        "c2 3e 00"),
    Writes<PreLoginMetadata>(
        "LoginMetadataFields",
        [](PreLoginMetadata& m)
        {
            m.ClientTimestampMs = 7;
            m.PreLoginUserId = std::string("u");
        },
        "18 07 52 01 75"),
};
INSTANTIATE_TEST_SUITE_P(PreLoginTracking, TelemetryWire, testing::ValuesIn(kPreLoginTracking), GoldenRowName);

// The V1 envelope of the pre-login path.
const GoldenRow kV1Envelope[] = {
    Writes<V1::TelemetryMetadataProto>(
        "MinorRecordLeavesIsQueryableOut",
        [](V1::TelemetryMetadataProto& m)
        {
            m.RecordId = std::string("r");
            m.TelemetryScopeId = V1::TelemetryMetadataProto::Types::TelemetryScopeId::GAME_CLIENT;
        },
        "22 01 72 28 04"),
    Writes<V1::TelemetryMetadataProto>(
        "ClientMetadataIsFieldsFourToSix",
        [](V1::TelemetryMetadataProto& m)
        {
            m.RecordId = std::string("r");
            m.TelemetryScopeId = V1::TelemetryMetadataProto::Types::TelemetryScopeId::GAME_CLIENT;
            m.IsQueryable = true;
        },
        "22 01 72 28 04 30 01"),
    Writes<V1::TelemetryValue>(
        "ZeroIntStillWritten", [](V1::TelemetryValue& m) { m.SetIntValue(0); }, "08 00"),
    Writes<V1::TelemetryValue>(
        "ZeroDoubleStillWritten", [](V1::TelemetryValue& m) { m.SetDoubleValue(0.0); }, "11 00 00 00 00 00 00 00 00"),
    Writes<V1::TelemetryValue>(
        "EmptyStringStillWritten", [](V1::TelemetryValue& m) { m.SetStringValue(""); }, "1a 00"),
    Writes<V1::TelemetryValue>(
        "FalseBoolStillWritten", [](V1::TelemetryValue& m) { m.SetBoolValue(false); }, "20 00"),
    Writes<V1::TelemetryValue>(
        "NoCaseWritesNothing", [](V1::TelemetryValue&) {}, ""),
    Writes<V1::TelemetryMetricRecordProto>(
        "MetricFalseStillWritten", [](V1::TelemetryMetricRecordProto& m) { m.SetBoolean(false); }, "28 00"),
    Reads<V1::TelemetryMetadataProto>(
        "PackedAndSeparateExperimentIdsAppend", "1a 01 05 18 07 1a 01 09",
        [](const V1::TelemetryMetadataProto& m) {
            EXPECT_EQ(m.ExperimentIds, (std::vector<std::int64_t>{5, 7, 9}));
        },
        "1a 03 05 07 09"),
    Writes<V1::TelemetryBatchProto>(
        "BatchOfOneRecord",
        [](V1::TelemetryBatchProto& m)
        {
            m.EnvironmentId = "1";
            auto& record = m.Events.emplace_back();
            record.Common.Mutable().IsQueryable = true;
            record.EventName = "e";
            record.EncodedMessage = FromHex("0a 00");
        },
        "0a 01 31 12 0b 0a 02 30 01 12 01 65 1a 02 0a 00"),
};
INSTANTIATE_TEST_SUITE_P(V1Envelope, TelemetryWire, testing::ValuesIn(kV1Envelope), GoldenRowName);

// The upload envelope of the pre-login path and the reply read in its place.
const GoldenRow kUploadEnvelope[] = {
    Holds("ReplyEnvelopeReadsAsTheRecordBatchResponse",
          []
          {
              TelemetryResponseProto reply;
              reply.Status = TelemetryResponseProto::Types::Status::PARTIAL_FAILURE;
              reply.RowsWritten = 2;
              reply.FailureDetail = "x";
              auto& failure = reply.RetryableFailures.emplace_back();
              failure.RecordId = "r";
              failure.Status = TelemetryRecordResult::Types::Status::THROTTLED;
              failure.TelemetryTypeName = "t";
              failure.FailureDetail = "f";
              failure.RetryAfterMs = 5;
              reply.NonRetryableFailures.emplace_back().RecordId = "q";

              const auto read = ClientTelemetryResponseProto::ParseFrom(reply.ToByteArray());
              ASSERT_TRUE(read);
              EXPECT_EQ(read->Status, ClientTelemetryResponseProto::Types::Status::PARTIAL_FAILURE);
              EXPECT_EQ(read->RowsWritten, 2);
              EXPECT_EQ(read->NonretryableFailures, 0);
              ASSERT_EQ(read->RetryableFailures.size(), 1u);
              EXPECT_EQ(read->RetryableFailures[0].RecordId, "r");
              EXPECT_EQ(static_cast<std::int32_t>(read->RetryableFailures[0].Status), 30);
              EXPECT_EQ(read->RetryableFailures[0].TelemetryTypeName, "t");
          }),
    Reads<ClientTelemetryResponseProto>(
        "EmptyReplyIsUnset", "",
        [](const ClientTelemetryResponseProto& m)
        { EXPECT_EQ(m.Status, ClientTelemetryResponseProto::Types::Status::UNSET); },
        ""),
    Writes<TelemetryRequestProto>(
        "EmptyBatchWritesVersionsAlone",
        [](TelemetryRequestProto& m)
        {
            m.ApiVersion = "1";
            m.MessageVersion = "1";
            m.TelemetryBatch = V1::TelemetryBatchProto{}.ToByteArray();
        },
        "0a 01 31 12 01 31"),
    Writes<TelemetryRecordResult>(
        "RecordResultFields",
        [](TelemetryRecordResult& m)
        {
            m.Status = TelemetryRecordResult::Types::Status::BACKEND_ERROR;
            m.RetryAfterMs = 1000;
        },
        "10 14 28 e8 07"),
};
INSTANTIATE_TEST_SUITE_P(UploadEnvelope, TelemetryWire, testing::ValuesIn(kUploadEnvelope), GoldenRowName);

// The approved common wrapper.
const GoldenRow kApprovedCommon[] = {
    Writes<ApprovedCommonTelemetryProto>(
        "DefaultLogInIsTwoBytes", [](ApprovedCommonTelemetryProto& m) { m.SetLogIn({}); }, "32 00"),
    Writes<ApprovedCommonTelemetryProto>(
        "NoMemberIsEmpty", [](ApprovedCommonTelemetryProto&) {}, ""),
    Holds("ShopClickReplacesBootTime",
          []
          {
              ApprovedCommonTelemetryProto m;
              m.MutableBootTime().BootPhase = "boot";
              m.SetShopClick({});
              EXPECT_EQ(m.TelemetryDataCase(), DataCase::ShopClick);
              EXPECT_EQ(m.BootTime().BootPhase, "");
              EXPECT_EQ(Hex(m.ToByteArray()), "12 00");
          }),
    Holds("ClearingDropsTheMember",
          []
          {
              ApprovedCommonTelemetryProto m;
              m.SetLogOut({});
              m.ClearTelemetryData();
              EXPECT_EQ(m.TelemetryDataCase(), DataCase::None);
              EXPECT_EQ(EnumName(m.TelemetryDataCase()), "None");
          }),
    Reads<ApprovedCommonTelemetryProto>(
        "UnusedNumbersAreSkipped", "12 00 3a 00 42 00",
        [](const ApprovedCommonTelemetryProto& m) { EXPECT_EQ(m.TelemetryDataCase(), DataCase::ShopClick); }, "12 00"),
    Writes<ApprovedCommonTelemetryProto>(
        "TwoByteTags",
        [](ApprovedCommonTelemetryProto& m)
        {
            m.SetPlexoPushEvent({});
            m.ServerData.Mutable();
            m.CommonFilters.Mutable();
        },
        "82 01 00 d2 3e 00 da 3e 00"),
    Reads<ApprovedCommonTelemetryProto>(
        "SelectedCategoryMemberIsEleven", "5a 02 18 02",
        [](const ApprovedCommonTelemetryProto& m)
        {
            EXPECT_EQ(m.TelemetryDataCase(), DataCase::PoiCategorizationSelectedTelemetry);
            EXPECT_EQ(m.PoiCategorizationSelectedTelemetry().SelectedIndex, 2);
        },
        "5a 02 18 02"),
};
INSTANTIATE_TEST_SUITE_P(ApprovedCommon, TelemetryWire, testing::ValuesIn(kApprovedCommon), GoldenRowName);

// The pre-login event payloads.
const GoldenRow kPreLoginEvents[] = {
    Writes<LoginStartup>(
        "LoginStartup", [](LoginStartup& m) { m.MethodName = "STARTUP"; }, "0a 07 53 54 41 52 54 55 50"),
    Writes<AgeGateStartup>(
        "AgeGateStartupIsTheSameBytes", [](AgeGateStartup& m) { m.MethodName = "STARTUP"; },
        "0a 07 53 54 41 52 54 55 50"),
    Writes<LoginReturningPlayerSignIn>(
        "EmptyMethodNameIsEmpty", [](LoginReturningPlayerSignIn&) {}, ""),
    Reads<AgeGateResult>(
        "OtherFieldIsSkipped", "0a 01 61 10 01", [](const AgeGateResult& m) { EXPECT_EQ(m.MethodName, "a"); },
        "0a 01 61"),
};
INSTANTIATE_TEST_SUITE_P(PreLoginEvents, TelemetryWire, testing::ValuesIn(kPreLoginEvents), GoldenRowName);

// The common event messages.
const GoldenRow kCommonEvents[] = {
    Writes<StrideLinkPermissionFlowTelemetry>(
        "ServicesArePacked",
        [](StrideLinkPermissionFlowTelemetry& m) {
            m.ServiceTelemetry = {StrideLinkServiceTelemetryIds::AWARENESS, StrideLinkServiceTelemetryIds::BREADCRUMB};
        },
        "12 02 02 03"),
    Reads<StrideLinkPermissionFlowTelemetry>(
        "SeparateServicesReadLikePacked", "10 02 10 03",
        [](const StrideLinkPermissionFlowTelemetry& m)
        {
            ASSERT_EQ(m.ServiceTelemetry.size(), 2u);
            EXPECT_EQ(m.ServiceTelemetry[1], StrideLinkServiceTelemetryIds::BREADCRUMB);
        },
        "12 02 02 03"),
    Writes<CommonTelemetryShopClick>(
        "FormattedPriceHasATwoByteTag", [](CommonTelemetryShopClick& m) { m.FiatFormattedPrice = std::string("x"); },
        "82 01 01 78"),
    Writes<CommonTelemetryShopClick>(
        "EachInGamePriceIsARecord",
        [](CommonTelemetryShopClick& m)
        {
            m.InGamePurchaseDetails.emplace_back().IngameType = "a";
            m.InGamePurchaseDetails.emplace_back().IngameType = "b";
            m.AccessType = CommonTelemetryShopClick::Types::AccessType::ACTIVE;
        },
        "3a 03 0a 01 61 3a 03 0a 01 62 78 02"),
    Writes<CommonTelemetryShopView>(
        "ShopView",
        [](CommonTelemetryShopView& m)
        {
            m.ShoppingPageViewTypeId = "v";
            m.ConsolidatedItemId = {"a", "b"};
        },
        "0a 01 76 22 01 61 22 01 62"),
    Writes<PoiSubmissionTelemetry>(
        "PoiSubmissionStep",
        [](PoiSubmissionTelemetry& m)
        {
            m.GuiEventId = PoiSubmissionTelemetry::Types::PoiSubmissionGuiEventId::POI_MAP_TUTORIAL_SELECTED;
            m.ImageType = PoiImageType::MAIN;
            m.CameraStepId = PoiSubmissionTelemetry::Types::PoiCameraStepIds::CONFIRM;
            m.PoiId = std::string("p");
        },
        "08 16 10 01 18 03 22 01 70"),
    Writes<PoiCategoryRemovedTelemetry>(
        "RemainingIdsOnePerRecord",
        [](PoiCategoryRemovedTelemetry& m)
        {
            m.RemovedId = "r";
            m.RemainingIds = {"a", ""};
        },
        "12 01 72 1a 01 61 1a 00"),
    Writes<CommonTelemetryPlexoPushEvent>(
        "PushEvent",
        [](CommonTelemetryPlexoPushEvent& m)
        {
            m.CampaignId = std::string("c");
            m.PushEvent = CommonTelemetryPlexoPushEvent::Types::PushEventType::OPENED;
            m.EventTimestampMs = 5;
        },
        "0a 01 63 18 02 20 05"),
    Writes<CommonTelemetryLogIn>(
        "LogIn",
        [](CommonTelemetryLogIn& m)
        {
            m.TimestampMs = 1;
            m.PreLoginUserId = std::string("u");
        },
        "08 01 12 01 75"),
    Writes<CommonTelemetryBootTime>(
        "DefaultBootTimeIsEmpty", [](CommonTelemetryBootTime&) {}, ""),
};
INSTANTIATE_TEST_SUITE_P(CommonEvents, TelemetryWire, testing::ValuesIn(kCommonEvents), GoldenRowName);

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
