#pragma once
// IMeshManager over the registered Meshing component, and the system "mesh_manager" (no dependencies). Created at
// boot and installed as IMeshManager. A component that registers replaces the earlier one, whose events the
// manager then no longer relays. Main thread only.
//
//     MeshManager::Create();   // the boot row

#include "arkit/ARKitEvent.h"
#include "core/ISystem.h"
#include "map/api/IMeshManager.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Map::AR
{

class MeshManager final : public IMeshManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "mesh_manager";
    static constexpr const char* kLogGroup = "AR.MeshManager";

    struct RegisterAsSystem
    {
    };
    MeshManager() = default;
    explicit MeshManager(RegisterAsSystem);
    MeshManager(const MeshManager&) = delete;
    MeshManager& operator=(const MeshManager&) = delete;

    // The boot row: installs a new manager as IMeshManager and registers it as "mesh_manager".
    static void Create();

    HandlerId AddEventMeshesUpdated(Handler handler) override;
    void RemoveEventMeshesUpdated(HandlerId id) override;
    [[nodiscard]] const std::vector<TMesh>* Meshes() const override;
    [[nodiscard]] bool ScanningEnabled() const override;
    void SetScanningEnabled(bool enabled) override;
    void SetMeshHandler(Meshing& meshing) override;
    void UnsetMeshHandler() override;
    [[nodiscard]] const Meshing* MeshHandler() const override { return Handler(); }
    void SetVisualisationMode(VisualisationMode mode) override;
    void SetCollisionEnabled(bool enabled) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override {}

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    [[nodiscard]] Meshing* Handler() const;
    void RaiseMeshesUpdated() const;

    Meshing* m_meshing = nullptr;
    std::weak_ptr<const void> m_meshingLife;
    Corvane::Platform::Spatik::ARSubscription m_meshingUpdates;
    std::map<HandlerId, IMeshManager::Handler> m_handlers;
    HandlerId m_nextHandler = 1;
};

} // namespace Ruvadi::Map::AR
