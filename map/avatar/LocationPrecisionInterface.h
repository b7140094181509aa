#pragma once
// How the error screens ask whether the app may use the device's location: precise location, the authorisation
// status, whether location services are on, and the request for when-in-use permission. A platform that has such
// queries installs them as ILocationPermissionQueries; without them (this machine, an editor) each query logs
// that it does nothing here and gives the fixed answer: precise, always authorised, services on. Any failure of a
// query is logged to "location_services" and answered with the query's failure value. Main thread only.
//
//     LocationPrecisionInterface::RunActionIfLocationDisabled([] { OpenLocationPrompt(); }, nullptr);

#include <functional>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Map::Avatar
{

enum class CLAuthorizationStatus
{
    UNDEFINED = -1,
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

// The operating system's own answers; each may throw.
class ILocationPermissionQueries
{
public:
    virtual ~ILocationPermissionQueries() = default;
    [[nodiscard]] virtual bool IsLocationPrecise() = 0;
    [[nodiscard]] virtual CLAuthorizationStatus GetLocationAuthorizationStatus() = 0;
    virtual void RequestLocationWhenInUse() = 0;
};

class LocationPrecisionInterface
{
public:
    static constexpr std::string_view kLogGroup = "location_services";

    LocationPrecisionInterface() = delete;

    // Runs actionIfEnabled when location services are enabled for the app, otherwise actionIfDisabled; a missing
    // action is skipped.
    static void RunActionIfLocationDisabled(const std::function<void()>& actionIfDisabled,
                                            const std::function<void()>& actionIfEnabled);
    [[nodiscard]] static bool IsLocationPrecise();
    [[nodiscard]] static bool AreLocationServicesEnabled();
    [[nodiscard]] static CLAuthorizationStatus GetLocationAuthorizationStatus();
    static void RequestLocationWhenInUse();

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::Map::Avatar
