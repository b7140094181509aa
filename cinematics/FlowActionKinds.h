#pragma once
// The description names of the actions that steer a playback's flow, with the authored fields a description may
// give them, registered in the cutscene kinds. Main thread only.
//
//     if (auto added = AddFlowActionKinds(kinds, findTemplate); !added) ...
//
// Fields (all optional):
//   EndCutsceneAction          none
//   ShowSkipCinematicUIAction  "duration" (frames, 0 or more; the button is loaded by its address)
//   HeroicChoiceAction         "screen", "background" (templates), "backgroundLayer" (0 to 255), "camera" (a
//                              CameraActor of the cutscene)

#include "core/Result.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics
{

class ICutsceneKinds;

// The first refusal (a name registered already) is answered and the rest are not added.
// findTemplate answers null for a name it does not know (which is then an error value of the reader).
Core::Result<void>
AddFlowActionKinds(ICutsceneKinds& kinds,
                   std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)> findTemplate);

} // namespace Ruvadi::Cinematics
