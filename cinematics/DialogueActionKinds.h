#pragma once
// The description names of the dialogue and choice actions, with the authored fields a description may give them,
// registered in the cutscene kinds. The templates the fields name (speech boxes, the tap prompt, the choice panel,
// the canvas boxes) are found through the lookup given; a name it does not know is an error value, as is a field
// of the wrong type or out of range. Main thread only.
//
//     DialogueKindAssets assets{.Template = findTemplate};
//     if (auto added = AddDialogueActionKinds(kinds, assets); !added) ...
//
// Fields (all optional):
//   BranchingDialogueSetupAction  "gmt" (the branching-dialogue template id)
//   BranchingDialogAction         "choices" [{"referenceKey", "toSequence"}], "decisionRefId", "duration",
//                                 "hasAutoSequence", "autoSequence", "panel" (template), "panelPosition" [x, y]
//   ShowDialogBoxAction           "lines" [keys], "box3D", "box2D", "tapPrompt" (templates), "playType" (0 to 2),
//                                 "tapDelay", "tapTextPosition" [x, y], "durationPerLine", "position" [x, y, z],
//                                 "rotation" [x, y, z] (degrees), "scale" [x, y, z], "camera" (actor), "layers",
//                                 "showActorName"
//   ShowUiDialogBoxAction         "dialog", "speakerId", "box" (template), "automaticVerticalLayout",
//                                 "alignment" (0 to 2), "manualAnchor" (0 to 8), "offset" [x, y, z], "tail",
//                                 "speaker" (actor), "endCondition" (0 to 2), "duration"
// The target actions of the two dialogue-box actions are set in code.
//   ClearAllUiDialogBoxesAction   none
//   TapToContinueAction           none

#include "cinematics/CutsceneKinds.h"
#include "core/Result.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics
{

struct DialogueKindAssets
{
    // Answers null for a name it does not know; an unset lookup knows no name.
    std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)> Template;
};

// Registers the six kinds, under their classes' kKindName; the first refusal (a name registered already) is answered
// and the rest are not added.
Core::Result<void> AddDialogueActionKinds(ICutsceneKinds& kinds, DialogueKindAssets assets);

} // namespace Ruvadi::Cinematics
