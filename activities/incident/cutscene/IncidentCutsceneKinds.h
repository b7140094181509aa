#pragma once
// The cutscene description kinds of incident cutscenes: the role actor "SwappableMeshActor", its animation action
// "PlaySwappableAnimationAction" and the mini-game action "MiniGameAction". The content that registers them says
// where role actors find their default models and the actions their animation sets. Main thread only.
//
//     if (auto added = AddIncidentCutsceneKinds(kinds, assets); !added) Log().Error("{0}", added.Error().Message);

#include "activities/incident/cutscene/PlaySwappableAnimationAction.h"
#include "activities/incident/cutscene/SwappableMeshActor.h"
#include "core/Result.h"

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::Activities::Incident
{

struct IncidentCutsceneAssets
{
    SwappableMeshActor::AssemblerLookup Assembler;
    PlaySwappableAnimationAction::SetLookup AnimationSet;
};

// The first refusal (a name registered already) is answered.
Core::Result<void> AddIncidentCutsceneKinds(Cinematics::ICutsceneKinds& kinds, IncidentCutsceneAssets assets);

} // namespace Ruvadi::Activities::Incident
