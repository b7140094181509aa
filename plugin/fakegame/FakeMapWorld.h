#pragma once
// The device and the map around it, as the fake servers give them: the device's fix (pushed through the stand-in
// every frame, as a phone with its location service running would), an optional walk that carries the fix north
// or to a point,
// and a small world of live map entities placed around the starting fix, streamed for the game area of the view
// the client last set: an entity comes into view (translate and visible) once it is inside the game radius and
// goes (hidden) once it is beyond it, one scene per frame in which something changed. Main thread only.
//
//     FakeMapWorld world(control);
//     world.StartWalk(1100, 10);                        // 1,100 m north, 10 m a frame
//     world.StartWalk(1200, 20, 1.0);                   // 1,200 m north, 20 m a second (a car's GPS)
//     world.StartWalkTo(51.51, -0.125, 1.4, 1.0);       // to that point at a walking pace, a fix a second
//     world.HoldFixes(12);                              // no signal for the next 12 s
//     world.Step(nowSeconds);                           // at the start of every frame, before the delivery

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeMapWorld
{
public:
    // Degrees: where the device is at the start of every run.
    static constexpr double kStartLatitudeDeg = 51.5074;
    static constexpr double kStartLongitudeDeg = -0.1278;
    // Metres: the accuracy radius of every fix.
    static constexpr double kFixAccuracyM = 10.0;
    // The view the client moves with the player.
    static constexpr std::int32_t kMainViewId = 0;

    enum class Kind
    {
        EncounterSpawn,  // EncounterSpawnProto
        StaticMapObject, // ClientStaticMapObjectProto (a POI)
        DebugSpawnPoint, // DebugSpawnPointProto
    };
    // One entity of the world: its id (also its guid on the stream), kind and place.
    struct Entity
    {
        std::string Id;
        Kind What = Kind::EncounterSpawn;
        double LatitudeDeg = 0.0;
        double LongitudeDeg = 0.0;
        std::string Payload; // the serialized PlexoMapEntity the stream carries
    };

    explicit FakeMapWorld(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control);

    // One frame: a step of the walk, if one is under way; the fix pushed; the entities whose side of the last
    // view's game radius changed are queued as one scene. Nothing is queued before the client has set a view.
    void Step(double timestampS);

    // Moves the fix north by stepMetres each frame, or each stepEverySeconds of the fix's time when that is above 0
    // (a device whose receiver reports that often; the fix is still pushed every frame), until northMetres are
    // walked; the first step comes with the next frame. A walk replaces one under way; a distance or step that is
    // not above 0 (or not a number) walks nothing.
    void StartWalk(double northMetres, double stepMetres, double stepEverySeconds = 0.0);
    // Moves the fix in a straight line towards the point (degrees) at metresPerSecond of the fix's time, a step every
    // frame, or every stepEverySeconds when that is above 0 (a receiver that reports that often), and ends the walk
    // on the point. The walk's clock starts with the next frame, its first step comes after it. A walk replaces one
    // under way; a point off the globe or a speed that is not above 0 (or not a number) walks nothing and returns
    // false.
    bool StartWalkTo(double latitudeDeg, double longitudeDeg, double metresPerSecond, double stepEverySeconds = 0.0);
    // True before any walk and once a walk has ended.
    [[nodiscard]] bool WalkDone() const { return m_walkLeftM <= 0.0 && !m_walkTarget; }
    // The device loses its signal: no fix is pushed for the seconds of the fix's time that follow the next frame
    // (a walk under way goes on, and the fix it reaches comes with the signal). A hold replaces one under way; 0 or
    // less (or not a number) ends it with the next frame.
    void HoldFixes(double seconds);

    [[nodiscard]] double LatitudeDeg() const { return m_latitudeDeg; }
    [[nodiscard]] double LongitudeDeg() const { return m_longitudeDeg; }
    [[nodiscard]] const std::vector<Entity>& Entities() const { return m_entities; }
    // The ids of the entities the stream shows now, in world order.
    [[nodiscard]] std::vector<std::string> VisibleIds() const;

    // Metres on the sphere the maps use (radius 6,378,137 m) between two points given in degrees.
    [[nodiscard]] static double DistanceM(double latADeg, double lngADeg, double latBDeg, double lngBDeg);
    // The point distanceM from the given one along the bearing (degrees clockwise from north).
    struct Point
    {
        double LatitudeDeg = 0.0;
        double LongitudeDeg = 0.0;
    };
    [[nodiscard]] static Point Offset(double latDeg, double lngDeg, double distanceM, double bearingDeg);
    // The initial bearing (degrees clockwise from north, 0 to 360) of the great circle from A to B; 0 from a point
    // to itself.
    [[nodiscard]] static double BearingDeg(double latADeg, double lngADeg, double latBDeg, double lngBDeg);

    // The player's incident spawns, which the stream does not carry (no source sends incident spawns to the map
    // yet): "inc-40", 40 m east of the starting fix, reading the fixture incident "INC_Fixture" with its cutscene
    // "cine_Incident_Fixture", the reward hero Vexa and an actor override of the role NPC1 (Gavrin), at the
    // challenge rating 4 (a dynamic difficulty of delta 1).
    [[nodiscard]] static std::vector<Protos::IncidentSpawnProto> IncidentSpawns();

private:
    void PushFix(double timestampS) const;
    void StepTowardsTarget(double timestampS);
    void StreamForView(const Corvane::Platform::Mirrin::Native::ViewPointData& view);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    double m_latitudeDeg = kStartLatitudeDeg;
    double m_longitudeDeg = kStartLongitudeDeg;
    double m_walkLeftM = 0.0; // metres still to walk
    double m_walkStepM = 0.0;
    double m_walkEveryS = 0.0;
    double m_nextWalkStepAtS = 0.0;    // the fix time of the walk's next step; none yet while below 0
    std::optional<Point> m_walkTarget; // the point of a walk to a point, while it is under way
    double m_walkSpeedMps = 0.0;
    double m_lastWalkAtS = -1.0;        // the fix time the walk to a point last stepped at; none yet while below 0
    std::optional<double> m_holdForS;   // a hold asked for, which starts with the next frame
    std::optional<double> m_heldUntilS; // the fix time the signal comes back at, while it is away
    std::vector<Entity> m_entities;
    std::vector<bool> m_visible; // per entity, what the stream last reported
};

} // namespace Ruvadi::Plugin::FakeGame
