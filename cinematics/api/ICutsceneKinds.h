#pragma once
// The registry of the actor and action kinds a cutscene description may name, as the features that register their
// kinds and the description reader use it: each kind has a factory that adds the kind's component to the object
// made for it and reads the kind's own authored fields. Installed under Core::Singleton<ICutsceneKinds> with the
// cutscene player (CutsceneKinds); the features register their kinds at boot. Main thread only.
//
//     if (auto added = kinds.AddActionKind("PlaybackSpeedAction", factory); !added)
//         Log().Error("{0}", added.Error().Message);

#include "core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class AbstractAction;
class AbstractActor;

// What a kind's factory may resolve while it reads.
struct KindReadScope
{
    // The description's actors by authored name: those read so far while actors are read, all of them while
    // actions are read. Null for a name not (yet) read. May be empty (no lookups).
    std::function<AbstractActor*(std::string_view name)> FindActor;
    // Resolves a name once every actor of the description is read: the reader then sets *slot, or fails the read
    // naming `what` when no actor has that name. Empty: a name must be of an actor read already.
    std::function<void(std::string name, AbstractActor** slot, std::string what)> Later = {};
    // Resolves the name of an action of the description once every action is read: the reader then calls set
    // with it, or fails the read naming `what` when no action has that name or when it is the action being read
    // (`self`: an action that waits for its own end never ends). Empty: no field can name an action.
    std::function<void(std::string name, const AbstractAction* self, std::function<void(AbstractAction&)> set,
                       std::string what)>
        LaterAction = {};
};

class ICutsceneKinds
{
public:
    using ActorFactory = std::function<Core::Result<AbstractActor*>(
        Engine::GameObject& object, const nlohmann::json& fields, const KindReadScope& scope)>;
    using ActionFactory = std::function<Core::Result<AbstractAction*>(
        Engine::GameObject& object, const nlohmann::json& fields, const KindReadScope& scope)>;

    using TemplateLookup = std::function<std::shared_ptr<const Engine::ObjectTemplate>(std::string_view name)>;

    virtual ~ICutsceneKinds() = default;

    // A name already registered (as either kind) or an empty factory is refused; the first stays.
    virtual Core::Result<void> AddActorKind(std::string name, ActorFactory factory) = 0;
    virtual Core::Result<void> AddActionKind(std::string name, ActionFactory factory) = 0;

    // The kind's component on object with its fields read; an unknown kind, a bad field or a factory that makes
    // nothing is an error value.
    [[nodiscard]] virtual Core::Result<AbstractActor*> MakeActor(std::string_view kind, Engine::GameObject& object,
                                                                 const nlohmann::json& fields,
                                                                 const KindReadScope& scope) const = 0;
    [[nodiscard]] virtual Core::Result<AbstractAction*> MakeAction(std::string_view kind, Engine::GameObject& object,
                                                                   const nlohmann::json& fields,
                                                                   const KindReadScope& scope) const = 0;

    // The templates a cutscene's own fields name (its tap-to-continue prompt and the canvas that hosts it); a later
    // lookup replaces the one before.
    virtual void SetCutsceneTemplates(TemplateLookup lookup) = 0;
    // Null for a name the lookup does not know, and without a lookup.
    [[nodiscard]] virtual std::shared_ptr<const Engine::ObjectTemplate>
    CutsceneTemplate(std::string_view name) const = 0;
};

} // namespace Ruvadi::Cinematics
