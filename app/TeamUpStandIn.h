#pragma once
// The team-up feature's callers of the team-mates' map avatars, until the social subsystem exists: after each
// inventory (the first and every change) with an active team-up it asks for every mate's avatar
// (UpdateAllTeamUpMembersAvatarData), and each team-mate location broadcast moves that mate's avatar
// (UpdateMemberAvatarLocation). Main thread only.

#include "core/ChList.h"

namespace Ruvadi::App
{

class TeamUpStandIn
{
public:
    TeamUpStandIn();
    // The boot method: installs the stand-in in the locator, where it lives for the run.
    static void Create();

private:
    void OnInventory() const;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
