/*
 * Tries candidate transforms in a fixed order and returns the first that exists, borrowed from its
 * object.
 */
#include "cinematics/CutsceneUiParent.h"

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{

Cutscene* CutsceneOf(const AbstractAction& action)
{
    const AbstractActor* actor = action.Actor();
    return actor != nullptr ? actor->OwningCutscene() : nullptr;
}

Engine::Transform* CutsceneUiParent(const AbstractAction& action, const AbstractActorInstance* actor,
                                    const IPlaybackContext& context)
{
    Cutscene* cutscene = CutsceneOf(action);
    if (context.IsSimulation())
        return cutscene != nullptr ? &cutscene->Owner().GetTransform() : nullptr;
    // The actor's own object is never the answer, only what it hangs from, so interface placed
    // there does not inherit the actor's own movement. An object at the top of the scene has no
    // parent and falls through to the playback's root.
    if (const Engine::GameObject* root = actor != nullptr ? actor->GetRootGameObject() : nullptr)
        if (Engine::Transform* parent = root->GetTransform().Parent())
            return parent;
    if (Engine::Transform* root = context.Root())
        return root;
    return cutscene != nullptr ? &cutscene->Owner().GetTransform() : nullptr;
}

} // namespace Ruvadi::Cinematics
