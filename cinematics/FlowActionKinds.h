#pragma once
// The description names of the actions that steer a playback's flow, with the authored fields a description may
// give them, registered in the cutscene kinds. Main thread only.
//
//     if (auto added = AddFlowActionKinds(kinds); !added) ...
//
// Fields (all optional):
//   EndCutsceneAction          none
//   ShowSkipCinematicUIAction  "duration" (frames, 0 or more; the button is loaded by its address)

#include "core/Result.h"

namespace Ruvadi::Cinematics
{

class CutsceneKinds;

// The first refusal (a name registered already) is answered and the rest are not added.
Core::Result<void> AddFlowActionKinds(CutsceneKinds& kinds);

} // namespace Ruvadi::Cinematics
