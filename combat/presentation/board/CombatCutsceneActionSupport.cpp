/*
 * Finds the combat objects behind a cutscene: the combat context through an actor's owning
 * cutscene, and the character visuals through a model's hierarchy, with null as the answer at each
 * missing link.
 */
#include "combat/presentation/board/CombatCutsceneActionSupport.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "engine/GameObject.h"

namespace Ruvadi::Combat::Presentation
{

std::shared_ptr<CombatCutsceneInstanceContext> LiveCombatContext(const Cinematics::AbstractActor* actor,
                                                                 const Cinematics::IPlaybackContext& ctx)
{
    if (ctx.IsSimulation() || actor == nullptr)
        return nullptr;
    const Cinematics::Cutscene* cutscene = actor->OwningCutscene();
    if (cutscene == nullptr)
        return nullptr;
    // The cast yields null both for an empty instance context and for one of another kind.
    return std::dynamic_pointer_cast<CombatCutsceneInstanceContext>(cutscene->InstanceContext);
}

std::shared_ptr<CharacterVisuals> CharacterVisualsOf(const Engine::GameObject& model)
{
    if (auto visuals = model.GetComponentShared<CharacterVisuals>())
        return visuals;
    // The search below returns a plain pointer, so the shared one is fetched from the component's
    // own object.
    if (auto* below = model.GetComponentInChildren<CharacterVisuals>(Engine::IncludeInactive::Yes))
        return below->Owner().GetComponentShared<CharacterVisuals>();
    return nullptr;
}

} // namespace Ruvadi::Combat::Presentation
