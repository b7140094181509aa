#pragma once
// What one tick of a mini-game's rules answers: the game goes on, or it has ended and its owner stops ticking it.

namespace Ruvadi::Activities::Incident
{

enum class MiniGameState
{
    Running = 0,
    Finished = 1,
};

} // namespace Ruvadi::Activities::Incident
