/*
 * Builds the one camera that renders a template and copies poses onto it. The constructor turns
 * the authored description into an engine camera on a new child of root; later calls move it,
 * switch it or hand it out. This camera and the stand-by are each stored as an object reference
 * beside a raw component pointer, and the raw pointer is handed out only while the reference still
 * resolves, so an object destroyed elsewhere reads as null. The stand-by is borrowed: it is stored
 * and returned, not moved or destroyed here.
 */
#include "map/cameras/CameraComponentData.h"

#include "boot/services/SceneLUTCommandBufferManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/CameraScripts.h"

namespace Ruvadi::Map::Cameras
{
namespace
{

// The layers a foreground camera draws over the view under it, and the interface layers a full camera leaves to
// the interface cameras. Names the layer table does not hold add nothing.
constexpr std::int32_t kForegroundMask =
    Engine::LayerMask::GetMask({"TransparentFX", "WorldUI", "Character", "Shadow"});
constexpr std::int32_t kDefaultMask = -1; // every layer
constexpr std::int32_t kInterfaceMask = Engine::LayerMask::GetMask({"UI", "PopupUI", "TutorialUI"});

// Keeps an authored integer outside the enum from being cast: 1 to 4 pass, while 0 or 5 makes the
// constructor fall back to Skybox.
bool IsClearMode(int flags)
{
    return flags >= static_cast<int>(Engine::CameraClearFlags::Skybox) &&
           flags <= static_cast<int>(Engine::CameraClearFlags::Nothing);
}

} // namespace

CameraComponentData::Instance::Instance(const CameraComponentData& data, Engine::Transform& root)
{
    Engine::GameObject& owner = root.Owner();
    Engine::GameObject& object = owner.GetRuntime().CreateObject(owner.Name() + "_MainCam", owner.GetScene());
    object.GetTransform().SetParent(&root);
    m_object = &object;
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    auto& post = object.AddComponent<Boot::Services::SceneLUTCommandBufferManager>();
    if (data._overrideCBParams)
        post.cbParams = data._cbParams;
    // A foreground camera ignores the authored clear flags: clearing depth alone keeps the colours
    // already drawn beneath it.
    if (data._foregroundOnly)
    {
        camera.ClearFlags = Engine::CameraClearFlags::Depth;
        camera.CullingMask = kForegroundMask;
    }
    else
    {
        camera.ClearFlags = IsClearMode(data._clearFlags) ? static_cast<Engine::CameraClearFlags>(data._clearFlags)
                                                          : Engine::CameraClearFlags::Skybox;
        // Takes the interface bits out of a full mask: were the interface mask 32, -1 & ~32 would
        // give -33, every bit but that one.
        camera.CullingMask = kDefaultMask & ~kInterfaceMask;
    }
    camera.Depth = static_cast<float>(data._depth);
    _camera = &camera;
}

CameraComponentData::Instance::~Instance()
{
    Dispose();
}

void CameraComponentData::Instance::Dispose()
{
    // After the reset below a second call finds nothing to destroy, so the destructor can follow
    // an explicit Dispose.
    if (Engine::GameObject* object = m_object.Get())
        object->GetRuntime().Destroy(*object);
    m_object.Reset();
    _camera = nullptr;
    m_backUpObject.Reset();
    _backUpCamera = nullptr;
}

void CameraComponentData::Instance::SetPropertiesForCamera(const VirtualCamera& instance)
{
    // Not GetActiveCamera: a switched-off camera takes the pose too, and is already in place when
    // it is enabled.
    Engine::Camera* camera = RenderingCamera();
    if (camera == nullptr)
        return;
    const Engine::Transform& from = instance.Owner().GetTransform();
    camera->Owner().GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    camera->FieldOfView = instance.FOV;
}

void CameraComponentData::Instance::SetCameraRendering(bool shouldRender)
{
    if (Engine::Camera* camera = RenderingCamera())
        camera->SetEnabled(shouldRender);
}

Engine::Camera* CameraComponentData::Instance::GetActiveCamera() const
{
    Engine::Camera* camera = RenderingCamera();
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

Engine::Camera* CameraComponentData::Instance::GetBackupCamera() const
{
    return m_backUpObject.Get() != nullptr ? _backUpCamera : nullptr;
}

void CameraComponentData::Instance::SetBackupCamera(Engine::Camera* camera)
{
    _backUpCamera = camera;
    m_backUpObject = camera != nullptr ? &camera->Owner() : nullptr;
}

Engine::Camera* CameraComponentData::Instance::RenderingCamera() const
{
    return m_object.Get() != nullptr ? _camera : nullptr;
}

} // namespace Ruvadi::Map::Cameras
