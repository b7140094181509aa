// Golden bytes of the device messages, one table per schema family: the tracker's device registration, the fitness
// records and actions, the background-mode settings, breadcrumbs, location awareness, proximity, POI submission,
// weather and the newsfeed. Each row writes a message and compares the bytes, or reads bytes and checks what they
// give and how they are written again (undeclared fields dropped).

#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/BgmodeActions.msg.h"
#include "protocol/device/BgmodeClientSettings.msg.h"
#include "protocol/device/BgmodeProgress.msg.h"
#include "protocol/device/BreadcrumbActions.msg.h"
#include "protocol/device/CommonMarketing.msg.h"
#include "protocol/device/FitnessActions.msg.h"
#include "protocol/device/FitnessSchema.msg.h"
#include "protocol/device/GameBackgroundModeActions.msg.h"
#include "protocol/device/GameFitnessActions.msg.h"
#include "protocol/device/GamePoiActions.msg.h"
#include "protocol/device/GameStrideLinkActions.msg.h"
#include "protocol/device/LocationAwarenessActions.msg.h"
#include "protocol/device/MessagingActions.msg.h"
#include "protocol/device/NewsfeedService.msg.h"
#include "protocol/device/PoiManagement.msg.h"
#include "protocol/device/ProximityActions.msg.h"
#include "protocol/device/WeatherClient.msg.h"
#include "protocol/device/WeatherGmt.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;
using Ruvadi::Protocol::EnumFromName;
using Ruvadi::Protocol::EnumName;
using Ruvadi::Protocol::ParseError;
namespace Auth = ::Com::Corvaneproject::Platform::Auth;
namespace Marketing = ::Corvane::Platform::Protos;

class DeviceWire : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(DeviceWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

// The tracker's device registration (230000).
const GoldenRow kRegistration[] = {
    Writes<Auth::RegisterBackgroundDeviceActionProto>(
        "DeviceTypeOnly", [](auto& m) { m.DeviceType = "stride_link"; }, "0A 0B 73 74 72 69 64 65 5F 6C 69 6E 6B"),
    Writes<Auth::BackgroundToken>(
        "EmptyTokenWritesNothing", [](auto&) {}, ""),
    Writes<Auth::BackgroundToken>(
        "TokenWithNegativeExpiry",
        [](auto& m)
        {
            m.Token = "t";
            m.ExpirationTime = -1;
            m.Iv = "v";
        },
        "0A 01 74 10 FF FF FF FF FF FF FF FF FF 01 1A 01 76"),
    Reads<Auth::RegisterBackgroundDeviceResponseProto>(
        "SuccessWithoutToken", "08 01",
        [](const auto& m)
        {
            EXPECT_EQ(m.Status, Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS);
            EXPECT_FALSE(m.Token);
        },
        "08 01"),
    Reads<Auth::RegisterBackgroundDeviceResponseProto>(
        "PresentEmptyTokenStaysPresent", "08 01 12 00", [](const auto& m) { EXPECT_TRUE(m.Token); }, "08 01 12 00"),
    Reads<Auth::RegisterBackgroundDeviceResponseProto>(
        "StatusAboveTheEnumKeepsItsNumber", "08 07",
        [](const auto& m) { EXPECT_EQ(static_cast<std::int32_t>(m.Status), 7); }, "08 07"),
    Rejects<Auth::RegisterBackgroundDeviceResponseProto>("TruncatedTokenFails", "08 01 12 05 0A",
                                                         ParseError::LengthOutOfBounds),
};
INSTANTIATE_TEST_SUITE_P(Registration, DeviceWire, testing::ValuesIn(kRegistration), GoldenRowName);

// Fitness records: samples, metrics, the record's hourly map, the StrideLink switches.
const GoldenRow kFitnessSchema[] = {
    Writes<StrideLinkSettingsProto>(
        "SensorOnly", [](auto& m) { m.SensorServiceEnabled = true; }, "20 01"),
    Writes<StrideLinkSettingsProto>(
        "AllFour",
        [](auto& m)
        {
            m.FitnessServiceEnabled = true;
            m.AwarenessServiceEnabled = true;
            m.PersistentBreadcrumbServiceEnabled = true;
            m.SensorServiceEnabled = true;
        },
        "08 01 10 01 18 01 20 01"),
    Writes<StrideLinkSettingsProto>(
        "AllOffWritesNothing", [](auto&) {}, ""),
    Writes<IosDevice>(
        "NameTakesTagEight", [](auto& m) { m.Name = "A"; }, "42 01 41"),
    Reads<IosDevice>(
        "FieldOneIsSkipped", "0A 01 61 42 01 41", [](const auto& m) { EXPECT_EQ(m.Name, "A"); }, "42 01 41"),
    Writes<FitnessMetricsProto>(
        "PushCountIsADouble", [](auto& m) { m.WheelchairPushCount = 3.0; }, "31 00 00 00 00 00 00 08 40"),
    Writes<FitnessMetricsProto>(
        "StepCountIsAVarint", [](auto& m) { m.StepCount = 3; }, "10 03"),
    Writes<FitnessMetricsProto>(
        "NegativeStepCountTakesTenBytes", [](auto& m) { m.StepCount = -1; }, "10 FF FF FF FF FF FF FF FF FF 01"),
    Writes<FitnessMetricsProto>(
        "NegativeZeroIsNotWritten", [](auto& m) { m.DistanceWalkedMeters = -0.0; }, ""),
    Writes<FitnessRecordProto>(
        "OneHourlyEntry", [](auto& m) { m.HourlyReports[5].StepCount = 1; }, "0A 06 08 05 12 02 10 01"),
    Reads<FitnessRecordProto>(
        "LaterMapKeyWins", "0A 06 08 05 12 02 10 01 0A 06 08 05 12 02 10 02",
        [](const auto& m)
        {
            ASSERT_EQ(m.HourlyReports.size(), 1U);
            ASSERT_NE(m.HourlyReports.Find(5), nullptr);
            EXPECT_EQ(m.HourlyReports.Find(5)->StepCount, 2);
        },
        "0A 06 08 05 12 02 10 02"),
    Writes<FitnessSample>(
        "StepsSample",
        [](auto& m)
        {
            m.SampleType = FitnessSample::Types::FitnessSampleType::STEPS;
            m.Value = 1.0;
            m.SourceType = FitnessSample::Types::FitnessSourceType::GOOGLE_FIT;
        },
        "08 01 21 00 00 00 00 00 00 F0 3F 28 02"),
    Holds("NaNIsWrittenAndEqualsOnlyItself",
          []
          {
              FitnessMetricsProto m;
              m.CaloriesBurnedKcals = std::numeric_limits<double>::quiet_NaN();
              EXPECT_EQ(m.ToByteArray().size(), 9U);
              EXPECT_FALSE(m.Clone() == m);
          }),
    Holds("AnAbsentMetadataLeavesTheTargetsOnMerge",
          []
          {
              FitnessSample target;
              target.Metadata.Mutable().UserEntered = true;
              FitnessSample source;
              source.Value = 2.0;
              target.MergeFrom(source);
              ASSERT_TRUE(target.Metadata);
              EXPECT_TRUE(target.Metadata->UserEntered);
              EXPECT_EQ(target.Value, 2.0);
          }),
    Holds("HistoryMergeAppendsEachList",
          []
          {
              FitnessMetricsReportHistory target;
              target.DailyHistory.emplace_back().Bucket = 1;
              FitnessMetricsReportHistory source;
              source.DailyHistory.emplace_back().Bucket = 2;
              source.WeeklyHistory.emplace_back().Bucket = 3;
              target.MergeFrom(source);
              ASSERT_EQ(target.DailyHistory.size(), 2U);
              EXPECT_EQ(target.DailyHistory[0].Bucket, 1);
              EXPECT_EQ(target.DailyHistory[1].Bucket, 2);
              ASSERT_EQ(target.WeeklyHistory.size(), 1U);
          }),
};
INSTANTIATE_TEST_SUITE_P(FitnessSchema, DeviceWire, testing::ValuesIn(kFitnessSchema), GoldenRowName);

// Fitness actions: the report window oneof, the StrideLink settings pair, the action ids.
const GoldenRow kFitnessActions[] = {
    Writes<GetStrideLinkSettingsRequestProto>(
        "EmptyRequestWritesNothing", [](auto&) {}, ""),
    Writes<FitnessReportProto>(
        "DayOffsetZeroIsWritten", [](auto& m) { m.SetDayOffsetFromNow(0); }, "08 00"),
    Reads<FitnessReportProto>(
        "DayOffsetZeroReadsBackAsTheCase", "08 00",
        [](const auto& m)
        {
            EXPECT_EQ(m.WindowCase(), FitnessReportProto::WindowOneofCase::DayOffsetFromNow);
            EXPECT_EQ(m.DayOffsetFromNow(), 0);
            EXPECT_EQ(m.WeekOffsetFromNow(), 0);
            EXPECT_EQ(m.HourOffsetFromNow(), 0);
        },
        "08 00"),
    Writes<FitnessReportProto>(
        "NoWindowWritesNothing", [](auto&) {}, ""),
    Reads<FitnessReportProto>(
        "LastWindowMemberWins", "08 01 10 02",
        [](const auto& m)
        {
            EXPECT_EQ(m.WindowCase(), FitnessReportProto::WindowOneofCase::WeekOffsetFromNow);
            EXPECT_EQ(m.WeekOffsetFromNow(), 2);
            EXPECT_EQ(m.DayOffsetFromNow(), 0);
        },
        "10 02"),
    Writes<FitnessReportProto>(
        "NegativeOffsetTakesTenBytes", [](auto& m) { m.SetHourOffsetFromNow(-1); }, "18 FF FF FF FF FF FF FF FF FF 01"),
    Writes<FitnessReportProto>(
        "MetricsAndGameDataAfterTheGap",
        [](auto& m)
        {
            m.Metrics.Mutable().StepCount = 1;
            m.GameData = "g";
        },
        "52 02 10 01 5A 01 67"),
    Writes<GetFitnessReportOutProto>(
        "DefaultsWriteNothing", [](auto&) {}, ""),
    Writes<GetFitnessReportProto>(
        "FourWeeks", [](auto& m) { m.NumOfWeeks = 4; }, "10 04"),
    Reads<GetStrideLinkFitnessReportResponseProto>(
        "HourlyReportsAreDroppedByTheStrideLinkReply", "08 01 12 02 08 01 20 05 2A 02 18 02",
        [](const auto& m)
        {
            EXPECT_EQ(m.Status, GetStrideLinkFitnessReportResponseProto::Types::Status::SUCCESS);
            ASSERT_EQ(m.DailyReports.size(), 1U);
            EXPECT_EQ(m.DailyReports[0].DayOffsetFromNow(), 1);
            EXPECT_EQ(m.WeekResetTimestampSinceMondayMs, 5);
        },
        "08 01 12 02 08 01 20 05"),
    Writes<UpdateStrideLinkSettingsRequestProto>(
        "UploadOfFitnessAndAwareness",
        [](auto& m)
        {
            m.StrideLinkSettings.Mutable().FitnessServiceEnabled = true;
            m.StrideLinkSettings.Mutable().AwarenessServiceEnabled = true;
        },
        "0A 04 08 01 10 01"),
    Reads<GetStrideLinkSettingsResponseProto>(
        "DownloadedSettings", "08 01 12 02 20 01",
        [](const auto& m)
        {
            EXPECT_EQ(m.Status, GetStrideLinkSettingsResponseProto::Types::Status::SUCCESS);
            EXPECT_TRUE(m.StrideLinkSettings->SensorServiceEnabled);
            EXPECT_FALSE(m.StrideLinkSettings->FitnessServiceEnabled);
        },
        "08 01 12 02 20 01"),
    Holds("StatusNamesAreTheLogsNames",
          []
          {
              EXPECT_EQ(EnumName(UpdateStrideLinkSettingsResponseProto::Types::Status::ERROR_PLAYER_NOT_FOUND),
                        "ERROR_PLAYER_NOT_FOUND");
              EXPECT_EQ(static_cast<int>(GetFitnessReportOutProto::Types::Status::ERROR_UNKNOWN), 5);
              EXPECT_EQ(static_cast<int>(GetStrideLinkSettingsResponseProto::Types::Status::ERROR_UNKNOWN), 2);
          }),
    Holds("ActionIds",
          []
          {
              EXPECT_EQ(static_cast<int>(GameFitnessAction::GET_STRIDE_LINK_SETTINGS), 640002);
              EXPECT_EQ(static_cast<int>(GameFitnessAction::UPDATE_STRIDE_LINK_SETTINGS), 640003);
              EXPECT_EQ(static_cast<int>(GameBackgroundModeAction::REGISTER_BACKGROUND_SERVICE), 230000);
              EXPECT_EQ(static_cast<int>(GameStrideLinkAction::UPDATE_BREADCRUMB_HISTORY), 361000);
              EXPECT_EQ(EnumName(GameStrideLinkAction{}), "UNKNOWN_GAME_LOCATION_AWARENESS_ACTION");
              EXPECT_EQ(static_cast<int>(GamePoiAction::ASYNC_FILE_UPLOAD_COMPLETE), 620402);
              EXPECT_EQ(EnumFromName<GamePoiAction>("ADD_NEW_POI"), GamePoiAction::ADD_NEW_POI);
          }),
};
INSTANTIATE_TEST_SUITE_P(FitnessActions, DeviceWire, testing::ValuesIn(kFitnessActions), GoldenRowName);

// Background-mode settings and progress.
const GoldenRow kBackgroundMode[] = {
    Writes<GetBackgroundModeSettingsProto>(
        "EmptyRequestWritesNothing", [](auto&) {}, ""),
    Writes<BackgroundModeClientSettingsProto>(
        "AccuracyIsADouble", [](auto& m) { m.MinimumLocationAccuracyMeters = 25.0; }, "19 00 00 00 00 00 00 39 40"),
    Writes<BackgroundModeClientSettingsProto>(
        "NegativeZeroAccuracyWritesNothing", [](auto& m) { m.MinimumLocationAccuracyMeters = -0.0; }, ""),
    Writes<BackgroundModeClientSettingsProto>(
        "ManualSamplesFlag", [](auto& m) { m.AcceptManualFitnessSamples = true; }, "10 01"),
    Writes<BackgroundModeClientSettingsProto>(
        "GeofenceRadiusTagIsThirtyOne", [](auto& m) { m.MinEnclosingGeofenceRadiusM = 1.0; },
        "31 00 00 00 00 00 00 F0 3F"),
    Writes<BackgroundModeClientSettingsProto>(
        "PresentEmptyProximitySettings", [](auto& m) { m.ProximitySettings.Mutable(); }, "7A 00"),
    Writes<BackgroundModeClientSettingsProto::Types::ProximitySettingsProto>(
        "ContactAgeIsFieldFour", [](auto& m) { m.MaximumContactAgeMs = 1; }, "20 01"),
    Writes<StrideLinkProgress>(
        "ParametersOnePerTag",
        [](auto& m) {
            m.Parameters = {"a", "b"};
        },
        "12 01 61 12 01 62"),
    Writes<GetStrideLinkProgressOutProto>(
        "Disabled", [](auto& m) { m.Status = GetStrideLinkProgressOutProto::Types::Status::DISABLED; }, "08 02"),
    Holds("AMergeNeverSwitchesAFlagOff",
          []
          {
              BackgroundModeClientSettingsProto target;
              target.EnableProgressRequest = true;
              BackgroundModeClientSettingsProto source;
              source.MaxSessionDurationM = 30;
              target.MergeFrom(source);
              EXPECT_TRUE(target.EnableProgressRequest);
              EXPECT_EQ(target.MaxSessionDurationM, 30);
          }),
};
INSTANTIATE_TEST_SUITE_P(BackgroundMode, DeviceWire, testing::ValuesIn(kBackgroundMode), GoldenRowName);

// Breadcrumbs and location awareness.
const GoldenRow kBreadcrumbsAndAwareness[] = {
    Writes<BreadcrumbRecordProto>(
        "TimestampOnly", [](auto& m) { m.TimestampMs = 1; }, "08 01"),
    Writes<BreadcrumbRecordProto>(
        "LatitudeOne", [](auto& m) { m.LatitudeDeg = 1.0; }, "11 00 00 00 00 00 00 F0 3F"),
    Writes<BreadcrumbRecordProto>(
        "ZeroLatitudeIsNotWritten", [](auto& m) { m.LatitudeDeg = 0.0; }, ""),
    Writes<UpdateBreadcrumbHistoryRequestProto>(
        "InitialUpdateWithOneRecord",
        [](auto& m)
        {
            m.SessionContext = "a";
            m.BreadcrumbHistory.emplace_back().TimestampMs = 1;
            m.InitialUpdate = true;
        },
        "0A 01 61 12 02 08 01 18 01"),
    Writes<UpdateBreadcrumbHistoryRequestProto>(
        "EmptyRequestWritesNothing", [](auto&) {}, ""),
    Reads<UpdateBreadcrumbHistoryRequestProto>(
        "RecordsKeepTheirArrivalOrder", "12 02 08 01 0A 01 61 12 02 08 02",
        [](const auto& m)
        {
            ASSERT_EQ(m.BreadcrumbHistory.size(), 2U);
            EXPECT_EQ(m.BreadcrumbHistory[0].TimestampMs, 1);
            EXPECT_EQ(m.BreadcrumbHistory[1].TimestampMs, 2);
        },
        "0A 01 61 12 02 08 01 12 02 08 02"),
    Reads<UpdateBreadcrumbHistoryResponseProto>(
        "EmptyReplyIsUnset", "",
        [](const auto& m) { EXPECT_EQ(m.Status, UpdateBreadcrumbHistoryResponseProto::Types::Status::UNSET); }, ""),
    Reads<UpdateBreadcrumbHistoryResponseProto>(
        "UnnamedStatusKept", "08 09", [](const auto& m) { EXPECT_EQ(static_cast<int>(m.Status), 9); }, "08 09"),
    Writes<GeofenceMetadata>(
        "FireOnEntranceOnly", [](auto& m) { m.FireOnEntrance = true; }, "38 01"),
    Writes<GeofenceMetadata>(
        "IdentifierOnly", [](auto& m) { m.Identifier = "g"; }, "22 01 67"),
    Writes<GeofenceUpdateProto>(
        "FivePointsZeroRadius",
        [](auto& m)
        {
            m.NumberOfPoints = 5;
            m.MinimumPointRadiusM = 0;
        },
        "08 05"),
    Writes<GeofenceUpdateOutProto>(
        "TwoFencesInOrder",
        [](auto& m)
        {
            m.Geofence.emplace_back().FireOnEntrance = true;
            m.Geofence.emplace_back().FireOnExit = true;
        },
        "0A 02 38 01 0A 02 40 01"),
    Writes<GeofenceUpdateOutProto>(
        "NoFencesWritesNothing", [](auto&) {}, ""),
    Writes<LocationPingProto>(
        "DwellWithoutIdentifier", [](auto& m) { m.Reason = LocationPingProto::Types::PingReason::DWELL_EVENT; },
        "10 03"),
    Reads<LocationPingOutProto>(
        "AnyInputReadsAsTheEmptyReply", "0A 01 61 10 01", [](const auto&) {}, ""),
};
INSTANTIATE_TEST_SUITE_P(BreadcrumbsAndAwareness, DeviceWire, testing::ValuesIn(kBreadcrumbsAndAwareness),
                         GoldenRowName);

// Proximity tokens and contacts.
const GoldenRow kProximity[] = {
    Writes<ReportProximityContactsResponseProto>(
        "EmptyReply", [](auto&) {}, ""),
    Writes<RefreshProximityTokensResponseProto>(
        "NoTokensWritesNothing", [](auto&) {}, ""),
    Writes<RefreshProximityTokensResponseProto>(
        "ThreeTokensThreeRecords",
        [](auto& m)
        {
            for (std::int64_t start = 1; start <= 3; ++start)
                m.ProximityToken.emplace_back().StartTimeMs = start;
        },
        "0A 02 10 01 0A 02 10 02 0A 02 10 03"),
    Writes<ProximityContact>(
        "NoTokenNoFieldOne", [](auto& m) { m.TimestampMs = 1; }, "10 01"),
    Writes<ProximityContact>(
        "EmptyTokenStillWritten", [](auto& m) { m.ProximityToken.Mutable(); }, "0A 00"),
    Reads<ProximityContact>(
        "TwoTokenRecordsMerge", "0A 04 10 01 18 02 0A 02 10 05",
        [](const auto& m)
        {
            EXPECT_EQ(m.ProximityToken->StartTimeMs, 5);
            EXPECT_EQ(m.ProximityToken->ExpirationTimeMs, 2);
        },
        "0A 04 10 05 18 02"),
    Writes<ProximityContact>(
        "CoordinatesAreDoubles",
        [](auto& m)
        {
            m.LatitudeDeg = 1.0;
            m.LongitudeDeg = 1.0;
        },
        "19 00 00 00 00 00 00 F0 3F 21 00 00 00 00 00 00 F0 3F"),
    Writes<ProximityToken>(
        "IvAfterTheTimes",
        [](auto& m)
        {
            m.ExpirationTimeMs = 1;
            m.Iv = "v";
        },
        "18 01 22 01 76"),
    Holds("ACopiedContactOwnsItsToken",
          []
          {
              ProximityContact first;
              first.ProximityToken.Mutable().Token = "a";
              ProximityContact copy = first;
              copy.ProximityToken.Mutable().Token = "b";
              EXPECT_EQ(first.ProximityToken->Token, "a");
          }),
};
INSTANTIATE_TEST_SUITE_P(Proximity, DeviceWire, testing::ValuesIn(kProximity), GoldenRowName);

// POI submission.
const GoldenRow kPoiSubmission[] = {
    Writes<GetAvailableSubmissionsProto>(
        "EmptyRequest", [](auto&) {}, ""),
    Reads<GetGmapSettingsProto>(
        "AnyInputIsSkipped", "08 01 12 01 61", [](const auto&) {}, ""),
    Reads<PortalCurationImageResult>(
        "HoldsOnlyItsEnum", "08 01", [](const auto&) {}, ""),
    Writes<SubmitNewPoiProto>(
        "StatementLastWithTagSeventyTwo",
        [](auto& m)
        {
            m.Title = "t";
            m.LatE6 = 1;
            m.LngE6 = 2;
            m.SupportingStatement = "s";
        },
        "0A 01 74 20 01 28 02 72 01 73"),
    Reads<SubmitNewPoiProto>(
        "UndefinedNumbersAreDropped", "0A 01 74 18 05 38 01 72 01 73",
        [](const auto& m)
        {
            EXPECT_EQ(m.Title, "t");
            EXPECT_EQ(m.SupportingStatement, "s");
        },
        "0A 01 74 72 01 73"),
    Writes<SubmitNewPoiProto>(
        "NegativeLatitudeTakesTenBytes", [](auto& m) { m.LatE6 = -1; }, "20 FF FF FF FF FF FF FF FF FF 01"),
    Writes<GenerateGmapSignedUrlProto>(
        "ZeroLatitudeIsNotWritten", [](auto& m) { m.Latitude = 0.0; }, ""),
    Writes<GenerateGmapSignedUrlProto>(
        "LongitudeTagEleven", [](auto& m) { m.Longitude = 1.0; }, "11 00 00 00 00 00 00 F0 3F"),
    Writes<GetUploadUrlOutProto>(
        "FailuresIsOne", [](auto& m) { m.Status = GetUploadUrlOutProto::Types::Status::FAILURES; }, "08 01"),
    Writes<GetUploadUrlOutProto>(
        "SuccessIsTwo", [](auto& m) { m.Status = GetUploadUrlOutProto::Types::Status::SUCCESS; }, "08 02"),
    Writes<UploadPoiPhotoByUrlOutProto>(
        "PortalNotFound", [](auto& m) { m.Status = PortalCurationImageResult::Types::Result::PORTAL_NOT_FOUND; },
        "08 07"),
};
INSTANTIATE_TEST_SUITE_P(PoiSubmission, DeviceWire, testing::ValuesIn(kPoiSubmission), GoldenRowName);

// Weather of a cell and the weather settings templates.
const GoldenRow kWeather[] = {
    Writes<ClientWeatherProto>(
        "NothingSet", [](auto&) {}, ""),
    Writes<ClientWeatherProto>(
        "EmptyDisplayWeather", [](auto& m) { m.DisplayWeather.Mutable(); }, "12 00"),
    Writes<DisplayWeatherProto>(
        "NegativeWindDirectionTakesTenBytes", [](auto& m) { m.WindDirection = -1; },
        "30 FF FF FF FF FF FF FF FF FF 01"),
    Writes<ClientWeatherProto>(
        "CellIdWithTheTopBitSet", [](auto& m) { m.S2CellId = std::numeric_limits<std::int64_t>::min(); },
        "08 80 80 80 80 80 80 80 80 80 01"),
    Reads<GameplayWeatherProto>(
        "FieldTwoIsSkipped", "08 01 10 05",
        [](const auto& m) { EXPECT_EQ(m.GameplayCondition, GameplayWeatherProto::Types::WeatherCondition::CLEAR); },
        "08 01"),
    Reads<GameplayWeatherProto>(
        "UnnamedConditionKept", "08 09", [](const auto& m) { EXPECT_EQ(static_cast<int>(m.GameplayCondition), 9); },
        "08 09"),
    Holds("AlertsAppendAndAFalseFlagLeavesTrue",
          []
          {
              WeatherAlertProto target;
              target.WarnWeather = true;
              target.MergeFrom(WeatherAlertProto{});
              EXPECT_TRUE(target.WarnWeather);
              ClientWeatherProto into;
              into.Alerts.emplace_back().Severity = WeatherAlertProto::Types::Severity::MODERATE;
              ClientWeatherProto from;
              from.Alerts.emplace_back().Severity = WeatherAlertProto::Types::Severity::EXTREME;
              into.MergeFrom(from);
              ASSERT_EQ(into.Alerts.size(), 2U);
              EXPECT_EQ(into.Alerts[1].Severity, WeatherAlertProto::Types::Severity::EXTREME);
          }),
    Holds("APresentEmptyGameplayWeatherIsNotAbsent",
          []
          {
              ClientWeatherProto a;
              ClientWeatherProto b;
              b.GameplayWeather.Mutable();
              EXPECT_FALSE(a == b);
          }),
    Writes<WeatherAlertSettingsProto::Types::AlertIgnoreSettings>(
        "EmptyIgnoreRule", [](auto&) {}, ""),
    Writes<WeatherAlertSettingsProto::Types::AlertIgnoreSettings>(
        "PresentEmptyCondition", [](auto& m) { m.When.Mutable(); }, "12 00"),
    Writes<WeatherSettingsProto::Types::GameplayWeatherSettingsProto::Types::ConditionMapSettings>(
        "OneEmptyProviderValue", [](auto& m) { m.ProviderEnums = {""}; }, "12 00"),
    Reads<WeatherSettingsProto::Types::StaleWeatherSettingsProto>(
        "DefaultCodeKept", "10 2A", [](const auto& m) { EXPECT_EQ(m.DefaultWeatherConditionCode, 42); }, "10 2A"),
    Writes<WeatherSettingsProto>(
        "AlertSettingsOnly", [](auto& m) { m.AlertSettings.Mutable().WarnWeather = true; }, "1A 02 08 01"),
    Holds("SettingsMergeAppendsListsAndKeepsTheTargetsSpeeds",
          []
          {
              WeatherSettingsProto target;
              target.GameplaySettings.Mutable().MinSpeedForWindy = 20;
              target.GameplaySettings.Mutable().ConditionsForWindy = {"a"};
              target.DisplaySettings.Mutable().WindLevelSettings.Mutable().WindLevel2Speed = 7;
              WeatherSettingsProto source;
              source.GameplaySettings.Mutable().ConditionsForWindy = {"b"};
              source.DisplaySettings.Mutable().WindLevelSettings.Mutable().WindLevel1Speed = 3;
              target.MergeFrom(source);
              EXPECT_EQ(target.GameplaySettings->MinSpeedForWindy, 20);
              EXPECT_EQ(target.GameplaySettings->ConditionsForWindy, (std::vector<std::string>{"a", "b"}));
              EXPECT_EQ(target.DisplaySettings->WindLevelSettings->WindLevel1Speed, 3);
              EXPECT_EQ(target.DisplaySettings->WindLevelSettings->WindLevel2Speed, 7);
          }),
    Holds("SettingsMergeAppendsEveryRuleList",
          []
          {
              using Alerts = WeatherAlertSettingsProto;
              WeatherSettingsProto target;
              target.GameplaySettings.Mutable().ConditionMap.emplace_back().ProviderEnums = {"t"};
              target.DisplaySettings.Mutable().DisplayLevelSettings.emplace_back().ConditionEnums = {"t"};
              target.AlertSettings.Mutable().Ignores.emplace_back().CountryCode = "T";
              target.AlertSettings.Mutable().Enforces.emplace_back().CountryCode = "T";
              WeatherSettingsProto source;
              source.GameplaySettings.Mutable().ConditionMap.emplace_back().ProviderEnums = {"s"};
              source.DisplaySettings.Mutable().DisplayLevelSettings.emplace_back().ConditionEnums = {"s"};
              source.AlertSettings.Mutable().Ignores.emplace_back().CountryCode = "S";
              source.AlertSettings.Mutable().Enforces.emplace_back().CountryCode = "S";
              target.MergeFrom(source);
              ASSERT_EQ(target.GameplaySettings->ConditionMap.size(), 2U);
              EXPECT_EQ(target.GameplaySettings->ConditionMap[1].ProviderEnums, std::vector<std::string>{"s"});
              ASSERT_EQ(target.DisplaySettings->DisplayLevelSettings.size(), 2U);
              EXPECT_EQ(target.DisplaySettings->DisplayLevelSettings[1].ConditionEnums, std::vector<std::string>{"s"});
              const Alerts& alerts = *target.AlertSettings;
              ASSERT_EQ(alerts.Ignores.size(), 2U);
              EXPECT_EQ(alerts.Ignores[0].CountryCode, "T");
              EXPECT_EQ(alerts.Ignores[1].CountryCode, "S");
              ASSERT_EQ(alerts.Enforces.size(), 2U);
              EXPECT_EQ(alerts.Enforces[1].CountryCode, "S");
          }),
    Holds("IgnoreRuleMergeAppendsTheSourcesColours",
          []
          {
              WeatherAlertSettingsProto::Types::AlertIgnoreSettings target;
              target.When.Mutable().Color = {"red"};
              WeatherAlertSettingsProto::Types::AlertIgnoreSettings source;
              source.When.Mutable().Color = {"amber", "green"};
              target.MergeFrom(source);
              ASSERT_TRUE(target.When.HasValue());
              EXPECT_EQ(target.When->Color, (std::vector<std::string>{"red", "amber", "green"}));
          }),
};
INSTANTIATE_TEST_SUITE_P(Weather, DeviceWire, testing::ValuesIn(kWeather), GoldenRowName);

using Channel = Marketing::NewsfeedPost::Types::NewsfeedChannel;

// Newsfeed posts, the fetch and mark-read requests and replies, and the marketing attribute.
const GoldenRow kNewsfeed[] = {
    Writes<Marketing::PlatformFetchNewsfeedRequest>(
        "FetchOfBothChannels",
        [](auto& m)
        {
            m.NewsfeedChannel = {Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL};
            m.LanguageVersion = "en";
        },
        "0A 02 01 02 12 02 65 6E"),
    Writes<Marketing::PlatformFetchNewsfeedRequest>(
        "FetchOfTheNewsfeed",
        [](auto& m)
        {
            m.NewsfeedChannel = {Channel::NEWSFEED_MESSAGE_CHANNEL};
            m.LanguageVersion = "en";
        },
        "0A 01 01 12 02 65 6E"),
    Writes<Marketing::PlatformFetchNewsfeedRequest>(
        "FetchOfInAppMessages",
        [](auto& m)
        {
            m.NewsfeedChannel = {Channel::IN_APP_MESSAGE_CHANNEL};
            m.LanguageVersion = "en";
        },
        "0A 01 02 12 02 65 6E"),
    Writes<Marketing::PlatformFetchNewsfeedRequest>(
        "EmptyFetchWritesNothing", [](auto&) {}, ""),
    Writes<Marketing::PlatformMarkNewsfeedReadRequest>(
        "MarkTwoRead",
        [](auto& m) {
            m.NewsfeedPostId = {"a", "b"};
        },
        "0A 01 61 0A 01 62"),
    Reads<Marketing::NewsfeedPost>(
        "UnpackedChannelsReadLikePacked", "20 01 20 02",
        [](const auto& m)
        {
            EXPECT_EQ(m.NewsfeedChannel,
                      (std::vector<Channel>{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL}));
        },
        "22 02 01 02"),
    Reads<Marketing::NewsfeedPost>(
        "PackedAndUnpackedMixedAppendInOrder", "22 01 02 20 01",
        [](const auto& m)
        {
            EXPECT_EQ(m.NewsfeedChannel,
                      (std::vector<Channel>{Channel::IN_APP_MESSAGE_CHANNEL, Channel::NEWSFEED_MESSAGE_CHANNEL}));
        },
        "22 02 02 01"),
    Reads<Marketing::NewsfeedPost>(
        "UnnamedChannelKept", "22 01 05",
        [](const auto& m)
        {
            ASSERT_EQ(m.NewsfeedChannel.size(), 1U);
            EXPECT_EQ(static_cast<int>(m.NewsfeedChannel[0]), 5);
        },
        "22 01 05"),
    Writes<Marketing::NewsfeedPost>(
        "PriorityFlagTwoByteTag", [](auto& m) { m.PriorityFlag = true; }, "98 03 01"),
    Writes<Marketing::NewsfeedPost>(
        "ReadFlagTwoByteTag", [](auto& m) { m.ReadFlag = true; }, "A0 03 01"),
    Writes<Marketing::NewsfeedPost>(
        "StartTimestampTwoByteTag", [](auto& m) { m.StartTimestamp = 1; }, "A8 01 01"),
    Writes<Marketing::NewsfeedPost>(
        "PresentEmptyPreviewMetadata", [](auto& m) { m.PreviewMetadata.Mutable(); }, "A2 06 00"),
    Writes<Marketing::NewsfeedPost>(
        "PresentZeroMetadata", [](auto& m) { m.NewsfeedMetadata.Mutable(); }, "32 00"),
    Reads<Marketing::NewsfeedPost>(
        "LaterKeyWins", "3A 06 0A 01 6B 12 01 61 3A 06 0A 01 6B 12 01 62",
        [](const auto& m)
        {
            ASSERT_EQ(m.KeyValuePairs.size(), 1U);
            ASSERT_NE(m.KeyValuePairs.Find("k"), nullptr);
            EXPECT_EQ(*m.KeyValuePairs.Find("k"), "b");
        },
        "3A 06 0A 01 6B 12 01 62"),
    Reads<Marketing::FetchNewsfeedResponse>(
        "UnnamedResultKept", "08 07", [](const auto& m) { EXPECT_EQ(static_cast<int>(m.Result), 7); }, "08 07"),
    Reads<Marketing::FetchNewsfeedResponse>(
        "EmptyReplyIsUnsetWithoutRecords", "",
        [](const auto& m)
        {
            EXPECT_EQ(m.Result, Marketing::FetchNewsfeedResponse::Types::Result::UNSET);
            EXPECT_TRUE(m.PostRecord.empty());
        },
        ""),
    Rejects<Marketing::FetchNewsfeedResponse>("RecordRunningPastTheEnd", "12 05 0A", ParseError::LengthOutOfBounds),
    Writes<Marketing::PostStaticNewsfeedRequest>(
        "OneLiquidAttribute", [](auto& m) { m.LiquidAttributes["k"].SetIntValue(5); }, "1A 07 0A 01 6B 12 02 08 05"),
    Reads<Marketing::NewsfeedPostRecord>(
        "UndefinedFieldDropped", "12 01 61 48 01", [](const auto& m) { EXPECT_EQ(m.NewsfeedPostId, "a"); }, "12 01 61"),
    Writes<Marketing::LiquidAttribute>(
        "IntValueZeroIsWritten", [](auto& m) { m.SetIntValue(0); }, "08 00"),
    Writes<Marketing::LiquidAttribute>(
        "NoMemberWritesNothing", [](auto&) {}, ""),
    Writes<Marketing::LiquidAttribute>(
        "NegativeIntTakesTenBytes", [](auto& m) { m.SetIntValue(-1); }, "08 FF FF FF FF FF FF FF FF FF 01"),
    Writes<Marketing::LiquidAttribute>(
        "DoubleOne", [](auto& m) { m.SetDoubleValue(1.0); }, "11 00 00 00 00 00 00 F0 3F"),
    Writes<Marketing::LiquidAttribute>(
        "StringAb", [](auto& m) { m.SetStringValue("ab"); }, "1A 02 61 62"),
    Writes<Marketing::LiquidAttribute>(
        "BoolFalseIsWritten", [](auto& m) { m.SetBoolValue(false); }, "20 00"),
    Reads<Marketing::LiquidAttribute>(
        "LastMemberWins", "08 05 20 01",
        [](const auto& m)
        {
            EXPECT_EQ(m.ValueCase(), Marketing::LiquidAttribute::ValueOneofCase::BoolValue);
            EXPECT_TRUE(m.BoolValue());
            EXPECT_EQ(m.IntValue(), 0);
        },
        "20 01"),
    Holds("ZeroIntIsNotNoMember",
          []
          {
              Marketing::LiquidAttribute zero;
              zero.SetIntValue(0);
              EXPECT_FALSE(zero == Marketing::LiquidAttribute{});
              EXPECT_TRUE(Marketing::LiquidAttribute{} == Marketing::LiquidAttribute{});
          }),
    Holds("MergeTakesTheOthersMemberAndKeepsOnNone",
          []
          {
              Marketing::LiquidAttribute target;
              target.SetStringValue("s");
              target.MergeFrom(Marketing::LiquidAttribute{});
              EXPECT_EQ(target.StringValue(), "s");
              Marketing::LiquidAttribute other;
              other.SetBoolValue(false);
              target.MergeFrom(other);
              EXPECT_EQ(target.ValueCase(), Marketing::LiquidAttribute::ValueOneofCase::BoolValue);
              EXPECT_EQ(target.StringValue(), "");
          }),
    Holds("MessagingActionsStayApartFromTheSentIds",
          []
          {
              using ::Corvane::Messaging::Protos::MessagingAction;
              EXPECT_EQ(static_cast<int>(MessagingAction::FETCH_NEWSFEED_ACTION), 30002);
              EXPECT_EQ(static_cast<int>(MessagingAction::MARK_NEWSFEED_READ_ACTION), 30003);
              EXPECT_EQ(EnumName(MessagingAction{}), "UNKNOWN_SOCIAL_ACTION");
          }),
};
INSTANTIATE_TEST_SUITE_P(Newsfeed, DeviceWire, testing::ValuesIn(kNewsfeed), GoldenRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
