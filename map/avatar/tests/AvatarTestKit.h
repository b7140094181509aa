#pragma once
// What the map avatars' tests and benchmark share: a map whose scene is metres east and north of an origin the test
// moves (a flat projection, exact enough for a few kilometres), fixes placed in metres from a fixed reference point,
// and a runtime on a manual clock with that map installed. Free of the test framework.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Vector3.h"
#include "map/api/IMapManager.h"
#include "map/api/WorldOrigin.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace Ruvadi::Map::Avatar::Testing
{

namespace Mirrin = Corvane::Platform::Mirrin;

inline constexpr double kReferenceLatDeg = 40.7580;
inline constexpr double kReferenceLngDeg = -73.9855;
// Metres of one degree of latitude on the maps' sphere (6,378,137 m).
inline constexpr double kMetresPerDegree = 6378137.0 * std::numbers::pi / 180.0;

inline double CosReference()
{
    return std::cos(kReferenceLatDeg * std::numbers::pi / 180.0);
}

// The fix eastM and northM metres from the reference point.
inline Mirrin::Location FixAt(double eastM, double northM, double timestampS = 0)
{
    Mirrin::Location fix;
    fix.LatitudeDeg = kReferenceLatDeg + northM / kMetresPerDegree;
    fix.LongitudeDeg = kReferenceLngDeg + eastM / (kMetresPerDegree * CosReference());
    fix.AccuracyM = 5;
    fix.TimestampS = timestampS;
    fix.ProviderStatus = Mirrin::ProviderStatus::Running;
    fix.LocationType = Mirrin::LocationType::Measured;
    return fix;
}

// Scene positions are metres from Origin (the reference point until a test moves it).
class OriginMap final : public IMapManager
{
public:
    Mirrin::Location Origin = FixAt(0, 0);
    int Map = 0;
    int Entities = 0;

    // Moves the origin as the map manager re-centres: the new origin is published, then the fix is set again.
    void MoveOrigin(const Mirrin::Location& origin)
    {
        Origin = origin;
        Core::StaticCh<WorldOrigin>::Set(WorldOrigin{origin});
    }

    [[nodiscard]] int MapVisible() const override { return Map; }
    void SetMapVisible(int value) override { Map = value; }
    [[nodiscard]] int EntitiesVisible() const override { return Entities; }
    void SetEntitiesVisible(int value) override { Entities = value; }
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Mirrin::Location& loc) const override
    {
        const double east = (loc.LongitudeDeg - Origin.LongitudeDeg) * kMetresPerDegree * CosReference();
        const double north = (loc.LatitudeDeg - Origin.LatitudeDeg) * kMetresPerDegree;
        return Engine::Vector3{static_cast<float>(east), 0.0f, static_cast<float>(north)};
    }
    [[nodiscard]] Mirrin::Location Scene2World(const Engine::Vector3& pos) const override
    {
        Mirrin::Location loc = Origin;
        loc.LatitudeDeg += pos.z / kMetresPerDegree;
        loc.LongitudeDeg += pos.x / (kMetresPerDegree * CosReference());
        return loc;
    }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind, std::shared_ptr<Engine::Material>) override {}
    void EntityUpdateRecord(const MapEntityRecord&, Mirrin::GameEventType) override {}
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool) override {}
    void SetRoadObserver(IMapRoadObserver*) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }
};

// A runtime on a manual clock with the map installed and the origin published; one frame has run, so the next
// one has a frame time.
class AvatarWorld
{
public:
    AvatarWorld()
    {
        Core::StaticCh<WorldOrigin>::Set(WorldOrigin{Map->Origin});
        m_runtime.Tick();
    }
    AvatarWorld(const AvatarWorld&) = delete;
    AvatarWorld& operator=(const AvatarWorld&) = delete;
    ~AvatarWorld() { Core::StaticCh<WorldOrigin>::Clear(); }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // Frames of frameS seconds until seconds have passed.
    void Run(double seconds, double frameS = 0.1)
    {
        for (double done = 0; done < seconds - 1e-9; done += frameS)
        {
            m_clock->Advance(frameS);
            m_runtime.Tick();
        }
    }
    // Moves the clock without a frame (a fix that comes later in the same frame).
    void Wait(double seconds) { m_clock->Advance(seconds); }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }

    std::shared_ptr<OriginMap> Map = std::make_shared<OriginMap>();

private:
    Core::Singleton<IMapManager>::Restore m_mapSwap = Core::Singleton<IMapManager>::Temp(Map);
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
};

} // namespace Ruvadi::Map::Avatar::Testing
