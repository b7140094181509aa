#pragma once
// The system "location_manager" (ILocationManager): while the systems are up it runs the engine's location
// service and compass, takes the fixes the plug-in's device manager delivers and publishes the usable ones
// (provider running, a known fix type, an accuracy radius above 0 and at most 1000 m), and publishes each new
// compass reading (a changed timestamp). Shutdown detaches all of it and the next start attaches it again, so
// every fix is published once however often the systems restart. Main thread only.

#include "boot/ILocationManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "platform/mirrin/ViewPoint.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::Boot
{

class LocationManager final : public ILocationManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "location_manager";
    // Metres: the largest accuracy radius of a usable fix.
    static constexpr double ACTIONABLE_LOCATION_THRESHOLD_M = 1000.0;

    LocationManager();
    ~LocationManager() override;
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;
    // Boot method: installs the manager under ILocationManager.
    static void Create();

    [[nodiscard]] float VisualHeading() const override { return m_visualHeading; }
    void SetVisualHeading(float headingDeg) override { m_visualHeading = headingDeg; }

    Core::RepeatCall Startup(float frameTime) override;
    Core::RepeatCall Shutdown(float frameTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override { Detach(); }

    // The device manager's handler of one fix.
    void OnLocationUpdate(const Corvane::Platform::Mirrin::Location& location);
    // The per-frame compass poll; never finishes by itself.
    Core::RepeatCall OnCompassUpdate(float frameTime);

    // Whether a fix is usable for play.
    [[nodiscard]] static bool IsUsable(const Corvane::Platform::Mirrin::Location& location);

    [[nodiscard]] const Corvane::Platform::Mirrin::Location& LastValidLocation() const { return m_lastValidLocation; }
    [[nodiscard]] const Corvane::Platform::Mirrin::CompassHeading& LastValidHeading() const
    {
        return m_lastValidHeading;
    }

private:
    // Undoes what Startup attached; nothing when nothing is attached.
    void Detach();

    Corvane::Platform::Mirrin::Location m_lastValidLocation;
    Corvane::Platform::Mirrin::CompassHeading m_lastValidHeading;
    float m_visualHeading = 0;                     // degrees
    std::optional<std::int64_t> m_locationHandler; // the device manager's id of OnLocationUpdate while attached
    bool m_compassRegistered = false;
    bool m_servicesStarted = false;
};

} // namespace Ruvadi::Boot
