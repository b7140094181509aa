#pragma once
// Where the interface objects a cutscene action creates (choice panels, speech boxes, prompts) hang: in a
// simulation under the cutscene's own object; in play under the parent of the actor's running object (the
// playback's root for a model actor), or the playback's root for an actor without an object. Null when there is
// none of these. Main thread only.

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Cinematics
{

class AbstractAction;
class AbstractActorInstance;
class Cutscene;
class IPlaybackContext;

[[nodiscard]] Engine::Transform* CutsceneUiParent(const AbstractAction& action, const AbstractActorInstance* actor,
                                                  const IPlaybackContext& context);
// The cutscene the action's actor belongs to; null outside one.
[[nodiscard]] Cutscene* CutsceneOf(const AbstractAction& action);

} // namespace Ruvadi::Cinematics
