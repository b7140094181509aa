/*
 * Feeds two sticky channels from different sources: device fixes arrive through a callback of the
 * device manager, while compass readings are polled once a frame. Both are filtered before they go
 * out, a fix by IsUsable and a reading by its timestamp. Startup attaches the sources, and the
 * handler id and two flags record what is attached. Detach reads those three marks one by one, so
 * it may run repeatedly or after a partial start.
 */
#include "boot/LocationManager.h"

#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "engine/Compass.h"
#include "engine/LocationService.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"

namespace Ruvadi::Boot
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.location_manager", Core::LogLevel::Error);
    return s_log;
}

} // namespace

LocationManager::LocationManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    // Startup looks up the device manager only once, and that object is in the locator only after
    // the plug-in start has succeeded.
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

LocationManager::~LocationManager()
{
    // The fix callback and the per-frame entry both point at this object, so neither may outlive
    // it.
    Detach();
}

void LocationManager::Create()
{
    Core::Singleton<ILocationManager>::Set(std::make_shared<LocationManager>());
}

bool LocationManager::IsUsable(const Mirrin::Location& location)
{
    // The upper bound is inclusive: a radius of 1000 m passes and 1001 m fails. A radius of 0 or
    // below is refused too, however good it looks.
    return location.ProviderStatus == Mirrin::ProviderStatus::Running &&
           location.LocationType != Mirrin::LocationType::Undefined && location.AccuracyM > 0 &&
           location.AccuracyM <= ACTIONABLE_LOCATION_THRESHOLD_M;
}

Core::RepeatCall LocationManager::Startup(float)
{
    // A start after a start without a shutdown between attaches nothing twice.
    Detach();
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    runtime.Extension<Engine::LocationService>().Start();
    runtime.Extension<Engine::Compass>().SetEnabled(true);
    m_servicesStarted = true;
    if (auto* devices = Core::Singleton<Mirrin::IDeviceManager>::Get()) // Get: no plug-in, no fixes
        m_locationHandler =
            devices->AddLocationUpdate([this](const Mirrin::Location& location) { OnLocationUpdate(location); });
    else
        Log().Warning("no device manager: device fixes are not taken");
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&LocationManager::OnCompassUpdate>(*this));
    m_compassRegistered = true;
    return Core::RepeatCall::Done;
}

Core::RepeatCall LocationManager::Shutdown(float)
{
    Detach();
    return Core::RepeatCall::Done;
}

void LocationManager::Detach()
{
    if (m_locationHandler)
    {
        if (auto* devices = Core::Singleton<Mirrin::IDeviceManager>::Get()) // Get: gone at the end of the run
            devices->RemoveLocationUpdate(*m_locationHandler);
        // Cleared even when the device manager is gone, because the id means nothing to a manager
        // installed later.
        m_locationHandler.reset();
    }
    if (m_compassRegistered)
    {
        // No handle of the registration is kept; the entry is named again by the same method and
        // object that Startup passed to Add.
        if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: gone when services are cleared
            updates->Remove(Core::UpdateFunc::Of<&LocationManager::OnCompassUpdate>(*this));
        m_compassRegistered = false;
    }
    if (m_servicesStarted)
    {
        if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: gone when services are cleared
        {
            runtime->Extension<Engine::LocationService>().Stop();
            runtime->Extension<Engine::Compass>().SetEnabled(false);
        }
        m_servicesStarted = false;
    }
}

void LocationManager::OnLocationUpdate(const Mirrin::Location& location)
{
    if (!IsUsable(location))
        return;
    // Stored before publishing, so a subscriber that asks for LastValidLocation while being
    // notified sees this same fix. A refused fix leaves the previous one in place.
    m_lastValidLocation = location;
    Core::StaticCh<Mirrin::Location>::Set(location);
}

Core::RepeatCall LocationManager::OnCompassUpdate(float)
{
    const auto& compass = Core::Singleton<Engine::Runtime>::Require().Extension<Engine::Compass>();
    const Mirrin::CompassHeading reading{compass.TrueHeading(), compass.Timestamp()};
    // Frames that read timestamps 5.0, 5.0 and 5.1 publish the first and the third. Detach keeps
    // the last reading, so a restart does not publish an unchanged one again.
    if (reading.TimestampS != m_lastValidHeading.TimestampS)
    {
        m_lastValidHeading = reading;
        Core::StaticCh<Mirrin::CompassHeading>::Set(reading);
    }
    return Core::RepeatCall::Again;
}

} // namespace Ruvadi::Boot
