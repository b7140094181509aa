#pragma once
// A mini-game's star count changed: the stars earned so far and whether this is the game's final result. Sent on
// its StaticCh by the mini-games; main thread only.

#include <cstdint>

namespace Ruvadi::UI::Framework
{

struct EvtMiniGameStarsUpdate
{
    std::int32_t StarsEarned = 0;
    bool FinalResult = false;
};

} // namespace Ruvadi::UI::Framework
