#pragma once
// What the combat cutscene actions and actors share: the combat context of the playback an actor belongs to (the
// cutscene's instance context when it is a CombatCutsceneInstanceContext), none in a simulation or outside combat.
// Main thread only.

#include <memory>

namespace Ruvadi::Cinematics
{
class AbstractActor;
class IPlaybackContext;
} // namespace Ruvadi::Cinematics

namespace Ruvadi::Combat::Presentation
{

class CombatCutsceneInstanceContext;

// The live combat context of actor's cutscene: none for a simulated playback, an actor outside a cutscene, or a
// cutscene that plays without a combat context.
[[nodiscard]] std::shared_ptr<CombatCutsceneInstanceContext> LiveCombatContext(const Cinematics::AbstractActor* actor,
                                                                               const Cinematics::IPlaybackContext& ctx);

} // namespace Ruvadi::Combat::Presentation
