#pragma once
// The walk to a place (--walk-to ID|LAT,LON): once landed, the server's side walks the device to the point, or to the
// map entity of that id once every entity the map holds has its visuals loaded, at a player's walking pace
// (WalkingPace), and the step ends when the walk has arrived. Prints
//
//     walk to spawn-300: 300 m at 1.4 m/s started at frame F
//     walk to spawn-300: arrived at frame F after S s
//
// A tap on a map entity (MapTapRoad) waits while the walk is under way until its entity is in reach. The step fails
// when no entity of that id is on the map (naming those that are), when the place is farther than kMaxWalkM, when no
// server side walks the device, or when the walk has not arrived kGiveUpAfterFrames after it should have. A
// component on a persistent object; main thread only.
//
//     WalkToRoad::Attach(runtime, options, {.Position = ..., .WalkTo = ..., .Done = ...});

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class WalkToRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "walk to";
    // Metres: the longest walk a run takes (a good 20 minutes on foot).
    static constexpr double kMaxWalkM = 2000;
    // Frames the map may take to show its entities after the landing, and a walk to arrive after its time.
    static constexpr std::int64_t kGiveUpAfterFrames = 900;

    // A place in degrees.
    struct Point
    {
        double LatitudeDeg = 0;
        double LongitudeDeg = 0;
    };
    // The device: where the client reads it is (none without a device), and the server side's walk of its fix to a
    // point at a speed, a fix each stepEverySeconds (false when it cannot walk it), and whether the walk has ended.
    struct Device
    {
        std::function<std::optional<Point>()> Position;
        std::function<bool(double latitudeDeg, double longitudeDeg, double metresPerSecond, double stepEverySeconds)>
            WalkTo;
        std::function<bool()> Done; // true before any walk and once one has ended
    };

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, Device device);

    // "LAT,LON" in plain decimal degrees, each with an optional leading '-' (latitude -90 to 90, longitude -180 to
    // 180); none for any other text.
    [[nodiscard]] static std::optional<Point> ParsePoint(std::string_view text);
    // The frames the walk adds to a run's budget at that frame time: the map's wait, the longest walk and its
    // give-up.
    [[nodiscard]] static std::int64_t ExtraFrames(double frameSeconds);

    WalkToRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        ForLanding,
        ForMap, // an entity's walk: the map's entities come
        Walking,
    };

    void FindEntity();
    void StartWalk(Point target);

    Device m_device;
    std::string m_wanted; // the option's text: an entity id or a point
    std::optional<Point> m_point;
    Phase m_phase = Phase::ForLanding;
    std::int64_t m_landedAt = 0;
    std::int64_t m_walkFrom = 0;
    double m_walkFromSeconds = 0;
    double m_walkSeconds = 0; // the time the walk takes at the pace
};

} // namespace Ruvadi::App
