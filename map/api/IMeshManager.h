#pragma once
// The AR room scan as the features see it: the scanned blocks as mesh copies, the scanning switch, how the scene
// meshes look and whether they collide, and an event on every change. Every operation goes to the meshing
// component that registered itself (none: nothing happens). The system "mesh_manager"; main thread only.
//
//     auto& meshes = Core::Singleton<IMeshManager>::Require();
//     meshes.SetScanningEnabled(true);
//     auto changed = meshes.AddEventMeshesUpdated([&] { Carve(meshes.Meshes()); });

#include "map/api/TMesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Map::AR
{
class Meshing;
}

namespace Ruvadi::Map
{

enum class VisualisationMode
{
    Visible = 0, // renderers on with the visible-mesh material
    Occlude = 1, // renderers on with the occlusion material
    Hidden = 2,  // renderers off
};

class IMeshManager
{
public:
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    virtual ~IMeshManager() = default;

    // Subscribes to the manager's event, raised whenever the registered component raises its own; the id removes it.
    virtual HandlerId AddEventMeshesUpdated(Handler handler) = 0;
    virtual void RemoveEventMeshesUpdated(HandlerId id) = 0;
    // The registered component's copies; null without a component or before its first update.
    [[nodiscard]] virtual const std::vector<TMesh>* Meshes() const = 0;
    [[nodiscard]] virtual bool ScanningEnabled() const = 0;
    virtual void SetScanningEnabled(bool enabled) = 0;
    // Registers the component, replacing (and no longer listening to) any earlier one.
    virtual void SetMeshHandler(AR::Meshing& meshing) = 0;
    virtual void UnsetMeshHandler() = 0;
    // The registered component, or null; a component that goes unsets only itself.
    [[nodiscard]] virtual const AR::Meshing* MeshHandler() const = 0;
    virtual void SetVisualisationMode(VisualisationMode mode) = 0;
    virtual void SetCollisionEnabled(bool enabled) = 0;
};

} // namespace Ruvadi::Map
