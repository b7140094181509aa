#pragma once
// Sent on its StaticCh by the player manager once per start, when the player's record has arrived and its code
// name is settled: at once for a player that has one, after the initial code-name tries for one that has none.
// A report for the road and developer tools; nothing of the game waits for it.

#include <string>

namespace Ruvadi::State
{

struct EvtPlayerReport
{
    std::string PlayerId;
    bool WasCreated = false; // the server made the player for this call
    std::string Codename;    // empty when every initial code name was refused
};

} // namespace Ruvadi::State
