#pragma once
// One loaded camera template: the root object named after the template, the rendering camera, and one runtime
// instance per camera script, kept in update order (every script after the scripts it depends on). Each frame,
// while updating, it updates every script in that order and puts the rendering camera at the virtual camera of
// highest priority (priorities below 0 never win; on a tie the earlier script wins). A dependency walk deeper than
// DEPENDENCY_MAX_DEPTH (a cycle) logs an error once per script that starts the walk and stops there; loading goes
// on. An exception thrown by a script's update ends this instance's update registration, as the update manager
// does for any callback; the instance logs once which script lost it. Main thread only.
//
//     auto view = std::make_shared<CameraInstance>(templateObject, &parent);
//     view->SetCameraRendering(true, true);

#include "core/LogGroup.h"
#include "core/RepeatCall.h"
#include "engine/ObjectRef.h"
#include "map/api/ICameraInstance.h"
#include "map/cameras/CameraComponentData.h"
#include "map/cameras/CameraScripts.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Cameras
{

class CameraInstance final : public ICameraInstance, public std::enable_shared_from_this<CameraInstance>
{
public:
    static constexpr int DEPENDENCY_MAX_DEPTH = 5;
    static constexpr const char* kLogGroup = "camera.instance";
    static constexpr const char* kCircularDependency =
        "Dependency depth for camera is too high. Circular dependency detected";

    // Builds the instance from the template; it is not updated until Register (the manager registers it with the
    // update manager) or a direct Update.
    CameraInstance(const Engine::GameObject& cameraPrefab, Engine::Transform* parent);
    ~CameraInstance() override;
    CameraInstance(const CameraInstance&) = delete;
    CameraInstance& operator=(const CameraInstance&) = delete;

    // Adds the per-frame update to the update manager (when one is installed).
    void Register();
    // The per-frame update; always asks to be called again.
    Core::RepeatCall Update(float deltaTime);

    void SetCameraRendering(bool shouldRender, bool toggleUpdating) override;
    [[nodiscard]] Engine::Camera* GetActiveCamera() const override;
    [[nodiscard]] Engine::Camera* GetRenderingCamera() const override;
    void SetBackupCamera(Engine::Camera* camera) override;
    [[nodiscard]] Engine::Camera* GetBackupCamera() const override;
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUT() const override;
    void SetPropertiesForCamera(const ICameraScriptInstance& instance);
    void Dispose() override;

    // The scripts in update order.
    [[nodiscard]] const std::vector<ICameraScriptInstance*>& UpdateOrder() const { return _dependencyList; }
    // The script that drove the rendering camera in the last update, or null.
    [[nodiscard]] const ICameraScriptInstance* LastWinner() const { return m_lastWinner; }
    [[nodiscard]] bool IsUpdating() const { return _shouldUpdate; }
    [[nodiscard]] Engine::GameObject* Root() const { return _root.Get(); }
    [[nodiscard]] bool IsDisposed() const { return m_disposed; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void AddInOrder(ICameraScriptData& data);
    void Unregister();

    Engine::ObjectRef _root;
    std::unique_ptr<CameraComponentData::Instance> _camera;
    std::unordered_map<const ICameraScriptData*, std::unique_ptr<ICameraScriptInstance>> _dataToInstanceMap;
    std::vector<ICameraScriptInstance*> _dependencyList;
    int _dependencyDepth = 0;
    bool m_depthErrorLogged = false;
    bool _shouldUpdate = true;
    bool m_registered = false;
    bool m_disposed = false;
    const ICameraScriptInstance* m_lastWinner = nullptr;
    const ICameraScriptInstance* m_updating = nullptr;
};

} // namespace Ruvadi::Map::Cameras
