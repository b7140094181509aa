// Seeded round trips over every device message type: the tracker's registration, fitness, background-mode,
// breadcrumb, location-awareness, proximity, POI-submission, weather and newsfeed messages.

#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/BgmodeActions.msg.h"
#include "protocol/device/BgmodeClientSettings.msg.h"
#include "protocol/device/BgmodeProgress.msg.h"
#include "protocol/device/BreadcrumbActions.msg.h"
#include "protocol/device/CommonMarketing.msg.h"
#include "protocol/device/FitnessActions.msg.h"
#include "protocol/device/FitnessSchema.msg.h"
#include "protocol/device/LocationAwarenessActions.msg.h"
#include "protocol/device/NewsfeedService.msg.h"
#include "protocol/device/PoiManagement.msg.h"
#include "protocol/device/ProximityActions.msg.h"
#include "protocol/device/WeatherClient.msg.h"
#include "protocol/device/WeatherGmt.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;
namespace Auth = ::Com::Corvaneproject::Platform::Auth;
namespace Marketing = ::Corvane::Platform::Protos;

// Runs seeded round trips by listing message types as template arguments; no test body is written
// here. Each of the four lists goes through RoundTripRows, which takes the constant below and
// yields the rows that testing::ValuesIn turns into parameters of RoundTripTable. RoundTripRowName
// then supplies the name of each row. The lists share nothing but that constant, so their order
// does not matter, and changing the value affects all four. A message type is covered by being
// named, so a new one has to be added to a list by hand.
constexpr std::uint64_t kRoundTripSeeds = 40;

// The first argument is a prefix that gtest puts before the suite name, as in
// TrackerRegistrationAndFitness/RoundTripTable, so the four instantiations of this one suite need
// four different prefixes. A filter that starts with the prefix runs this group alone. The first
// three types need the Auth alias because their namespace lies under ::Com, outside the namespace
// that encloses these tests.
INSTANTIATE_TEST_SUITE_P(
    TrackerRegistrationAndFitness, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<Auth::BackgroundToken, Auth::RegisterBackgroundDeviceActionProto,
                      Auth::RegisterBackgroundDeviceResponseProto, FitnessSample, AndroidDevice, AndroidDataSource,
                      IosSourceRevision, IosDevice, FitnessSampleMetadata, FitnessMetricsProto,
                      FitnessMetricsReportHistory, FitnessMetricsReportHistory::Types::MetricsHistory,
                      FitnessRecordProto, FitnessStatsProto, StrideLinkSettingsProto, FitnessUpdateProto,
                      FitnessUpdateOutProto, GetFitnessReportProto, GetFitnessReportOutProto, FitnessReportProto,
                      GetStrideLinkSettingsRequestProto, GetStrideLinkSettingsResponseProto,
                      UpdateStrideLinkSettingsRequestProto, UpdateStrideLinkSettingsResponseProto,
                      UpdateStrideLinkFitnessRequestProto, UpdateStrideLinkFitnessResponseProto,
                      GetStrideLinkFitnessReportRequestProto, GetStrideLinkFitnessReportResponseProto>(
            kRoundTripSeeds)),
    RoundTripRowName);

// gtest requires parameter names to be unique within one instantiation and aborts on a duplicate,
// so name a type once per list. ProximitySettingsProto is reached through the Types scope of its
// parent and is an argument in its own right, so it is also tried as an outermost message, not
// just as a field of BackgroundModeClientSettingsProto.
INSTANTIATE_TEST_SUITE_P(
    BackgroundModeBreadcrumbsAndAwareness, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<GetBackgroundModeSettingsProto, GetBackgroundModeSettingsOutProto, GetStrideLinkProgressProto,
                      GetStrideLinkProgressOutProto, BackgroundModeClientSettingsProto,
                      BackgroundModeClientSettingsProto::Types::ProximitySettingsProto, StrideLinkProgress,
                      BreadcrumbRecordProto, UpdateBreadcrumbHistoryRequestProto, UpdateBreadcrumbHistoryResponseProto,
                      GeofenceMetadata, GeofenceUpdateProto, GeofenceUpdateOutProto, LocationPingProto,
                      LocationPingOutProto, ProximityTokenInternal, ProximityToken, RefreshProximityTokensRequestProto,
                      RefreshProximityTokensResponseProto, ProximityContact, ReportProximityContactsRequestProto,
                      ReportProximityContactsResponseProto>(kRoundTripSeeds)),
    RoundTripRowName);

// Nested settings are listed down to the innermost level: WeatherSettingsProto, then its
// GameplayWeatherSettingsProto, then the ConditionMapSettings inside that. Every level adds
// another Types scope to the name. When a nested message is added or moved, its argument here has
// to follow the new path, or the list no longer compiles.
INSTANTIATE_TEST_SUITE_P(
    PoiSubmissionAndWeather, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            SubmitNewPoiProto, SubmitNewPoiOutProto, GetAvailableSubmissionsProto, GetAvailableSubmissionsOutProto,
            GetUploadUrlProto, GetUploadUrlOutProto, UploadPoiPhotoByUrlProto, PortalCurationImageResult,
            UploadPoiPhotoByUrlOutProto, GenerateGmapSignedUrlProto, GenerateGmapSignedUrlOutProto,
            GetGmapSettingsProto, GetGmapSettingsOutProto, GameplayWeatherProto, WeatherAlertProto, DisplayWeatherProto,
            ClientWeatherProto, WeatherSettingsProto, WeatherSettingsProto::Types::GameplayWeatherSettingsProto,
            WeatherSettingsProto::Types::GameplayWeatherSettingsProto::Types::ConditionMapSettings,
            WeatherSettingsProto::Types::DisplayWeatherSettingsProto,
            WeatherSettingsProto::Types::DisplayWeatherSettingsProto::Types::DisplayLevelSettings,
            WeatherSettingsProto::Types::DisplayWeatherSettingsProto::Types::WindLevelSettings,
            WeatherSettingsProto::Types::StaleWeatherSettingsProto, WeatherAlertSettingsProto,
            WeatherAlertSettingsProto::Types::AlertIgnoreSettings,
            WeatherAlertSettingsProto::Types::AlertIgnoreSettings::Types::OverrideCondition,
            WeatherAlertSettingsProto::Types::AlertEnforceSettings,
            WeatherAlertSettingsProto::Types::AlertEnforceSettings::Types::EnforceCondition>(kRoundTripSeeds)),
    RoundTripRowName);

// These types live in ::Corvane::Platform::Protos, a sibling of Internal and not an enclosing
// scope, so unqualified lookup would not reach them. The alias starts with :: because a plain
// Protos:: would find Internal::Protos first.
INSTANTIATE_TEST_SUITE_P(
    Newsfeed, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            Marketing::LiquidAttribute, Marketing::NewsfeedPost, Marketing::NewsfeedPost::Types::PreviewMetadata,
            Marketing::NewsfeedMetadata, Marketing::NewsfeedPostRecord, Marketing::PostStaticNewsfeedRequest,
            Marketing::NewsfeedTrackingRecordsMetadata, Marketing::PostStaticNewsfeedResponse,
            Marketing::FetchNewsfeedRequest, Marketing::FetchNewsfeedResponse, Marketing::PlatformFetchNewsfeedRequest,
            Marketing::PlatformFetchNewsfeedOutResponse, Marketing::MarkNewsfeedReadRequest,
            Marketing::MarkNewsfeedReadResponse, Marketing::PlatformMarkNewsfeedReadRequest,
            Marketing::PlatformMarkNewsfeedReadOutResponse>(kRoundTripSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
