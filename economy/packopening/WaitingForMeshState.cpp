/*
 * Turns the room scan on when the state activates and advances the sequence as soon as the manager
 * lists a mesh. A mesh already there advances it within the activation. Otherwise a subscription
 * to the manager's updates waits for one, and deactivation or destruction ends that subscription.
 */
#include "economy/packopening/WaitingForMeshState.h"

#include "core/Singleton.h"
#include "economy/packopening/GlobalSettings.h"
#include "economy/packopening/SequenceRunner.h"
#include "engine/Runtime.h"

namespace Ruvadi::Economy::PackOpening
{
namespace
{

bool HasMesh(const Map::IMeshManager& meshes)
{
    const auto* list = meshes.Meshes();
    return list != nullptr && !list->empty();
}

} // namespace

void WaitingForMeshState::StartScanning(Map::IMeshManager& meshes, Engine::Runtime& runtime)
{
    meshes.SetVisualisationMode(GlobalSettings::MeshScanVisualisation(runtime.Prefs()));
    meshes.SetCollisionEnabled(true);
    meshes.SetScanningEnabled(true);
}

void WaitingForMeshState::OnActivated()
{
    auto* meshes = Core::Singleton<Map::IMeshManager>::Get(); // Get: a scene without the mesh manager never scans
    if (meshes == nullptr)
    {
        SequenceRunner::Log().Error("No mesh manager: the room is never scanned");
        return;
    }
    StartScanning(*meshes, GetRuntime());
    // Checked before subscribing, so a room that was scanned earlier does not have to wait for
    // another update.
    if (HasMesh(*meshes))
    {
        if (SequenceRunner* runner = Runner())
            runner->AdvanceState();
        return;
    }
    m_subscription = meshes->AddEventMeshesUpdated([this] { OnMeshesUpdated(); });
}

void WaitingForMeshState::OnDeactivated()
{
    if (!m_subscription)
        return;
    if (auto* meshes = Core::Singleton<Map::IMeshManager>::Get()) // Get: as when activated
        meshes->RemoveEventMeshesUpdated(*m_subscription);
    // Destruction runs this method again after a deactivation; the emptied id makes that second
    // run return early.
    m_subscription.reset();
}

void WaitingForMeshState::OnMeshesUpdated()
{
    const auto* meshes = Core::Singleton<Map::IMeshManager>::Get(); // Get: as when activated
    if (meshes == nullptr || !HasMesh(*meshes))
        return;
    // An update arriving after the runner has moved on must not advance some later state.
    if (SequenceRunner* runner = Runner(); runner != nullptr && runner->State() == State())
        runner->AdvanceState();
}

} // namespace Ruvadi::Economy::PackOpening
