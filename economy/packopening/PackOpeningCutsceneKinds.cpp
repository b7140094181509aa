/*
 * Registers the reveal's actor kind, then its action kind, and returns the first error met.
 */
#include "economy/packopening/PackOpeningCutsceneKinds.h"

#include "economy/packopening/DisplayRewardAction.h"
#include "economy/packopening/PackOpeningSwappableMeshActor.h"

namespace Ruvadi::Economy::PackOpening
{

Core::Result<void> AddPackOpeningCutsceneKinds(Cinematics::ICutsceneKinds& kinds)
{
    if (auto added =
            kinds.AddActorKind(PackOpeningSwappableMeshActor::kKindName, PackOpeningSwappableMeshActor::Factory());
        !added)
        return added;
    // Reached only once the actor kind is in; if this one is refused, the actor kind stays
    // registered.
    return kinds.AddActionKind(
        DisplayRewardAction::kKindName,
        Cinematics::CutsceneKinds::PlainAction<DisplayRewardAction>(DisplayRewardAction::kKindName));
}

} // namespace Ruvadi::Economy::PackOpening
