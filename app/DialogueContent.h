#pragma once
// The app's dialogue content: the kinds of the dialogue, choice and flow actions over the app's interface
// documents (the speech box, the tap-to-continue prompt, the choice panel), the skip button and the choice panel
// at their addresses ("prefab_SkipCinematicUI", "DecideOption_UI"), the two speakers' models ("Ent_Mirel",
// "Ent_Torrin") and the talking-head script "thc_Fixture": four lines alternating between the two speakers, one
// with a gesture, on a stage with its camera, dialogue canvas and tap prompt. The cutscene "cine_Dialogue" itself
// is a description in the content folder. Registered with the cinematic content; main thread only.
//
//     RegisterDialogueContent(runtime);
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
class CutsceneKinds;
}

namespace Ruvadi::App
{

inline constexpr std::string_view kDialogueCinematic = "cine_Dialogue";
inline constexpr std::string_view kTalkingHeadFixture = "thc_Fixture";

// A speaker's model template by name ("Ent_Mirel", "Ent_Torrin"); null for any other name.
std::shared_ptr<const Engine::ObjectTemplate> DialogueSpeakerModel(std::string_view name);
// The dialogue, choice and flow action kinds; the first refusal (a name registered already) is answered.
Core::Result<void> AddDialogueCutsceneKinds(Cinematics::CutsceneKinds& kinds);
// The addresses and the talking-head script in the runtime's content.
void RegisterDialogueContent(Engine::Runtime& runtime);

} // namespace Ruvadi::App
