#pragma once
// The description names of the AR actors and the light, effect, sound, portal and AR actions, with the authored
// fields a description may give them, registered in the cutscene kinds. Content the fields name (templates, effect
// dispatchers) is found through the lookups given; a name they do not know is an error value, as is a field of the
// wrong type or out of range. Main thread only.
//
//     StageEffectAssets assets{.Template = findTemplate, .Dispatcher = findDispatcher};
//     if (auto added = AddStageEffectKinds(kinds, assets); !added) ...
//
// Fields (all optional):
//   ARAnchorActor             none
//   LightIntensityAction      "intensity", "duration" (frames, 0 or more)
//   LightColorAction          "lightColor" [r, g, b], "duration"
//   SetParticleStateAction    "shouldPlayParticleSystem"
//   SpawnVFXAction            "animEvent" (dispatcher name)
//   SoundEventAction          "loadBanks" [bank names], "postEvents" [event names]: the sequence loads the banks,
//                             then posts the events on the actor's object
//   IntroCineOpenPortalAction "openPortalTapPrefab" (template name), "angleAmountToComplete", "duration", "layers"
//   StartARModeAction, StopARModeAction  none
//   SetARComicFilterAction    "shouldUseComicFilter"

#include "cinematics/CutsceneKinds.h"
#include "core/Result.h"
#include "engine/WeakRef.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Animation::Events
{
class AnimEventDispatcherPrefab;
}

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics::Actors
{

struct StageEffectAssets
{
    // Each answers null for a name it does not know; an unset lookup knows no name.
    std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)> Template;
    std::function<Engine::WeakRef<Animation::Events::AnimEventDispatcherPrefab>(std::string_view name)> Dispatcher;
};

// The first refusal (a name registered already) is answered and the rest are not added.
Core::Result<void> AddStageEffectKinds(ICutsceneKinds& kinds, StageEffectAssets assets);

} // namespace Ruvadi::Cinematics::Actors
