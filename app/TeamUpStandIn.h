#pragma once
// The team-up feature's callers of the team-mates' map avatars, until the social subsystem exists: it hands the
// inventory's arrivals and changes and the server's team-up broadcasts (a mate's update and location, leave,
// disband) to Social::TeamUpAvatarCalls, which makes the calls. Main thread only.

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
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
