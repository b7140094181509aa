/*
 * Declares aggregates with public fields, in-class defaults and no behaviour, so the code that
 * fills or reads a record has to keep its rules. Strings and lists are copied along with a record,
 * while the two service pointers in the set-up data are copied as pointers and still refer to the
 * host's objects. Those services are forward declared here, so code that calls through them must
 * include their own headers. An empty std::optional tells a missing value apart from a zero.
 */
#pragma once
// The plain records that cross the tracker's interfaces: set-up data, the automatic configuration's texts, the
// breadcrumb session's description and state, the fitness summaries and the debug facility's records. Values.

#include "device/stridelink/StrideLinkEnums.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin
{
class IMirrinPlugin;
}
namespace Corvane::Platform::Analytics::Telemetry
{
class IClientTelemetryService;
}

namespace Corvane::Platform::StrideLink
{

// The device type under which the background device is registered when the host names none.
inline constexpr const char* DEFAULT_TOKEN_IDENTIFIER = "stride_link";

struct InitializationParameters
{
    std::string ServerHostPort;
    std::int32_t IntVersion = 0;
    std::string ProductName;
    std::string Version;
    std::string TokenIdentifier = DEFAULT_TOKEN_IDENTIFIER;
    Mirrin::IMirrinPlugin* Plugin = nullptr;                                         // required; not owned
    Analytics::Telemetry::IClientTelemetryService* ClientTelemetryService = nullptr; // optional; not owned
    std::vector<std::string> ProgressNotifications;
};

// The tests fill this with designated initialisers, which C++ accepts in declaration order alone,
// so moving a field breaks them. They also show a default-made record refused by both flows, while
// empty texts pass for a dialog whose custom flag is true.
struct AutomaticConfigurationParameters
{
    bool WillProvideCustomInitialDialog = false;
    bool WillProvideCustomFinalDialog = false;
    bool WillProvideCustomDisableDialog = false;
    std::string InitialDialogTitle;
    std::string InitialDialogMessage;
    std::string DisableDialogTitle;
    std::string DisableDialogMessage;
};

struct BreadcrumbSessionInfo
{
    std::string context;
    std::int64_t durationS = 0;
    std::int32_t minUpdateIntervalS = 0;
    std::string notificationMessage;
};

struct BreadcrumbSessionState
{
    std::int64_t remainingDurationS = 0;
    bool sessionActive = false;
};

using DateTime = std::chrono::system_clock::time_point;

struct FitnessMetrics
{
    double DistanceWalkedM = 0;
    std::int32_t StepCount = 0;
    double CaloriesBurnedKCal = 0;
};

struct FitnessReport
{
    // A default-made time point is the clock's epoch, not the current time, so a report whose date
    // was not set reads as 1970.
    DateTime DateOfReport;
    FitnessMetrics Metrics;
    std::string GameData;
};

struct FitnessSummary
{
    FitnessSummaryType SummaryType = FitnessSummaryType::Daily;
    std::vector<FitnessReport> Summary;
    DateTime StartOfFitnessWeek;
};

struct EventRecord
{
    std::string context;
    std::string event_type;
    BgService service = BgService::Unset;
    std::int64_t timestamp = 0;
    double latitude = 0;
    double longitude = 0;
    // Unlike latitude above, which reads 0 both when unset and on the equator, an empty centre can
    // be told from a centre at 0.
    std::optional<double> center_latitude_deg;
    std::optional<double> center_longitude_deg;
    std::optional<double> region_radius;
    std::optional<bool> entered_region;
    std::string invalid_geofence_reason;
    std::optional<double> visit_latitude_deg;
    std::optional<double> visit_longitude_deg;
    std::optional<std::int64_t> arrival_ms;
    std::optional<std::int64_t> departure_ms;
    std::optional<std::int32_t> sample_count;
    std::optional<std::int64_t> earliest_start_time_ms;
    std::optional<std::int64_t> latest_end_time_ms;
    std::optional<double> steps;
    std::optional<double> distance_meters;
    std::optional<double> calories_kcal;
    std::string message;
    std::optional<std::int64_t> record_timestamp;
    std::optional<double> record_latitude;
    std::optional<double> record_longitude;
};

struct EventRecordList
{
    std::vector<EventRecord> records;
};

struct Geofence
{
    std::string identifier;
    double latitude = 0;
    double longitude = 0;
    double radius = 0;
    std::optional<std::int64_t> expiration_ms;
    std::optional<std::int64_t> dwell_time_ms;
    bool fire_on_entrance = false;
    bool fire_on_exit = false;
};

struct GeofenceCluster
{
    std::vector<Geofence> geofences;
};

} // namespace Corvane::Platform::StrideLink
