/*
 * Turns a camera template into running scripts and one rendering camera, and each frame lets the
 * script with the highest priority drive that camera. The constructor instantiates the scripts,
 * sorts them so that dependencies come first, and makes the camera. Register hooks Update into the
 * frame loop; Update runs the scripts in that order and copies the winner's state to the camera.
 * The map owns the script instances, while the dependency list and the last winner only point into
 * it, so they must not outlive its entries.
 */
#include "map/cameras/CameraInstance.h"

#include "boot/services/SceneLUTCommandBufferManager.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/UpdateFunc.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <exception>

namespace Ruvadi::Map::Cameras
{

const Core::LogGroup& CameraInstance::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

CameraInstance::CameraInstance(const Engine::GameObject& cameraPrefab, Engine::Transform* parent)
{
    Engine::Runtime& runtime = cameraPrefab.GetRuntime();
    Engine::GameObject& root =
        runtime.CreateObject(cameraPrefab.Name(), parent != nullptr ? parent->Owner().GetScene() : nullptr);
    if (parent != nullptr)
        root.GetTransform().SetParent(parent);
    _root = &root;

    const std::vector<ICameraScriptData*> scripts =
        cameraPrefab.GetComponentsInChildren<ICameraScriptData>(Engine::IncludeInactive::No);
    // Every instance must exist before the ordering starts, because AddInOrder looks up
    // dependencies that may come later in the list.
    for (ICameraScriptData* data : scripts)
        _dataToInstanceMap.emplace(data, data->Instantiate(root.GetTransform()));
    for (ICameraScriptData* data : scripts)
    {
        m_depthErrorLogged = false; // once per script that starts a walk
        AddInOrder(*data);
    }

    if (const auto* description =
            cameraPrefab.GetComponentInChildren<CameraComponentData>(Engine::IncludeInactive::Yes))
        _camera = std::make_unique<CameraComponentData::Instance>(*description, root.GetTransform());
    else
        Log().Error("Camera template {0} has no camera description: it renders nothing", cameraPrefab.Name());
}

CameraInstance::~CameraInstance()
{
    Dispose();
}

// Walks depth first and places a script after its dependencies: if a blend needs a follower that
// needs an anchor, the list gets anchor, follower, blend. Each way out lowers the depth again, so
// it is back at 0 when the next walk starts.
void CameraInstance::AddInOrder(ICameraScriptData& data)
{
    ++_dependencyDepth;
    if (_dependencyDepth >= DEPENDENCY_MAX_DEPTH)
    {
        // The walk stops here without placing this script: a shallower step of the walk places it, after the
        // scripts it depends on that the walk has reached.
        if (!m_depthErrorLogged)
            Log().Error(kCircularDependency);
        m_depthErrorLogged = true;
        --_dependencyDepth;
        return;
    }
    for (ICameraScriptData* dependency : data.GetDependencies())
        if (dependency != nullptr)
            AddInOrder(*dependency);
    // A script shared by several others is reached more than once but listed once, so it updates
    // once a frame. A dependency that was not instantiated from this template is not in the map
    // and is skipped.
    const auto found = _dataToInstanceMap.find(&data);
    if (found != _dataToInstanceMap.end() &&
        std::find(_dependencyList.begin(), _dependencyList.end(), found->second.get()) == _dependencyList.end())
        _dependencyList.push_back(found->second.get());
    --_dependencyDepth;
}

void CameraInstance::Register()
{
    if (m_registered || m_disposed)
        return;
    // Get: without the frame loop (a tool, a test of the cameras alone) its owner calls Update itself.
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get())
    {
        updates->Add(Core::UpdateFunc::Of<&CameraInstance::Update>(*this));
        m_registered = true;
    }
}

void CameraInstance::Unregister()
{
    if (!m_registered)
        return;
    m_registered = false;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: gone first at shutdown, its calls with it
        updates->Remove(Core::UpdateFunc::Of<&CameraInstance::Update>(*this));
}

Core::RepeatCall CameraInstance::Update(float deltaTime)
{
    // A paused camera still answers Again, which keeps its registration for when updating resumes.
    if (!_shouldUpdate || m_disposed)
        return Core::RepeatCall::Again;
    const ICameraScriptInstance* best = nullptr;
    int bestPriority = -1;
    try
    {
        for (ICameraScriptInstance* script : _dependencyList)
        {
            m_updating = script;
            script->Update(deltaTime);
            // Priority is read after the script's own update, so a change made there counts this
            // frame. The strict comparison gives a tie to the earlier script: of 5, 10, 10 the
            // second wins. Starting from -1, a negative priority cannot win.
            if (script->GetPriority() > bestPriority)
            {
                best = script;
                bestPriority = script->GetPriority();
            }
        }
    }
    catch (...)
    {
        // The update manager ends this registration, as it does for any throwing callback; say which script lost
        // it, once, and pass the exception on.
        const VirtualCamera* camera = m_updating != nullptr ? m_updating->GetCameraState() : nullptr;
        Log().Error("Camera {0} stops updating: its script {1} threw",
                    _root.Get() != nullptr ? _root.Get()->Name() : "", camera != nullptr ? camera->Owner().Name() : "");
        // The registration is already ending, so the flag is cleared to keep a later Unregister
        // from removing it again.
        m_registered = false;
        m_updating = nullptr;
        throw;
    }
    m_updating = nullptr;
    m_lastWinner = best;
    // Without a winner nothing is copied and the rendering camera holds its last pose.
    if (best != nullptr)
        SetPropertiesForCamera(*best);
    return Core::RepeatCall::Again;
}

void CameraInstance::SetCameraRendering(bool shouldRender, bool toggleUpdating)
{
    if (_camera != nullptr)
        _camera->SetCameraRendering(shouldRender);
    // Without toggleUpdating the scripts keep their present state, so a camera can stop rendering
    // while its scripts run on.
    if (toggleUpdating)
        _shouldUpdate = shouldRender;
}

Engine::Camera* CameraInstance::GetActiveCamera() const
{
    return _camera != nullptr ? _camera->GetActiveCamera() : nullptr;
}

Engine::Camera* CameraInstance::GetRenderingCamera() const
{
    return _camera != nullptr ? _camera->RenderingCamera() : nullptr;
}

void CameraInstance::SetBackupCamera(Engine::Camera* camera)
{
    if (_camera != nullptr)
        _camera->SetBackupCamera(camera);
}

Engine::Camera* CameraInstance::GetBackupCamera() const
{
    return _camera != nullptr ? _camera->GetBackupCamera() : nullptr;
}

Boot::Services::SceneLUTCommandBufferManager* CameraInstance::GetActiveLUT() const
{
    // The stand-by camera takes precedence whether or not it is enabled; the template's own camera
    // counts only while enabled.
    Engine::Camera* camera = GetBackupCamera();
    if (camera == nullptr)
        camera = GetActiveCamera();
    return camera != nullptr ? camera->Owner().GetComponent<Boot::Services::SceneLUTCommandBufferManager>() : nullptr;
}

void CameraInstance::SetPropertiesForCamera(const ICameraScriptInstance& instance)
{
    const VirtualCamera* state = instance.GetCameraState();
    if (_camera != nullptr && state != nullptr)
        _camera->SetPropertiesForCamera(*state);
}

void CameraInstance::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // Leaves the frame loop first, so that no Update can run on the parts taken down below.
    Unregister();
    if (_camera != nullptr)
        _camera->Dispose();
    _camera.reset();
    _dependencyDepth = 0;
    if (Engine::GameObject* root = _root.Get())
        root->GetRuntime().Destroy(*root);
    _root.Reset();
    // The scripts are disposed through the list while the map still owns them; clearing the map
    // first would leave these pointers dangling.
    for (ICameraScriptInstance* script : _dependencyList)
        script->Dispose();
    _dependencyList.clear();
    _dataToInstanceMap.clear();
    m_lastWinner = nullptr;
}

} // namespace Ruvadi::Map::Cameras
