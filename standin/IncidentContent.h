#pragma once
// The app's incident content: the ring match display "minigame_ringmatch_ui" (its layout document
// ui/incident/RingMatch.layout with the display's templates), the incident cutscene kinds with the models and the
// animation set the fixture cutscene "cine_Incident_Fixture" names (the default role models "ent_IncidentStandIn"
// and "ent_IncidentBystander", the set "IncidentReady" with its clip "incident_ready"), and the street scene
// "Env_City_Streets" the incident plays in. The heroes' own models ("ent_" + hero) are the combat content's.
// Registered with the cinematic content; main thread only.
//
//     RegisterIncidentContent(runtime);   // then the runner loads "Env_City_Streets" and plays the cutscene

#include "core/Result.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::App
{

inline constexpr std::string_view kIncidentScene = "Env_City_Streets";
inline constexpr std::string_view kIncidentFixtureCinematic = "cine_Incident_Fixture";

// The incident cutscene kinds over the app's models and sets; the first refusal is answered.
Core::Result<void> AddIncidentContentKinds(Cinematics::ICutsceneKinds& kinds);
void RegisterIncidentContent(Engine::Runtime& runtime);

} // namespace Ruvadi::App
