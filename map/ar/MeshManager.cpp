/*
 * Stands between the users of the room scan and the one Meshing component that does the work.
 * Calls are passed on to the component while it lives, and its update event is passed back to the
 * handlers added here. Those handlers belong to the manager, so they stay subscribed when the
 * component is replaced or unset.
 */
#include "map/ar/MeshManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "map/ar/Meshing.h"

#include <utility>

namespace Ruvadi::Map::AR
{

const Core::LogGroup& MeshManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

MeshManager::MeshManager(RegisterAsSystem)
{
    (void)Log();
    Core::SystemHelper::Register(*this, kSystemName);
}

void MeshManager::Create()
{
    Core::Singleton<IMeshManager>::Set(std::make_shared<MeshManager>(RegisterAsSystem{}));
}

// Tests the life token before touching the pointer, because m_meshing does not keep the component
// alive and may dangle once its owner is gone.
Meshing* MeshManager::Handler() const
{
    if (m_meshing == nullptr || m_meshingLife.expired() || m_meshing->IsDestroyed())
        return nullptr;
    return m_meshing;
}

// An empty handler is not stored but still gets an id, and removing that id later does nothing.
IMeshManager::HandlerId MeshManager::AddEventMeshesUpdated(IMeshManager::Handler handler)
{
    const HandlerId id = m_nextHandler++;
    if (handler)
        m_handlers.emplace(id, std::move(handler));
    return id;
}

void MeshManager::RemoveEventMeshesUpdated(HandlerId id)
{
    m_handlers.erase(id);
}

void MeshManager::RaiseMeshesUpdated() const
{
    // Going through a copy keeps the loop valid. A handler removed by an earlier one in this round
    // is skipped by the contains test, and one added now waits for the next update.
    const auto handlers = m_handlers; // a handler may add or remove handlers
    for (const auto& [id, handler] : handlers)
        if (m_handlers.contains(id))
            handler();
}

const std::vector<TMesh>* MeshManager::Meshes() const
{
    const auto* meshing = Handler();
    return meshing != nullptr ? meshing->Meshes() : nullptr;
}

bool MeshManager::ScanningEnabled() const
{
    const auto* meshing = Handler();
    return meshing != nullptr && meshing->ScanningEnabled();
}

// Without a component the request is dropped, not kept for the next one.
void MeshManager::SetScanningEnabled(bool enabled)
{
    if (auto* meshing = Handler())
        meshing->SetScanningEnabled(enabled);
}

void MeshManager::SetMeshHandler(Meshing& meshing)
{
    // The earlier component's events stop here: only the registered one speaks for the scan.
    m_meshingUpdates.Dispose();
    m_meshing = &meshing;
    // The token belongs to the owning object, so it covers the object's end; Handler asks
    // IsDestroyed for the component itself.
    m_meshingLife = meshing.Owner().LifeToken();
    m_meshingUpdates = meshing.EventMeshesUpdated().Add([this] { RaiseMeshesUpdated(); });
}

void MeshManager::UnsetMeshHandler()
{
    m_meshingUpdates.Dispose();
    m_meshing = nullptr;
    m_meshingLife.reset();
}

void MeshManager::SetVisualisationMode(VisualisationMode mode)
{
    if (auto* meshing = Handler())
        meshing->SetVisualisationMode(mode);
    else
        Log().Warning("Cannot execute SetVisualisationMode - Mesh handler has not been set yet.");
}

void MeshManager::SetCollisionEnabled(bool enabled)
{
    if (auto* meshing = Handler())
        meshing->SetCollisionEnabled(enabled);
    else
        Log().Warning("Cannot execute SetCollisionEnabled - Mesh handler has not been set yet.");
}

Core::RepeatCall MeshManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

// Lets go of the component and its event, but keeps the handlers that others have added.
Core::RepeatCall MeshManager::Shutdown(float /*deltaTime*/)
{
    UnsetMeshHandler();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Map::AR
