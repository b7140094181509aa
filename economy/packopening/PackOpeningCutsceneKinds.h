#pragma once
// The cutscene description kinds of the pack-opening reveal: the actor "PackOpeningSwappableMeshActor" (field "role",
// 0 to 2) and the action "DisplayRewardAction" (no fields). Main thread only.
//
//     if (auto added = AddPackOpeningCutsceneKinds(kinds); !added) Log().Error("{0}", added.Error().Message);

#include "cinematics/CutsceneKinds.h"
#include "core/Result.h"

namespace Ruvadi::Economy::PackOpening
{

// A kind already registered is an error value; the first stays.
Core::Result<void> AddPackOpeningCutsceneKinds(Cinematics::ICutsceneKinds& kinds);

} // namespace Ruvadi::Economy::PackOpening
