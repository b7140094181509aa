#pragma once
// The system "MapAvatarManager" (IMapAvatarManager): puts the player's avatar on the map the first time the player's
// avatar data arrives (or the map screen opens), under the persistent root "[MapAvatarManager.Root]" whose
// visibility counter the location cameras hold; forwards every location fix and compass heading to the avatar's
// locomotor; sends the avatar back to GPS following when the map screen opens or an encounter ends; and plays the
// map-to-encounter transition cinematic in which the avatar meets the chosen hero. Main thread only.
//
//     MapAvatarManager::Create();   // boot: installs it under IMapAvatarManager

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "map/api/IMapAvatarManager.h"
#include "map/avatar/CountedRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class IEncounterTransitionData;
} // namespace Ruvadi::Map

namespace Ruvadi::Map::Avatar
{

class AvatarMapEntity;

class MapAvatarManager final : public IMapAvatarManager, public Core::ISystem
{
public:
    static constexpr const char* AVATAR_MANAGER_NAME = "MapAvatarManager";
    static constexpr const char* MAP_TRANS_CINE = "cine_MapTransitionCine";
    static constexpr const char* DEFAULT_HERO_MODEL = "DefaultMapHero";
    static constexpr const char* kRootName = "[MapAvatarManager.Root]";
    static constexpr const char* kLogGroup = "Manager.MapAvatar";

    // Not a system (tests); the boot's registers itself as "MapAvatarManager".
    MapAvatarManager();
    struct RegisterAsSystem
    {
    };
    explicit MapAvatarManager(RegisterAsSystem);
    ~MapAvatarManager() override;
    MapAvatarManager(const MapAvatarManager&) = delete;
    MapAvatarManager& operator=(const MapAvatarManager&) = delete;

    // Boot method: constructs the manager and installs it under IMapAvatarManager.
    static void Create();
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] int AvatarVisible() const override { return _avatarRoot.Count(); }
    void SetAvatarVisible(int value) override { _avatarRoot.SetCount(value); }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    [[nodiscard]] AvatarMapEntity* Entity() const override;
    [[nodiscard]] Engine::GameObject* Root() const;

    // The transition of an encounter start (EvtEncounterStartMapTransition).
    void OnEncounterTransitionStart(const std::shared_ptr<const IEncounterTransitionData>& transitionData);

private:
    void SpawnMapAvatar();
    void OnScreenOpened(const std::string& screenId);
    void EndTransitionEarly();

    Core::ChList _eventSubscriptions;
    AvatarMapEntity* _avatarMapEntityInstance = nullptr;
    std::weak_ptr<const void> m_entityLife;
    bool _initialized = false;
    // "[MapAvatarManager.Root]" and its visibility counter.
    CountedRoot _avatarRoot;
    bool m_started = false;
    // Loads and playbacks that finish after a shutdown find this gone.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Map::Avatar
