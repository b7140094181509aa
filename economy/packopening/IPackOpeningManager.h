#pragma once
// The fixed entry point of the AR hero reveal: the AR scene's SequenceRunner registers here while it is enabled, the
// cutscene loader hands it the models and hears every change of the sequence's state. Installed at boot as
// Singleton<IPackOpeningManager>; main thread only.
//
//     auto& manager = Core::Singleton<IPackOpeningManager>::Require();
//     id = manager.AddStateChanged([](SequenceState, SequenceState next) { if (next == ...) ...; });
//     manager.LoadSequence(hero, stage, cutscene);

#include "economy/packopening/SequenceState.h"

#include <cstdint>
#include <functional>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}
namespace Ruvadi::Cinematics
{
class Cutscene;
}
namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Economy::PackOpening
{

class GameMeshController;
class SequenceRunner;

class IPackOpeningManager
{
public:
    using StateChangedHandler = std::function<void(SequenceState previous, SequenceState next)>;
    using HandlerId = std::uint64_t;

    virtual ~IPackOpeningManager() = default;

    // StateChanged: raised with (previous, new) each time the registered runner changes state. A handler removed
    // while the event is raised is not called afterwards.
    virtual HandlerId AddStateChanged(StateChangedHandler handler) = 0;
    virtual void RemoveStateChanged(HandlerId id) = 0;
    // The registered runner's scene objects; null without a runner (or once they are gone).
    [[nodiscard]] virtual Engine::GameObject* Beacon() const = 0;
    [[nodiscard]] virtual Engine::GameObject* WallPlane() const = 0;
    [[nodiscard]] virtual GameMeshController* GetGameMeshController() const = 0;
    // Stores the runner (replacing any other) and follows its state changes.
    virtual void SetPackOpeningSequenceRunner(SequenceRunner& runner) = 0;
    // Forgets the stored runner, if any.
    virtual void UnloadPackOpeningSequenceRunner() = 0;
    // Hands the models (each may be null) and the cutscene to the runner and starts its sequence: true. Without a
    // runner it logs an error and answers false (the caller then ends its reveal). The objects must outlive the
    // sequence (the loader holds them).
    virtual bool LoadSequence(Avatar::Mesh::IMeshAssembler* hero, Avatar::Mesh::IMeshAssembler* stage,
                              Cinematics::Cutscene* cutscene) = 0;
};

} // namespace Ruvadi::Economy::PackOpening
