#pragma once
// What the combat cutscene context, actions and actors share: the combat context of the playback an actor belongs
// to (the cutscene's instance context when it is a CombatCutsceneInstanceContext), none in a simulation or outside
// combat, and the character visuals of a role's model. Main thread only.

#include <memory>

namespace Ruvadi::Cinematics
{
class AbstractActor;
class IPlaybackContext;
} // namespace Ruvadi::Cinematics

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;
class CombatCutsceneInstanceContext;

// The character visuals of a model, on its root or below it (an avatar under its wrapper); none for a model that is
// no combat character's.
[[nodiscard]] std::shared_ptr<CharacterVisuals> CharacterVisualsOf(const Engine::GameObject& model);

// The live combat context of actor's cutscene: none for a simulated playback, an actor outside a cutscene, or a
// cutscene that plays without a combat context.
[[nodiscard]] std::shared_ptr<CombatCutsceneInstanceContext> LiveCombatContext(const Cinematics::AbstractActor* actor,
                                                                               const Cinematics::IPlaybackContext& ctx);

} // namespace Ruvadi::Combat::Presentation
