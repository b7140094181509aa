/*
 * Builds the map's own cinematic parts from the JSON fields of a cutscene description.
 * AddMapCutsceneKinds registers a factory under each kind's name; the two factories defined here
 * add the component to the given object, read the fields into it and return the component or an
 * error. The KindFields reader remembers a failure, so the reads run on without checks between
 * them and Finish settles the outcome.
 */
#include "map/screens/cutscenes/MapCutsceneKinds.h"

#include "cinematics/CutsceneKinds.h"
#include "map/screens/cutscenes/CharacterTransformVisibilityAction.h"
#include "map/screens/cutscenes/EncounterTransitionActions.h"
#include "map/screens/cutscenes/SetPosToMapCamAction.h"
#include "map/screens/cutscenes/SwappableMapMeshActor.h"

#include <nlohmann/json.hpp>

namespace Ruvadi::Map::Screens::Cutscenes
{

namespace
{

using Cinematics::AbstractAction;
using Cinematics::KindFields;
using Cinematics::KindReadScope;

Core::Result<AbstractAction*> MakeSetPosToMapCam(Engine::GameObject& object, const nlohmann::json& fields,
                                                 const KindReadScope& /*scope*/)
{
    KindFields read(fields, "SetPosToMapCamAction");
    read.OnlyKnown({"useRotation"});
    // The component comes before the field reads, because the reader writes straight into it and
    // its default is the starting value.
    auto& action = object.AddComponent<SetPosToMapCamAction>();
    read.Bool("useRotation", action._useRotation);
    return read.Finish<AbstractAction>(action);
}

Core::Result<AbstractAction*> MakeTransformVisibility(Engine::GameObject& object, const nlohmann::json& fields,
                                                      const KindReadScope& /*scope*/)
{
    using Transition = Animation::CharacterTransformVisibility::VisibilityTransition;
    KindFields read(fields, CharacterTransformVisibilityAction::kKindName);
    read.OnlyKnown({"transition", "length", "scrollSpeed"});
    auto& action = object.AddComponent<CharacterTransformVisibilityAction>();
    // The reader works on an int, so the enum goes through a local that starts at the component's
    // own value and is cast back after the read.
    int transition = static_cast<int>(action._settings.visibilityTransition);
    // The two enumerators are the accepted bounds: a transition added outside them is refused
    // until the bounds change too.
    read.Int("transition", transition, static_cast<int>(Transition::BecomeVisible),
             static_cast<int>(Transition::BecomeInvisible));
    action._settings.visibilityTransition = static_cast<Transition>(transition);
    read.Float("length", action._settings.transitionLength);
    read.Float("scrollSpeed", action._settings.materialScrollSpeed);
    // Ok is tested first so that an earlier read error is the one reported. A length of -1 is
    // refused here, while 0 passes.
    if (read.Ok() && action._settings.transitionLength < 0.0f)
        return Core::Error{Core::ErrorCode::InvalidInput,
                           "CharacterTransformVisibilityAction: field 'length' is below 0"};
    return read.Finish<AbstractAction>(action);
}

} // namespace

// Stops at the first kind that is refused and returns that error; the kinds added before it are
// not taken back here.
Core::Result<void> AddMapCutsceneKinds(Cinematics::ICutsceneKinds& kinds)
{
    using Cinematics::CutsceneKinds;
    if (auto added =
            kinds.AddActionKind("PreloadEncounter", CutsceneKinds::PlainAction<PreloadEncounter>("PreloadEncounter"));
        !added)
        return added;
    if (auto added = kinds.AddActionKind("RunEncounter", CutsceneKinds::PlainAction<RunEncounter>("RunEncounter"));
        !added)
        return added;
    if (auto added = kinds.AddActionKind("SetPosToMapCamAction", &MakeSetPosToMapCam); !added)
        return added;
    if (auto added = kinds.AddActionKind(CharacterTransformVisibilityAction::kKindName, &MakeTransformVisibility);
        !added)
        return added;
    return kinds.AddActorKind(SwappableMapMeshActor::kKindName, SwappableMapMeshActor::Factory());
}

} // namespace Ruvadi::Map::Screens::Cutscenes
