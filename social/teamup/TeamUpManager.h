#pragma once
// The game system "team_up_manager" (after "gmt_manager"): sends the team-up calls (ITeamUpManager), rejoins the
// player's team-up in its first start-up step, and turns the server's team-up pushes and the first inventory into
// the team-mates' map avatars (through Social::TeamUpAvatarCalls). The player's own member entry is the one whose
// PlayerId is the player's (IPlayerManager::PlayerId), never a code-name match. Log group
// "manager.team_up_manager". Main thread only.
//
//     TeamUpManager::Create();   // the boot step: Singleton<ITeamUpManager>

#include "core/ChList.h"
#include "core/ISystem.h"
#include "social/teamup/ITeamUpManager.h"

#include <memory>

namespace Ruvadi::Social::TeamUp
{

class TeamUpManager final : public ITeamUpManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "team_up_manager";

    TeamUpManager();
    ~TeamUpManager() override;
    TeamUpManager(const TeamUpManager&) = delete;
    TeamUpManager& operator=(const TeamUpManager&) = delete;

    // The boot method: logs "TeamUpManager created", makes the manager, installs it as Singleton<ITeamUpManager>.
    static void Create();

    void RejoinTeamUp() override;
    void CreateNewTeamUp(CreateCallback onCreateTeamUpRequestFinished) override;
    void JoinExistingTeamUp(const std::string& teamUpId, TeamUpCallback onTeamUpRequestFinished) override;
    void LeaveTeamUp(TeamUpCallback onTeamUpRequestFinished) override;
    void DisbandTeamUp(TeamUpCallback onTeamUpRequestFinished) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    // The player's team-up record, or null (no inventory, no team-up).
    [[nodiscard]] static const Protos::Inventory::ActiveTeamUpProto* GetTeamUpInventoryItem();
    // The player's own member entry of the team-up (by the player's id), or null.
    [[nodiscard]] static const Protos::Common::Teamup::TeamUpMemberProto*
    OwnMember(const Protos::Inventory::ActiveTeamUpProto& teamUp);
    // The role of the player's own entry; TUMR_UNSET without a team-up or an own entry.
    [[nodiscard]] static Protos::Common::Teamup::TeamUpMemberRole GetPlayerRoleInTeamUp();

private:
    Core::ChList m_teamUpsIncomingChannels;
    std::shared_ptr<TeamUpManager*> m_self;
};

} // namespace Ruvadi::Social::TeamUp
