#pragma once
// What the team-up feature asks of the map's team-mate avatars (ITeamUpMapAvatarManager), in one place for the
// team-up manager (social/teamup/), which makes these calls: after the first inventory (and a create) with an
// active team-up every mate's avatar; on a mate's update broadcast, with an active team-up, that mate's; on a leave or
// disband broadcast, none; on a mate's location broadcast, its move (logged at Trace). A team-up manager that is not
// installed (a run without the map) is skipped. Main thread only.
//
//     TeamUpAvatarCalls::OnLocationBroadcast(broadcast);

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "state/api/IInventoryManager.h"

namespace Ruvadi::Social::TeamUp
{

class TeamUpAvatarCalls
{
public:
    // The inventory keeps the one active team-up under this key.
    static constexpr const char* kActiveTeamUpKey = "true";

    TeamUpAvatarCalls() = delete;

    [[nodiscard]] static bool HasActiveTeamUp()
    {
        const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // absent before login: none
        return inventory != nullptr &&
               inventory->Get<Protos::Inventory::ActiveTeamUpProto>(kActiveTeamUpKey) != nullptr;
    }

    static void OnInventory()
    {
        if (auto* mates = Mates(); mates != nullptr && HasActiveTeamUp())
            mates->UpdateAllTeamUpMembersAvatarData();
    }

    static void OnMateUpdate(const Protos::Rpc::TeamMateUpdateBroadcastProto& broadcast)
    {
        if (auto* mates = Mates(); mates != nullptr && HasActiveTeamUp())
            mates->UpdateTeamUpMemberAvatarDataByPlayerId(broadcast.PlayerId);
    }

    static void OnLeaveOrDisband()
    {
        if (auto* mates = Mates())
            mates->RemoveAllTeamUpMembersAvatars();
    }

    static void OnLocationBroadcast(const Protos::Rpc::TeamMateLocationBroadcastProto& broadcast)
    {
        const auto& point = broadcast.PlayerLocation.Get();
        Log().Trace("Location for {0} is LAT: {1} LNG: {2} and heading is {3}", broadcast.PlayerId, point.LatDegrees,
                    point.LonDegrees, broadcast.Heading);
        auto* mates = Mates();
        if (mates == nullptr)
            return;
        Corvane::Platform::Mirrin::Location location;
        location.LatitudeDeg = point.LatDegrees;
        location.LongitudeDeg = point.LonDegrees;
        mates->UpdateMemberAvatarLocation(broadcast.PlayerId, location, broadcast.Heading);
    }

private:
    static Map::ITeamUpMapAvatarManager* Mates()
    {
        return Core::Singleton<Map::ITeamUpMapAvatarManager>::Get(); // absent in a run without the map
    }
    static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("social.team_up", Core::LogLevel::Error);
        return s_log;
    }
};

} // namespace Ruvadi::Social::TeamUp
