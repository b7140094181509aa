#pragma once
// The map's cutscene kinds, for the cinematics played on the street map: the actions of the map-to-encounter
// transition ("PreloadEncounter", "RunEncounter"), "SetPosToMapCamAction" (field "useRotation"),
// "CharacterTransformVisibilityAction" (fields "transition": 0 become visible, 1 become invisible; "length" in
// seconds; "scrollSpeed") and the actor "SwappableMapMeshActor" (field "role": "NONE", "Avatar" or
// "ChosenCharacter"). The app registers them with its other kinds at boot. Main thread only.
//
//     if (auto added = AddMapCutsceneKinds(kinds); !added) ...

#include "core/Result.h"

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::Map::Screens::Cutscenes
{

[[nodiscard]] Core::Result<void> AddMapCutsceneKinds(Cinematics::ICutsceneKinds& kinds);

} // namespace Ruvadi::Map::Screens::Cutscenes
