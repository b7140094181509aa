#pragma once
// An authored cutscene actor: a component on a cutscene's object with the actions it runs (in order), the layer
// mask of what it shows (negative: unset) and the cutscene it belongs to. DoInstantiate makes its runtime for one
// playback. Main thread only.
//
//     auto instance = actor.DoInstantiate(playback, cutscene.InstanceContext.get());

#include "cinematics/api/AbstractActorInstance.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{

class AbstractAction;
class Cutscene;
class CutsceneInstanceContext;
class IPlaybackContext;

class AbstractActor : public Engine::Component
{
public:
    std::vector<AbstractAction*> _actions;
    int _layers = -1;
    // The owning cutscene; null outside one.
    Cutscene* OwningCutscene = nullptr;

    [[nodiscard]] virtual std::unique_ptr<AbstractActorInstance> DoInstantiate(const IPlaybackContext& playback,
                                                                               CutsceneInstanceContext* context) = 0;
    // The name a cutscene's editor and road lines show: the object's name unless the actor knows better.
    [[nodiscard]] virtual std::string GetActorName(bool /*ignoreCharInfo*/) const { return Owner().Name(); }
    // The display name character info gives a model's name; empty when it has none (no character info here yet).
    [[nodiscard]] static std::string GetActorNameFromCharacterInfo(const std::string& /*meshName*/) { return {}; }
};

} // namespace Ruvadi::Cinematics
