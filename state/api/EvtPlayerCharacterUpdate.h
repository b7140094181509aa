#pragma once
// Sent on its StaticCh by the roster manager after every update and every deletion of a hero's record; Id is its
// character key.

#include <string>

namespace Ruvadi::State
{

struct EvtPlayerCharacterUpdate
{
    std::string Id;
};

} // namespace Ruvadi::State
