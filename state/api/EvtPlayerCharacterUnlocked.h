#pragma once
// Sent on its StaticCh by the roster manager when a record update names a hero not yet unlocked; Id is its character
// key.

#include <string>

namespace Ruvadi::State
{

struct EvtPlayerCharacterUnlocked
{
    std::string Id;
};

} // namespace Ruvadi::State
