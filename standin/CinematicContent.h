#pragma once
// The app's cinematic content: the cutscene kinds its descriptions name (the scene actors and animation actions
// over the app's own fixture assets, the map transition's actions, and the combat cutscenes' role actors and
// animation action), the environment scenes "empty" and "AR", and the cutscene descriptions of the content folder
// ("cinematics/*.cutscene.json": the map's transition cinematic, the fixture "cine_Fixture", the stage fixture
// "cine_Stage", the portal fixture "cine_Portal", the fight's outros "cine_Combat_Victory" and "cine_Combat_Defeat" and
// its default ability cutscene "CA_1Handed_3HitCombo", the last three with content GUIDs for the fight's asset lists).
// The kinds registry is installed here when nothing has installed one yet. Registered by a boot method; main thread
// only.
//
//     RegisterCinematicContent(runtime);
//     CinematicHelper::PlayCinematic({.CinematicId = "cine_Fixture", ...});

#include "core/Result.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class AnimationClip;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::App
{

inline constexpr std::string_view kMapTransitionCinematic = "cine_MapTransitionCine";
inline constexpr std::string_view kFixtureCinematic = "cine_Fixture";
// The fixture's model (a template carrying its assembler) and its two clips.
inline constexpr std::string_view kFixtureHeroModel = "cine_FixtureHero";
inline constexpr std::string_view kFixtureIdleClip = "Idle";
inline constexpr std::string_view kFixtureWaveClip = "Wave";
// The stage fixture and its effect template (a particle system that waits to be switched on).
inline constexpr std::string_view kStageCinematic = "cine_Stage";
inline constexpr std::string_view kStageSparks = "cine_StageSparks";
// Its camera's fade overlay: a canvas with one clear image over the whole screen.
inline constexpr std::string_view kStageFade = "cine_StageFade";
// The portal fixture (the hero glides into the portal, then one tap opens it) and its tap element: the portal tap
// with its finger-down effect, one particle system that waits to be switched on.
inline constexpr std::string_view kPortalCinematic = "cine_Portal";
inline constexpr std::string_view kPortalTap = "cine_PortalTap";

// The fixture's clips by name (kFixtureIdleClip, kFixtureWaveClip); null for any other name.
std::shared_ptr<const Engine::AnimationClip> FixtureClip(std::string_view name);

// The app's kinds; the first refusal (a name registered already) is answered.
Core::Result<void> AddAppCutsceneKinds(Cinematics::ICutsceneKinds& kinds);
void RegisterCinematicContent(Engine::Runtime& runtime);
// The boot method: over the runtime in the locator (none: nothing).
void RegisterCinematicContentOnBoot();

} // namespace Ruvadi::App
