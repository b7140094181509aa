#pragma once
// The game's team-up calls to the game server ("team_up_manager"): rejoin, create, join, leave and disband. Each
// returns at once; its callback (may be empty) gets the reply on the main thread, whatever its ErrorStatus; a call
// that fails on the way is logged and calls nobody back. The team-up itself is the inventory's ActiveTeamUpProto
// (key "true"), read through the queries below. Installed at boot as Singleton<ITeamUpManager>; main thread only.
//
//     Core::Singleton<Social::TeamUp::ITeamUpManager>::Require().JoinExistingTeamUp(id, [](const auto& reply) {
//         ...
//     });

#include "protocol/core/TeamUpCommon.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"

#include <functional>
#include <string>

namespace Ruvadi::Social::TeamUp
{

class ITeamUpManager
{
public:
    using CreateCallback = std::function<void(const Protos::Rpc::CreateTeamUpResponseProto&)>;
    using TeamUpCallback = std::function<void(const Protos::Rpc::AsyncTeamUpResponseProto&)>;

    virtual ~ITeamUpManager() = default;

    // In slot order.
    virtual void RejoinTeamUp() = 0;
    virtual void CreateNewTeamUp(CreateCallback onCreateTeamUpRequestFinished) = 0;
    // An id that could not come from a team-up's code (empty, over 64 bytes, not UTF-8) is logged and not sent.
    virtual void JoinExistingTeamUp(const std::string& teamUpId, TeamUpCallback onTeamUpRequestFinished) = 0;
    virtual void LeaveTeamUp(TeamUpCallback onTeamUpRequestFinished) = 0;
    virtual void DisbandTeamUp(TeamUpCallback onTeamUpRequestFinished) = 0;
};

} // namespace Ruvadi::Social::TeamUp
