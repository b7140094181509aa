/*
 * Gives each camera script instance its own scene object, virtual camera and optional tag helper,
 * and ties them to the instance's lifetime. The constructor builds these and subscribes to
 * priority changes; Dispose ends the subscription before destroying the object. Accessors check
 * the disposed flag first, so after disposal they return null or false.
 */
#include "map/cameras/CameraScripts.h"

#include "boot/services/RuntimeTagHelper.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/CameraEvents.h"

#include <algorithm>

namespace Ruvadi::Map::Cameras
{

std::vector<ICameraScriptData*> AbstractCameraScriptData::GetDependencies() const
{
    std::vector<ICameraScriptData*> dependencies;
    for (const Engine::ObjectRef& ref : Dependencies)
    {
        Engine::GameObject* object = ref.Get();
        // References whose object is gone, or that has no camera script, are skipped, so the
        // result can be shorter than Dependencies. Order and duplicates are kept.
        if (object == nullptr)
            continue;
        if (auto* script = object->GetComponent<ICameraScriptData>())
            dependencies.push_back(script);
    }
    return dependencies;
}

AbstractCameraScriptInstance::AbstractCameraScriptInstance(const AbstractCameraScriptData& data,
                                                           Engine::Transform& parent, float startFOV)
    : _data(&data), _priority(data.Priority), _tags(data.Tags)
{
    Engine::Runtime& runtime = parent.Owner().GetRuntime();
    Engine::GameObject& object = runtime.CreateObject(data.Owner().Name(), parent.Owner().GetScene());
    object.GetTransform().SetParent(&parent);
    m_object = &object;
    _camera = &object.AddComponent<VirtualCamera>();
    // The priority lives both here and in _priority; the listener below updates the two together
    // and leaves the authoring data unchanged.
    _camera->Priority = _priority;
    _camera->FOV = startFOV;
    if (!_tags.empty())
    {
        _helper = &object.AddComponent<Boot::Services::RuntimeTagHelper>();
        _helper->Initialize();
        _helper->AddTags(_tags);
    }
    // The handler captures this, so the subscription must not outlive the instance; _chList holds
    // it until Dispose.
    _chList.Move(Core::StaticCh<EvtCameraPriorityUpdate>::Subscribe(
        [this](const EvtCameraPriorityUpdate& update)
        {
            if (!HasTag(update.Tag))
                return;
            _priority = update.Priority;
            if (VirtualCamera* camera = GetCameraState())
                camera->Priority = update.Priority;
        }));
}

AbstractCameraScriptInstance::~AbstractCameraScriptInstance()
{
    // In a destructor this virtual call reaches this class's version, since any derived part is
    // already gone.
    Dispose();
}

VirtualCamera* AbstractCameraScriptInstance::GetCameraState() const
{
    // _camera is a raw pointer into the object, so it is handed out only while the object
    // reference still resolves.
    return m_disposed || m_object.Get() == nullptr ? nullptr : _camera;
}

bool AbstractCameraScriptInstance::HasTag(const std::string& tag) const
{
    return !m_disposed && _helper != nullptr && std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

Engine::GameObject* AbstractCameraScriptInstance::Object() const
{
    return m_disposed ? nullptr : m_object.Get();
}

void AbstractCameraScriptInstance::Dispose()
{
    if (m_disposed)
        return;
    // Set before any teardown, so a nested or repeated call returns at once.
    m_disposed = true;
    _chList.Dispose();
    if (Engine::GameObject* object = m_object.Get())
        object->GetRuntime().Destroy(*object); // the tag component goes with it and leaves the tag index
    _helper = nullptr;
    _camera = nullptr;
    m_object.Reset();
}

} // namespace Ruvadi::Map::Cameras
