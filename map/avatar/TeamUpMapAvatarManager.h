#pragma once
// The system "team_up_map_avatar_manager" (ITeamUpMapAvatarManager): one map avatar per team-mate of the player's
// active team-up, under the persistent root "[TeamUpMapAvatarManager.Root]" whose visibility counter the location
// cameras hold. The team-up record of the inventory spawns or refreshes the mates' avatars, the server's location
// broadcasts move them (the same locomotor as the player's), leaving the team-up removes them. The player's own id
// never gets an avatar here, and a member whose avatar was removed gets one again at its next update. Main thread
// only.
//
//     TeamUpMapAvatarManager::Create();   // boot: installs it under ITeamUpMapAvatarManager

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/LogGroup.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "map/avatar/CountedRoot.h"
#include "protocol/core/TeamUpCommon.msg.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Avatar
{

class AvatarMapEntity;

class TeamUpMapAvatarManager final : public ITeamUpMapAvatarManager, public Core::ISystem
{
public:
    static constexpr const char* TEAM_UP_MAP_AVATAR_MANAGER_NAME = "team_up_map_avatar_manager";
    static constexpr const char* kRootName = "[TeamUpMapAvatarManager.Root]";
    static constexpr const char* kLogGroup = "mapavatar.team_up_map_avatar_manager";

    // Not a system (tests); the boot's registers itself as "team_up_map_avatar_manager".
    TeamUpMapAvatarManager();
    struct RegisterAsSystem
    {
    };
    explicit TeamUpMapAvatarManager(RegisterAsSystem);
    ~TeamUpMapAvatarManager() override;
    TeamUpMapAvatarManager(const TeamUpMapAvatarManager&) = delete;
    TeamUpMapAvatarManager& operator=(const TeamUpMapAvatarManager&) = delete;

    static void Create();
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] int AvatarsVisible() const override { return _avatarsRoot.Count(); }
    void SetAvatarsVisible(int value) override { _avatarsRoot.SetCount(value); }
    void UpdateAllTeamUpMembersAvatarData() override;
    void UpdateTeamUpMemberAvatarDataByPlayerId(const std::string& playerId) override;
    void RemoveTeamUpMemberAvatar(const std::string& playerId) override;
    void RemoveAllTeamUpMembersAvatars() override;
    void UpdateMemberAvatarLocation(const std::string& playerId, const Corvane::Platform::Mirrin::Location& location,
                                    double heading) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    [[nodiscard]] AvatarMapEntity* Find(const std::string& playerId) const override;
    [[nodiscard]] std::vector<std::string> Members() const override;
    [[nodiscard]] Engine::GameObject* Root() const;

private:
    struct Entry
    {
        AvatarMapEntity* Entity = nullptr;
        std::weak_ptr<const void> Life;
    };

    void Spawn(const Protos::Common::Teamup::TeamUpMemberProto& member);
    void OnScreenOpened(const std::string& screenId);
    void PatrolAll();
    [[nodiscard]] static std::string OwnPlayerId();

    Core::ChList _eventSubscriptions;
    // "[TeamUpMapAvatarManager.Root]" and its visibility counter.
    CountedRoot _avatarsRoot;
    std::map<std::string, Entry> _teamUpAvatarMapEntities;
    // Members asked for while the map avatar template loads, spawned when it arrives.
    std::vector<Protos::Common::Teamup::TeamUpMemberProto> m_waiting;
    bool m_started = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Map::Avatar
