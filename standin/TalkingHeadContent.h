#pragma once
// The app's talking-head and flow content: the kinds of the flow actions (end of the cutscene, the skip button, the
// heroic choice), the two speakers' models ("Ent_Mirel", "Ent_Torrin", the names the dialogue fixture's mesh actors
// give) and the talking-head script "thc_Fixture": four lines alternating between the two speakers, the second
// with a gesture, on a stage with its camera, dialogue canvas and tap-to-continue prompt. Registered with the
// cinematic content; main thread only.
//
//     RegisterTalkingHeadContent(runtime);
//     CinematicHelper::PlayCinematic({.CinematicId = "thc_Fixture", ...});

#include "core/Result.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::App
{

inline constexpr std::string_view kDialogueCinematic = "cine_Dialogue";
inline constexpr std::string_view kTalkingHeadFixture = "thc_Fixture";

// A speaker's model template by name ("Ent_Mirel", "Ent_Torrin"); null for any other name.
std::shared_ptr<const Engine::ObjectTemplate> TalkingHeadSpeakerModel(std::string_view name);
// The flow action kinds, their templates found by the dialogue content's names; the first refusal is answered.
Core::Result<void> AddFlowCutsceneKinds(Cinematics::ICutsceneKinds& kinds);
// The speakers' factories and the talking-head script in the runtime's content.
void RegisterTalkingHeadContent(Engine::Runtime& runtime);

} // namespace Ruvadi::App
