// Golden bytes of the telemetry settings record and of the empty request of the settings action, and of the request
// metadata of the gateway.

#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "protocol/telemetry/ClientTelemetryV2Request.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;
using ::Ruvadi::Protocol::ParseError;

class TelemetrySettingsWire : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(TelemetrySettingsWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

const GoldenRow kSettingsRows[] = {
    Writes<ClientTelemetryClientSettingsProto>(
        "DefaultsWriteNothing", [](ClientTelemetryClientSettingsProto&) {}, ""),
    Writes<ClientTelemetryClientSettingsProto>(
        "EveryFieldInTheOrderOfTheMessage",
        [](ClientTelemetryClientSettingsProto& m)
        {
            m.IsUploadEnabled = true;
            m.MaxUploadSizeInBytes = 200000;
            m.UpdateIntervalInSec = 500;
            m.SettingsUpdateIntervalInSec = 300;
            m.MaxEnvelopeQueueSize = 2;
            m.SamplingProbability = 1.0;
            m.UsePlayerBasedSampling = true;
            m.PlayerHash = 0.5;
            m.PlayerExternalPlexoId = "p";
            m.DisablePlexoSending = true;
            m.SpecialSamplingProbabilityMap.Set("b", 0.25);
            m.SpecialSamplingProbabilityMap.Set("a", 0.0);
            m.PlayerExternalUaId = "OPT_OUT";
            m.PlayerExternalInAppSurveyId = "s";
            m.EnableExperimentalFeatures = true;
            m.PlayerExternalSpatikId = "k";
        },
        "08 01"                                     // 1 IsUploadEnabled
        "10 c0 9a 0c"                               // 2 MaxUploadSizeInBytes 200000
        "18 f4 03"                                  // 3 UpdateIntervalInSec 500
        "20 ac 02"                                  // 4 SettingsUpdateIntervalInSec 300
        "28 02"                                     // 5 MaxEnvelopeQueueSize
        "31 00 00 00 00 00 00 f0 3f"                // 6 SamplingProbability 1.0
        "38 01"                                     // 7 UsePlayerBasedSampling
        "41 00 00 00 00 00 00 e0 3f"                // 8 PlayerHash 0.5
        "4a 01 70"                                  // 9 PlayerExternalPlexoId
        "50 01"                                     // 10 DisablePlexoSending
        "5a 0c 0a 01 62 11 00 00 00 00 00 00 d0 3f" // 11 entry "b" 0.25, in insertion order
        "5a 03 0a 01 61"                            // 11 entry "a" 0.0: a value at its default is left out of the entry
        "62 07 4f 50 54 5f 4f 55 54"                // 12 PlayerExternalUaId "OPT_OUT"
        "6a 01 73"                                  // 13 PlayerExternalInAppSurveyId
        "70 01"                                     // 14 EnableExperimentalFeatures
        "7a 01 6b"),                                // 15 PlayerExternalSpatikId, after 14
    Reads<ClientTelemetryClientSettingsProto>(
        "UnknownFieldDroppedAndMapEntryWithoutValueIsZero", "08 01 a0 01 05 5a 03 0a 01 78",
        [](const ClientTelemetryClientSettingsProto& m)
        {
            EXPECT_TRUE(m.IsUploadEnabled);
            ASSERT_NE(m.SpecialSamplingProbabilityMap.Find("x"), nullptr);
            EXPECT_EQ(*m.SpecialSamplingProbabilityMap.Find("x"), 0.0);
        },
        "08 01 5a 03 0a 01 78"),
    Rejects<ClientTelemetryClientSettingsProto>("TruncatedDouble", "31 00 00", ParseError::TruncatedValue),
    Rejects<ClientTelemetryClientSettingsProto>("MapEntryPastTheEnd", "5a 10 0a 01 61", ParseError::LengthOutOfBounds),
    Writes<ClientTelemetrySettingsRequestProto>(
        "RequestIsZeroBytes", [](ClientTelemetrySettingsRequestProto&) {}, ""),
    Reads<ClientTelemetrySettingsRequestProto>(
        "RequestDropsWhatItDoesNotKnow", "08 01", [](const ClientTelemetrySettingsRequestProto&) {}, ""),
};
INSTANTIATE_TEST_SUITE_P(Settings, TelemetrySettingsWire, testing::ValuesIn(kSettingsRows), GoldenRowName);

const GoldenRow kGatewayRows[] = {
    Writes<TelemetryRequestMetadata>(
        "MetadataInFieldOrder",
        [](TelemetryRequestMetadata& m)
        {
            m.UserId = "u1";
            m.IsMinor = true;
            m.EnvId = "e";
        },
        "0a 02 75 31" // 1 UserId
        "10 01"       // 2 IsMinor
        "1a 01 65"),  // 3 EnvId
    Writes<ClientTelemetryV2Request>(
        "RequestWithMetadataAndAnEmptyBatch",
        [](ClientTelemetryV2Request& m)
        {
            m.TelemetryRequestMetadata.Mutable().IsMinor = true;
            m.BatchProto.Mutable();
        },
        "0a 02 10 01" // 1 TelemetryRequestMetadata
        "12 00"),     // 2 BatchProto, present and empty
};
INSTANTIATE_TEST_SUITE_P(Gateway, TelemetrySettingsWire, testing::ValuesIn(kGatewayRows), GoldenRowName);

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
