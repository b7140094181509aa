/*
 * Registers the role actor kind and then the two action kinds, stopping at the first refusal;
 * kinds added before it are not taken back here.
 */
#include "activities/incident/cutscene/IncidentCutsceneKinds.h"

#include "activities/incident/cutscene/MiniGameAction.h"
#include "cinematics/CutsceneKinds.h"

#include <utility>

namespace Ruvadi::Activities::Incident
{

Core::Result<void> AddIncidentCutsceneKinds(Cinematics::ICutsceneKinds& kinds, IncidentCutsceneAssets assets)
{
    // The assets were passed by value, so each lookup can be moved into the factory that uses it.
    if (auto added =
            kinds.AddActorKind(SwappableMeshActor::kKindName, SwappableMeshActor::Factory(std::move(assets.Assembler)));
        !added)
        return added;
    if (auto added = kinds.AddActionKind(PlaySwappableAnimationAction::kKindName,
                                         PlaySwappableAnimationAction::Factory(std::move(assets.AnimationSet)));
        !added)
        return added;
    return kinds.AddActionKind(MiniGameAction::kKindName, MiniGameAction::Factory());
}

} // namespace Ruvadi::Activities::Incident
