#include "combat/presentation/board/CombatCutsceneActionSupport.h"

#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"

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
    return std::dynamic_pointer_cast<CombatCutsceneInstanceContext>(cutscene->InstanceContext);
}

} // namespace Ruvadi::Combat::Presentation
