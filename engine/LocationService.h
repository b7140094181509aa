#pragma once
// The device's location service as the engine offers it: started and stopped by the game, reporting its status and
// the last fix it took. Headless, so fixes come from scripts (tests and the app's scripted runs push them). One per
// runtime (Runtime::Extension<LocationService>()). Main thread only.
//
//     auto& location = runtime.Extension<LocationService>();
//     location.Start();
//     location.PushFix(LocationInfo{51.5, -0.12, 20.0, 8.0, 8.0, 1700000000.0});   // a script's fix
//     if (location.Status() == LocationServiceStatus::Running) use(location.LastData());

#include <cstdint>
#include <optional>

namespace Ruvadi::Engine
{

class Runtime;

enum class LocationServiceStatus
{
    Stopped = 0,
    Initializing = 1,
    Running = 2,
    Failed = 3,
};

// One fix of the device: degrees, metres and seconds since 1970-01-01 UTC.
struct LocationInfo
{
    double Latitude = 0;
    double Longitude = 0;
    double Altitude = 0;
    double HorizontalAccuracy = 0;
    double VerticalAccuracy = 0;
    double Timestamp = 0;
};

class LocationService
{
public:
    explicit LocationService(Runtime& runtime);
    LocationService(const LocationService&) = delete;
    LocationService& operator=(const LocationService&) = delete;

    // Whether the player allows location on the device (scripted; on by default). Starting without it fails.
    [[nodiscard]] bool IsEnabledByUser() const { return m_enabledByUser; }
    void SetEnabledByUser(bool enabled) { m_enabledByUser = enabled; }

    // Starts the service: Running at once when the player allows location, else Failed. Starting a running
    // service changes nothing.
    void Start();
    // Stops it and forgets the last fix.
    void Stop();
    [[nodiscard]] LocationServiceStatus Status() const { return m_status; }
    // The last fix while running; nothing otherwise.
    [[nodiscard]] std::optional<LocationInfo> LastData() const;

    // A script's fix: taken only while running (a stopped service reads no sensor).
    void PushFix(const LocationInfo& fix);

    // How often the service was started and stopped in this run, for scripts that check the game's use of it.
    [[nodiscard]] std::int32_t StartCount() const { return m_startCount; }
    [[nodiscard]] std::int32_t StopCount() const { return m_stopCount; }

private:
    bool m_enabledByUser = true;
    LocationServiceStatus m_status = LocationServiceStatus::Stopped;
    std::optional<LocationInfo> m_last;
    std::int32_t m_startCount = 0;
    std::int32_t m_stopCount = 0;
};

} // namespace Ruvadi::Engine
