#pragma once
// Where a cutscene action instance stands after a tick. Ending: its own part is over, it still wants ticks and no
// longer holds its segment; Done: finished, disposed and dropped from its segment.

namespace Ruvadi::Cinematics
{

enum class ActionState
{
    Waiting = 0,
    Running = 1,
    Ending = 2,
    Done = 3,
};

} // namespace Ruvadi::Cinematics
