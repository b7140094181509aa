#include "cinematics/FlowActionKinds.h"

#include "cinematics/EndCutsceneAction.h"
#include "cinematics/ShowSkipCinematicUIAction.h"
#include "cinematics/api/CutsceneKinds.h"

namespace Ruvadi::Cinematics
{

Core::Result<void> AddFlowActionKinds(CutsceneKinds& kinds)
{
    if (auto added = kinds.AddActionKind(EndCutsceneAction::kKindName,
                                         CutsceneKinds::PlainAction<EndCutsceneAction>(EndCutsceneAction::kKindName));
        !added)
        return added;
    return kinds.AddActionKind(ShowSkipCinematicUIAction::kKindName,
                               [](Engine::GameObject& object, const nlohmann::json& fields,
                                  const KindReadScope&) -> Core::Result<AbstractAction*>
                               {
                                   auto& action = object.AddComponent<ShowSkipCinematicUIAction>();
                                   KindFields read(fields, ShowSkipCinematicUIAction::kKindName);
                                   read.OnlyKnown({"duration"});
                                   read.Int("duration", action._duration, 0);
                                   return read.Finish<AbstractAction>(action);
                               });
}

} // namespace Ruvadi::Cinematics
