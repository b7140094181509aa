/*
 * Answers questions about location permission and precision by asking the platform's queries, with
 * fixed answers when none are installed. The queries run inside Guarded, so an exception from the
 * platform is logged and replaced by a failure value instead of reaching the caller.
 * AreLocationServicesEnabled builds on the authorization status, and RunActionIfLocationDisabled
 * picks its action from that result.
 */
#include "map/avatar/LocationPrecisionInterface.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"

#include <exception>
#include <string>

namespace Ruvadi::Map::Avatar
{
namespace
{

// The queries of the platform, or none where it has none (the fixed answers apply then).
ILocationPermissionQueries* Queries()
{
    return Core::Singleton<ILocationPermissionQueries>::Get(); // Get: none off a device, as here: the fixed answers
}

// Runs a query; any failure is logged with the query's text and answered with the failure value.
template <typename F, typename T> T Guarded(F query, T failure, std::string_view text)
{
    // The text and the reason are joined without a separator, so each text passed in ends with a
    // colon and a space.
    try
    {
        return query();
    }
    catch (const std::exception& e)
    {
        LocationPrecisionInterface::Log().Error("{0}{1}", text, e.what());
    }
    catch (...)
    {
        LocationPrecisionInterface::Log().Error("{0}{1}", text, "unknown exception");
    }
    return failure;
}

// Lets exceptions through, so callers wrap it in Guarded. Without queries the status is
// authorizedAlways, which makes the location services count as enabled.
CLAuthorizationStatus NativeStatus()
{
    if (auto* queries = Queries())
        return queries->GetLocationAuthorizationStatus();
    LocationPrecisionInterface::Log().Info("LocationPrecisionInterface: GetLocationAuthorizationStatus does nothing in "
                                           "editor.");
    return CLAuthorizationStatus::authorizedAlways;
}

} // namespace

const Core::LogGroup& LocationPrecisionInterface::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void LocationPrecisionInterface::RunActionIfLocationDisabled(const std::function<void()>& actionIfDisabled,
                                                             const std::function<void()>& actionIfEnabled)
{
    // The chosen action runs outside Guarded: what it throws reaches the caller. An empty function
    // is skipped.
    const auto& action = AreLocationServicesEnabled() ? actionIfEnabled : actionIfDisabled;
    if (action)
        action();
}

bool LocationPrecisionInterface::IsLocationPrecise()
{
    // The two fallbacks differ: no queries installed means precise, a query that throws means not
    // precise.
    return Guarded(
        []
        {
            if (auto* queries = Queries())
                return queries->IsLocationPrecise();
            Log().Info("LocationPrecisionInterface: IsLocationPrecise does nothing in editor.");
            return true;
        },
        false, "LocationPrecisionInterface: Exception trying to determine if we have precision location: ");
}

CLAuthorizationStatus LocationPrecisionInterface::GetLocationAuthorizationStatus()
{
    return Guarded([] { return NativeStatus(); }, CLAuthorizationStatus::UNDEFINED,
                   "LocationPrecisionInterface: Exception trying to determine location authorization status: ");
}

bool LocationPrecisionInterface::AreLocationServicesEnabled()
{
    return Guarded(
        []
        {
            // The status is read in two steps, each answering for itself when the platform's query fails.
            const CLAuthorizationStatus status =
                Guarded([] { return NativeStatus(); }, CLAuthorizationStatus::UNDEFINED,
                        "Exception getting location authorization status from IOS: ");
            // Only an explicit denial counts as disabled. If the platform's query throws, the
            // status becomes UNDEFINED, which is not denied, so the answer is true; the outer
            // false covers only an exception that escapes both inner guards.
            return Guarded([status] { return status != CLAuthorizationStatus::denied; }, true,
                           "Exception getting location authorization status from IOS: ");
        },
        false, "LocationPrecisionInterface: Exception trying to determine if location services are enabled: ");
}

void LocationPrecisionInterface::RequestLocationWhenInUse()
{
    (void)Guarded(
        []
        {
            // Nothing is returned to the caller, neither the user's choice nor a failure, which is
            // only logged. The true below exists because Guarded needs a value to return.
            if (auto* queries = Queries())
                queries->RequestLocationWhenInUse();
            else
                Log().Info("LocationPrecisionInterface: Requesting user location permission will NOT bring up a "
                           "native modal in editor, only works on device.");
            return true;
        },
        false, "LocationPrecisionInterface: Exception trying to request location when in use: ");
}

} // namespace Ruvadi::Map::Avatar
