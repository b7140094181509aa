#pragma once
// Sent by the login service on logout; every holder of player state drops it.

namespace Ruvadi::Core
{

struct EvtPlayerLogout
{
};

} // namespace Ruvadi::Core
