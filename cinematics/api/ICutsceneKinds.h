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
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
}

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
};

class ICutsceneKinds
{
public:
    using ActorFactory = std::function<Core::Result<AbstractActor*>(
        Engine::GameObject& object, const nlohmann::json& fields, const KindReadScope& scope)>;
    using ActionFactory = std::function<Core::Result<AbstractAction*>(
        Engine::GameObject& object, const nlohmann::json& fields, const KindReadScope& scope)>;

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
};

} // namespace Ruvadi::Cinematics
