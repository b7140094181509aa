#pragma once
// The cutscene kinds of combat cutscenes, for cutscene descriptions: "SwappableCombatMeshActor" (field "role", the
// ActorRole's name: the fight's character cast in that role stands in for it) and
// "PlayCombatPrioritySetAnimationAction" (fields "state", a CombatAnimationStateId number, and "applyRootMotion":
// the character's most relevant clip for that combat state), "HideUnusedMeshesAction" (no fields: hides the cast
// characters whose role no actor plays) and "HighlightActorAction" (fields "role" and "enable": the role's model
// highlighted or not). Registered with the app's cutscene kinds. Main thread only.
//
//     if (auto added = AddCombatCutsceneKinds(kinds); !added) ...

#include "core/Result.h"

#include <optional>
#include <string_view>

namespace Ruvadi::Cinematics
{
class ICutsceneKinds;
}

namespace Ruvadi::Combat::Presentation
{

enum class ActorRole : std::int32_t;

// The role of an enumerator's name ("Target3"); none for a text that names no role.
[[nodiscard]] std::optional<ActorRole> ActorRoleFromName(std::string_view name);

// The first refusal (a name registered already) is answered and the rest are not added.
Ruvadi::Core::Result<void> AddCombatCutsceneKinds(Cinematics::ICutsceneKinds& kinds);

} // namespace Ruvadi::Combat::Presentation
