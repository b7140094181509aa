#pragma once
// A map manager for the app's road tests: answers the counts a test sets and records the road observer it is given;
// everything else does nothing. Test-only.

#include "map/api/IMapManager.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::App::Testing
{

class FakeMapManager final : public Map::IMapManager
{
public:
    [[nodiscard]] int MapVisible() const override { return MapVisibleCount; }
    void SetMapVisible(int value) override { MapVisibleCount = value; }
    [[nodiscard]] int EntitiesVisible() const override { return EntitiesVisibleCount; }
    void SetEntitiesVisible(int value) override { EntitiesVisibleCount = value; }
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float /*metres*/) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float /*metres*/) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Corvane::Platform::Mirrin::Location& loc) const override
    {
        return World2SceneOf ? World2SceneOf(loc) : Engine::Vector3{};
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Scene2World(const Engine::Vector3& /*pos*/) const override
    {
        return {};
    }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind /*mapLayer*/,
                         std::shared_ptr<Engine::Material> /*material*/) override
    {
    }
    void EntityUpdateRecord(const Map::MapEntityRecord& /*entity*/,
                            Corvane::Platform::Mirrin::GameEventType /*gameEventType*/) override
    {
    }
    [[nodiscard]] std::vector<Map::IMapEntity*> GetAllEntities() override
    {
        if (!Listed.empty())
            return Listed;
        return std::vector<Map::IMapEntity*>(Entities, nullptr);
    }
    void SetMapEntitiesVisible(bool /*visible*/) override {}
    void SetRoadObserver(Map::IMapRoadObserver* observer) override { Observer = observer; }
    [[nodiscard]] Map::MapTileCounts TileCounts() const override { return Counts; }
    [[nodiscard]] bool KitFailed() const override { return KitHasFailed; }

    Map::IMapRoadObserver* Observer = nullptr;
    Map::MapTileCounts Counts;
    std::size_t Entities = 0;             // GetAllEntities answers this many (null) entries: the road only counts them
    std::vector<Map::IMapEntity*> Listed; // or these, when there are any (not owned)
    bool KitHasFailed = false;
    int MapVisibleCount = 0;
    int EntitiesVisibleCount = 0;
    std::function<Engine::Vector3(const Corvane::Platform::Mirrin::Location&)> World2SceneOf;
};

} // namespace Ruvadi::App::Testing
