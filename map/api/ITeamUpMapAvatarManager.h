#pragma once
// The team-up avatar system "team_up_map_avatar_manager", in the service locator: one map avatar per team-mate of
// the player's active team-up under the root "[TeamUpMapAvatarManager.Root]", whose visibility counter works as the
// player avatar's (active exactly while above 0). The team-up feature drives it: the inventory's team-up record
// spawns or refreshes the mates' avatars, the server's location broadcasts move them, leaving removes them. Main
// thread only.

#include "platform/mirrin/ViewPoint.h"

#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar
{
class AvatarMapEntity;
}

namespace Ruvadi::Map
{

class ITeamUpMapAvatarManager
{
public:
    virtual ~ITeamUpMapAvatarManager() = default;

    [[nodiscard]] virtual int AvatarsVisible() const = 0;
    virtual void SetAvatarsVisible(int value) = 0;
    // Spawns or refreshes the avatar of every member of the active team-up but the player.
    virtual void UpdateAllTeamUpMembersAvatarData() = 0;
    virtual void UpdateTeamUpMemberAvatarDataByPlayerId(const std::string& playerId) = 0;
    virtual void RemoveTeamUpMemberAvatar(const std::string& playerId) = 0;
    virtual void RemoveAllTeamUpMembersAvatars() = 0;
    // A broadcast fix of a member: latitude and longitude in degrees, heading in degrees.
    virtual void UpdateMemberAvatarLocation(const std::string& playerId,
                                            const Corvane::Platform::Mirrin::Location& location, double heading) = 0;
    // The member's avatar, or null (none yet, or removed).
    [[nodiscard]] virtual Avatar::AvatarMapEntity* Find(const std::string& playerId) const = 0;
    // Ids with an entry, with or without an avatar.
    [[nodiscard]] virtual std::vector<std::string> Members() const = 0;
};

} // namespace Ruvadi::Map
