// Seeded round trips over every telemetry message type.

#include "protocol/tests/platform/RoundTrip.h"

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

#include <gtest/gtest.h>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Corvane::Platform::WireTests::RoundTripRows;
using Corvane::Platform::WireTests::WireCase;
using Corvane::Platform::WireTests::WireCaseName;

class TelemetryRoundTrip : public testing::TestWithParam<WireCase>
{
};

TEST_P(TelemetryRoundTrip, WritesAndReadsBackEveryField)
{
    GetParam().Check();
}

INSTANTIATE_TEST_SUITE_P(
    RecordsAndTracking, TelemetryRoundTrip,
    testing::ValuesIn(
        RoundTripRows<ClientTelemetryBatchProto, ClientTelemetryRecordProto, ClientTelemetryResponseProto,
                      ClientTelemetryRecordResult, ServerRecordMetadata, ClientTelemetryCommonFilterProto, MetricRecord,
                      PlaceholderMessage, PlatformPreAgeGateTrackingPlexoproto, PreAgeGateMetadata,
                      PlatformPreLoginTrackingPlexoproto, PreLoginMetadata, ClientEnvironmentProto,
                      StartupMeasurementProto::Types::ComponentLoadDurations, StartupMeasurementProto, Datapoint,
                      AgeGateStartup, AgeGateResult, LoginStartup, LoginNewPlayer, LoginReturningPlayer,
                      LoginNewPlayerCreateAccount, LoginReturningPlayerSignIn>()),
    WireCaseName);

INSTANTIATE_TEST_SUITE_P(
    Envelopes, TelemetryRoundTrip,
    testing::ValuesIn(
        RoundTripRows<V1::TelemetryBatchProto, V1::TelemetryEventRecordProto, V1::TelemetryMetricRecordProto,
                      V1::TelemetryAttributeRecordProto, V1::TelemetryAttribute::Types::Label, V1::TelemetryAttribute,
                      V1::TelemetryField, V1::TelemetryKey, V1::TelemetryValue, V1::TelemetryMetadataProto,
                      TelemetryRequestProto, TelemetryResponseProto, TelemetryRecordResult>()),
    WireCaseName);

INSTANTIATE_TEST_SUITE_P(
    CommonEvents, TelemetryRoundTrip,
    testing::ValuesIn(
        RoundTripRows<ApprovedCommonTelemetryProto, CommonTelemetryBootTime, CommonTelemetryLogIn,
                      CommonTelemetryLogOut, CommonTelemetryShopClick, CommonTelemetryShopView, InGamePurchaseDetails,
                      PoiSubmissionTelemetry, PoiSubmissionPhotoUploadErrorTelemetry, PlinthorOnboardingFlowTelemetry,
                      PoiCategorizationEntryTelemetry, PoiCategorizationOperationTelemetry,
                      PoiCategorySelectedTelemetry, PoiCategoryRemovedTelemetry, StrideLinkPermissionFlowTelemetry,
                      CommonTelemetryPlexoPushEvent>()),
    WireCaseName);

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
