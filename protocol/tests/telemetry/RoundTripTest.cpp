// Seeded round trips over every telemetry message type.

#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "protocol/telemetry/ClientTelemetryMetric.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "protocol/telemetry/CommonTelemetryBootTime.msg.h"
#include "protocol/telemetry/CommonTelemetryLogIn.msg.h"
#include "protocol/telemetry/CommonTelemetryLogOut.msg.h"
#include "protocol/telemetry/CommonTelemetryPlatformCoreGameFeatures.msg.h"
#include "protocol/telemetry/CommonTelemetryPlexo.msg.h"
#include "protocol/telemetry/CommonTelemetryPrelogin.msg.h"
#include "protocol/telemetry/CommonTelemetryQuorrelPoiSubmission.msg.h"
#include "protocol/telemetry/CommonTelemetryShop.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

constexpr std::uint64_t kRoundTripSeeds = 40;

INSTANTIATE_TEST_SUITE_P(
    RecordsAndTracking, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<ClientTelemetryBatchProto, ClientTelemetryRecordProto, ClientTelemetryResponseProto,
                      ClientTelemetryRecordResult, ServerRecordMetadata, ClientTelemetryCommonFilterProto, MetricRecord,
                      PlaceholderMessage, PlatformPreAgeGateTrackingPlexoproto, PreAgeGateMetadata,
                      PlatformPreLoginTrackingPlexoproto, PreLoginMetadata, ClientEnvironmentProto,
                      StartupMeasurementProto::Types::ComponentLoadDurations, StartupMeasurementProto, Datapoint,
                      AgeGateStartup, AgeGateResult, LoginStartup, LoginNewPlayer, LoginReturningPlayer,
                      LoginNewPlayerCreateAccount, LoginReturningPlayerSignIn>(kRoundTripSeeds)),
    RoundTripRowName);

INSTANTIATE_TEST_SUITE_P(
    Envelopes, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<V1::TelemetryBatchProto, V1::TelemetryEventRecordProto, V1::TelemetryMetricRecordProto,
                      V1::TelemetryAttributeRecordProto, V1::TelemetryAttribute::Types::Label, V1::TelemetryAttribute,
                      V1::TelemetryField, V1::TelemetryKey, V1::TelemetryValue, V1::TelemetryMetadataProto,
                      TelemetryRequestProto, TelemetryResponseProto, TelemetryRecordResult>(kRoundTripSeeds)),
    RoundTripRowName);

INSTANTIATE_TEST_SUITE_P(
    CommonEvents, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<ApprovedCommonTelemetryProto, CommonTelemetryBootTime, CommonTelemetryLogIn,
                      CommonTelemetryLogOut, CommonTelemetryShopClick, CommonTelemetryShopView, InGamePurchaseDetails,
                      PoiSubmissionTelemetry, PoiSubmissionPhotoUploadErrorTelemetry, PlinthorOnboardingFlowTelemetry,
                      PoiCategorizationEntryTelemetry, PoiCategorizationOperationTelemetry,
                      PoiCategorySelectedTelemetry, PoiCategoryRemovedTelemetry, StrideLinkPermissionFlowTelemetry,
                      CommonTelemetryPlexoPushEvent>(kRoundTripSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
