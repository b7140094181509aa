#pragma once
// The fights' shared content the app holds until the combat drafts author it: "CrimeEntryMap", the crime-type
// cinematic map with its one "Default" entry (naming the intro cinematic "cine_combat_intro_default", which nothing
// plays yet), and "CombatAnimKitMap", the prop-to-animation-kit map (the Brawler kit for every weapon). The combat
// visuals manager loads both through asset lists. The board's content (CombatBoardContent) is registered with them.
// Registered by a boot method before the systems start.
// Main thread only.
//
//     RegisterCombatContent(runtime);

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

inline constexpr const char* kDefaultCrimeIntroCinematic = "cine_combat_intro_default";

void RegisterCombatContent(Engine::Runtime& runtime);
// The boot row: registers the content with the runtime of the service locator (none: a boot without an engine).
void RegisterCombatContentOnBoot();

} // namespace Ruvadi::App
