#pragma once
// The WaitingForMesh state object: turns the room scan on (the drawing chosen in GlobalSettings, collision on) and
// advances the AR sequence as soon as the mesh manager holds at least one mesh. No time-out. Main thread only.

#include "economy/packopening/MainState.h"
#include "map/api/IMeshManager.h"

#include <optional>

namespace Ruvadi::Economy::PackOpening
{

class WaitingForMeshState final : public MainState
{
public:
    WaitingForMeshState() : MainState(SequenceState::WaitingForMesh) {}

    // Turns the scan on through the manager as the sequence's scanning states do: the preference's drawing,
    // collision, scanning.
    static void StartScanning(Map::IMeshManager& meshes, Engine::Runtime& runtime);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroy() override { OnDeactivated(); }

private:
    void OnMeshesUpdated();

    std::optional<Map::IMeshManager::HandlerId> m_subscription;
};

} // namespace Ruvadi::Economy::PackOpening
