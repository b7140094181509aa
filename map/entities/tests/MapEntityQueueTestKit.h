#pragma once
// Doubles for the entity builder's and base's tests: a scene manager whose "map" scene a flag switches, an asset
// map whose visual loads the test completes (or fails) when it likes, an entity over it that counts what the queue
// did to it, and a world of builders with a player at the scene origin. Test-only.

#include "boot/ISceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/IMapEntityRoadObserver.h"
#include "map/entities/MapEntityBase.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "state/rules/GmtStore.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities::Testing
{

using Band = MapEntityInteractionState;

class MapScene final : public Boot::ISceneManager
{
public:
    void Load(Boot::SceneLoadData /*sceneLoadData*/) override {}
    [[nodiscard]] bool IsSceneActive(std::string_view scene) const override { return Active && scene == "map"; }
    void HideLoadingScreen() override {}
    void ActivateLoadedScene(std::string_view /*sceneName*/) override {}
    void LoadSceneAdditively(std::string_view /*sceneName*/) override {}
    void UnloadBootScene() override {}
    [[nodiscard]] bool IsBusy() const override { return false; }

    bool Active = true;
};

// What the assets of every entity did, shared by the test and the handlers it hands out.
struct AssetLog
{
    int Loads = 0;
    int Releases = 0;
    // The loads not yet ended, in the order started.
    std::vector<IEntityVisualAssets::LoadedFn> Pending;
    // How a started load ends by itself: true loads, false fails, none waits for the test.
    std::optional<bool> Outcome = true;
};

// One visual per band (NEAR and FAR, and MID_1 when one is given), each a template object the test owns.
class FakeAssets final : public IEntityVisualAssets
{
public:
    FakeAssets(std::shared_ptr<AssetLog> log, const Engine::ObjectTemplate* nearVisual,
               const Engine::ObjectTemplate* farVisual, const Engine::ObjectTemplate* midVisual = nullptr)
        : m_log(std::move(log)), m_near(nearVisual), m_far(farVisual), m_mid(midVisual)
    {
    }
    [[nodiscard]] int EntryIndex(Band band) const override
    {
        if (band == Band::NEAR)
            return 0;
        if (band == Band::MID_1 && m_mid != nullptr)
            return 2;
        return band == Band::FAR ? 1 : -1;
    }
    [[nodiscard]] const Engine::Object* LoadedVisual(int entryIndex) const override
    {
        if (!*m_loaded)
            return nullptr;
        return entryIndex == 0 ? m_near : entryIndex == 1 ? m_far : entryIndex == 2 ? m_mid : nullptr;
    }
    void LoadAssets(LoadedFn done) override
    {
        ++m_log->Loads;
        // A load may end after its handler was released and dropped: it keeps only what it shares.
        auto finish =
            [flag = m_loaded, done = std::move(done)](const std::optional<std::vector<const Engine::Object*>>& loaded)
        {
            *flag = loaded.has_value();
            done(loaded);
        };
        if (!m_log->Outcome)
        {
            m_log->Pending.push_back(finish);
            return;
        }
        if (*m_log->Outcome)
            finish(std::vector<const Engine::Object*>{m_near, m_far});
        else
            finish(std::nullopt);
    }
    void ReleaseAssets() override
    {
        ++m_log->Releases;
        *m_loaded = false;
    }

private:
    std::shared_ptr<AssetLog> m_log;
    const Engine::ObjectTemplate* m_near;
    const Engine::ObjectTemplate* m_far;
    const Engine::ObjectTemplate* m_mid;
    std::shared_ptr<bool> m_loaded = std::make_shared<bool>(false);
};

class FakeAssetMap final : public IEntityVisualAssetMap
{
public:
    FakeAssetMap(std::shared_ptr<AssetLog> log, const Engine::ObjectTemplate* nearVisual,
                 const Engine::ObjectTemplate* farVisual, std::shared_ptr<int> destroyed = nullptr,
                 const Engine::ObjectTemplate* midVisual = nullptr)
        : m_log(std::move(log)), m_near(nearVisual), m_far(farVisual), m_mid(midVisual),
          m_destroyed(std::move(destroyed))
    {
    }
    ~FakeAssetMap() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    FakeAssetMap(const FakeAssetMap&) = delete;
    FakeAssetMap& operator=(const FakeAssetMap&) = delete;
    [[nodiscard]] std::unique_ptr<IEntityVisualAssets> CreateHandler() const override
    {
        return std::make_unique<FakeAssets>(m_log, m_near, m_far, m_mid);
    }

private:
    std::shared_ptr<AssetLog> m_log;
    const Engine::ObjectTemplate* m_near;
    const Engine::ObjectTemplate* m_far;
    const Engine::ObjectTemplate* m_mid;
    std::shared_ptr<int> m_destroyed;
};

// An encounter-spawn entity with an asset map: its record is valid when it names an encounter; its band is NEAR
// within 40 m, MID_1 within 120 m, else FAR.
class CountingEntity final : public MapEntityBase<Protos::EncounterSpawnProto>
{
public:
    // Makes the entity's asset-map loads; null: no asset map.
    using LoadFn = std::function<std::shared_ptr<AssetMapLoad>(const std::string& id)>;

    static inline LoadFn s_load;
    // Deleted calls by entity id, kept past the entity's object.
    static inline std::map<std::string, int> s_deletedById;

    [[nodiscard]] const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        const float d = DistanceFromPlayer();
        if (d >= 120.0f)
            return nullptr;
        m_threshold.MapEntityInteractionState = d < 40.0f ? Band::NEAR : Band::MID_1;
        m_threshold.ExclusiveMaximumRange = d < 40.0f ? 40 : 120;
        return &m_threshold;
    }
    void Deleted() override
    {
        ++DeletedCalls;
        ++s_deletedById[EntityId()];
        MapEntityBase::Deleted();
    }
    bool UpdateEntityVisuals() override
    {
        ++VisualSteps;
        return MapEntityBase::UpdateEntityVisuals();
    }

    int DeletedCalls = 0;
    int VisualSteps = 0;

protected:
    [[nodiscard]] std::shared_ptr<AssetMapLoad> LoadAssetMap() override
    {
        return s_load ? s_load(EntityId()) : nullptr;
    }
    [[nodiscard]] std::string AssetMapAddress() const override { return "visuals/" + EntityId(); }
    void InitEntity() override {}
    [[nodiscard]] bool IsEntityDataValid(const Protos::EncounterSpawnProto& record) const override
    {
        return !record.Id.empty() && !record.RefEncEncounterId.empty();
    }
    void TryConfigureRarityVisuals() override {}

private:
    Protos::Gmt::MapEntityThresholdSettings m_threshold;
};

// The road as the observer sees it.
class RoadLog final : public IMapEntityRoadObserver
{
public:
    void OnMapEntityChange(Corvane::Platform::Mirrin::GameEventType change, std::string_view recordType,
                           std::string_view id) override
    {
        Changes.push_back(std::to_string(static_cast<int>(change)) + " " + std::string(recordType) + " " +
                          std::string(id));
    }
    void OnMapEntityBand(std::string_view id, MapEntityInteractionState band) override
    {
        Bands.push_back(std::string(id) + " " + std::to_string(static_cast<int>(band)));
    }
    void OnMapEntityVisualsLoaded(std::string_view id) override { Loaded.emplace_back(id); }
    void OnMapEntityKindLoaded(std::string_view id, std::string_view kindClass, std::string_view detail) override
    {
        Kinds.push_back(std::string(id) + " " + std::string(kindClass) + std::string(detail));
    }

    std::vector<std::string> Changes;
    std::vector<std::string> Bands;
    std::vector<std::string> Loaded;
    std::vector<std::string> Kinds;
};

// A runtime with the map's entity root, the player at the scene origin, the "map" scene active, and a clean
// shared queue (emptied again at the end).
class EntityWorld
{
public:
    EntityWorld()
    {
        MapEntityBuilder::DisposeStatic();
        MapEntityBuilder::SetRoadObserver(&Road);
        CountingEntity::s_load = nullptr;
        CountingEntity::s_deletedById.clear();
        Root = &m_runtime.CreateObject("entities");
    }
    ~EntityWorld()
    {
        MapEntityBuilder::SetRoadObserver(nullptr);
        MapEntityBuilder::DisposeStatic();
        CountingEntity::s_load = nullptr;
    }
    EntityWorld(const EntityWorld&) = delete;
    EntityWorld& operator=(const EntityWorld&) = delete;

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }

    // A builder of the kind on an object of its own, over the template.
    template <typename B = MapEntityBuilder, typename... Args> B& AddBuilder(Args&&... args)
    {
        auto& object = m_runtime.CreateObject("builder");
        auto& builder = object.AddComponent<B>(std::forward<Args>(args)...);
        builder.SetGetPlayerPosition([this] { return Player; });
        return builder;
    }

    // A template whose root is a counting entity with a visuals parent and a click collider object.
    [[nodiscard]] std::shared_ptr<Engine::ObjectTemplate> CountingTemplate()
    {
        return std::make_shared<Engine::ObjectTemplate>("counting entity",
                                                        [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                        {
                                                            auto& root = runtime.CreateObject("entity");
                                                            auto& entity = root.AddComponent<CountingEntity>();
                                                            auto& visuals =
                                                                runtime.CreateObject("Visuals", root.GetScene());
                                                            visuals.GetTransform().SetParent(&root.GetTransform());
                                                            visuals.SetActive(false);
                                                            entity.SetVisualsParent(&visuals.GetTransform());
                                                            return root;
                                                        });
    }

    // A visual: an object named name.
    [[nodiscard]] static std::shared_ptr<Engine::ObjectTemplate> Visual(const std::string& name)
    {
        return std::make_shared<Engine::ObjectTemplate>(
            name, [name](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject(name); });
    }

    // A spawn `metres` east of the player (the test map: 100 scene metres per degree).
    [[nodiscard]] static Protos::EncounterSpawnProto Spawn(const std::string& id, double metres,
                                                           std::string encounter = "enc_combat")
    {
        Protos::EncounterSpawnProto spawn;
        spawn.Id = id;
        spawn.RefEncEncounterId = std::move(encounter);
        auto& at = spawn.Location.Mutable();
        at.LatDegrees = 0.0;
        at.LonDegrees = metres / 100.0;
        return spawn;
    }

    // One frame of the map's entity tick.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            MapEntityBuilder::ProcessUpdateQueue();
    }

    static CountingEntity* Counting(IMapEntity* entity) { return dynamic_cast<CountingEntity*>(entity); }

    Engine::GameObject* Root = nullptr;
    Engine::Vector3 Player;
    RoadLog Road;
    MapScene Scenes;
    ScaleMap Map;

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Core::Singleton<Boot::ISceneManager>::Restore m_sceneSlot = Core::Singleton<Boot::ISceneManager>::Temp(Scenes);
    Core::Singleton<IMapManager>::Restore m_mapSlot = Core::Singleton<IMapManager>::Temp(Map);
};

} // namespace Ruvadi::Map::Entities::Testing
