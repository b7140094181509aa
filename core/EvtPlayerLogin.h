#pragma once
// Sent by the login service once the player is logged in.

namespace Ruvadi::Core
{

struct EvtPlayerLogin
{
};

} // namespace Ruvadi::Core
