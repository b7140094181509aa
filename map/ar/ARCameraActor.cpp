/*
 * Builds the AR camera's object tree and keeps it in step with the device. Initialize makes the
 * camera object under the root and subscribes to session announcements; the session's frames then
 * reach OnFrame, which writes the device's pose as the camera's local pose, while the position and
 * rotation setters move the root above it. Between ShowPortalPlacementVFX and
 * StopPortalPlacementVFX, Update keeps the portal marker where the camera's view meets the ground.
 * The parts are raw pointers guarded by life tokens, so later code reads them through accessors
 * that give null once a part is gone.
 */
#include "map/ar/ARCameraActor.h"

#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "engine/Camera.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/Runtime.h"
#include "engine/TextureAsset.h"
#include "map/ar/ARCameraRenderWrapper.h"
#include "map/ar/ARComicFilterInstaller.h"
#include "map/ar/PlaneRendererHelper.h"

#include <array>
#include <memory>

namespace Ruvadi::Map::AR
{

namespace Spatik = Corvane::Platform::Spatik;

namespace
{

template <typename T> std::shared_ptr<T> BuiltInAsset(const Engine::Runtime& runtime, std::string_view name)
{
    // The cast makes a resource registered under this name but of another type come back as null,
    // so callers have one case to test.
    return std::dynamic_pointer_cast<T>(runtime.LoadResourceShared(name));
}

} // namespace

void ARCameraActor::Initialize(bool useComicFilter)
{
    auto& runtime = GetRuntime();
    Engine::GameObject& root = Owner();
    runtime.DontDestroyOnLoad(root);

    Engine::GameObject& cameraObject = runtime.CreateObject(kCameraObjectName);
    cameraObject.GetTransform().SetParent(&root.GetTransform());
    m_cameraObject = &cameraObject;
    // One token covers the camera, the wrapper and the comic filter, as all three are components
    // of this object and go with it.
    m_cameraLife = cameraObject.LifeToken();
    m_camera = &cameraObject.AddComponent<Engine::Camera>();
    m_camera->CullingMask = Engine::LayerMask::GetMask({kCameraLayers[0], kCameraLayers[1]});

    m_wrapper = &cameraObject.AddComponent<ARCameraRenderWrapper>();
    // The wrapper has to know its camera before a session runs; without one its SetupRendering
    // logs a warning and draws nothing.
    m_wrapper->SetCamera(m_camera);

    // The filter is optional: with no installer registered, an empty Add, or a null result,
    // m_comicFilter stays null and ComicFilter() reports that.
    if (const auto* installer = runtime.FindExtension<ARComicFilterInstaller>(); installer != nullptr && installer->Add)
    {
        m_comicFilter = installer->Add(cameraObject, BuiltInAsset<Engine::Material>(runtime, kRenderMaterialAsset),
                                       BuiltInAsset<Engine::TextureAsset>(runtime, kLutAsset));
        if (m_comicFilter != nullptr)
            m_comicFilter->SetEnabled(useComicFilter);
    }

    auto& planes = cameraObject.AddComponent<PlaneRendererHelper>();
    // Planes hang under the root, not under the camera, so they move with the root but not with
    // the device.
    planes.SetPlaneParent(&root.GetTransform());
    planes.SetPlaneTemplate(BuiltInAsset<Engine::ObjectTemplate>(runtime, kPlaneTemplateAsset));

    m_announcements = Spatik::ARSessionFactory::SessionInitialized(
        runtime,
        [this](const std::shared_ptr<Spatik::IARSession>& session, bool)
        {
            // The first session is kept until it is gone or disposed; a second one announced
            // meanwhile is ignored, so two sessions cannot both drive the camera.
            const auto kept = m_session.lock();
            if (kept != nullptr && !kept->IsDisposed())
                return;
            m_session = session;
            m_frames = session->FrameUpdated().Add([this](const Spatik::IARFrame& frame) { OnFrame(frame); });
        });
}

void ARCameraActor::OnFrame(const Spatik::IARFrame& frame)
{
    Engine::Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    // The device's pose for the screen as it is held now is the camera's pose under the root.
    const Spatik::DeviceCameraPose pose =
        Spatik::DeviceCameraPoseOf(frame, GetRuntime().Extension<Engine::DisplaySettings>());
    // The pose goes into the local values, so a move or turn of the root carries over to the
    // camera without being overwritten by the next frame.
    auto& transform = camera->Owner().GetTransform();
    transform.LocalRotation = pose.Rotation;
    transform.LocalPosition = pose.Position;
}

// Moves the root and keeps its rotation; the device's own offset stays on top. With an unturned,
// unscaled root set to (10, 0, 0) and the device at (0, 1.5, 0), GetARCameraPosition gives (10,
// 1.5, 0), not the value set here.
void ARCameraActor::SetARCameraPosition(Engine::Vector3 position)
{
    if (IsDestroyed())
        return;
    auto& root = Owner().GetTransform();
    root.SetPositionAndRotation(position, root.Rotation());
}

void ARCameraActor::SetARCameraRotation(Engine::Quaternion rotation)
{
    if (IsDestroyed())
        return;
    const Engine::Quaternion cameraRotation =
        GetCamera() != nullptr ? GetCamera()->Owner().GetTransform().Rotation() : Engine::Quaternion::Identity();
    // Of the turn from the camera's present world rotation to the requested one the root takes the
    // yaw alone. Pitch and roll are dropped, so the root stays upright and the horizon stays
    // level.
    const Engine::Vector3 euler = (rotation * cameraRotation.Inverse()).EulerAngles();
    Owner().GetTransform().SetRotation(Engine::Quaternion::Euler({0.0f, euler.y, 0.0f}));
}

Engine::Vector3 ARCameraActor::GetARCameraPosition() const
{
    const Engine::Camera* camera = GetCamera();
    return camera != nullptr ? camera->Owner().GetTransform().Position() : Engine::Vector3{};
}

Engine::Quaternion ARCameraActor::GetARCameraRotation() const
{
    const Engine::Camera* camera = GetCamera();
    return camera != nullptr ? camera->Owner().GetTransform().Rotation() : Engine::Quaternion::Identity();
}

// Null until the wrapper has set rendering up, and again after it has torn it down.
std::shared_ptr<Spatik::ARCameraFeed> ARCameraActor::GetCameraFeed() const
{
    const auto* wrapper = RenderWrapper();
    return wrapper != nullptr ? wrapper->GetCameraFeed() : nullptr;
}

void ARCameraActor::ShowPortalPlacementVFX()
{
    if (IsDestroyed())
        return;
    const auto marker = BuiltInAsset<Engine::ObjectTemplate>(GetRuntime(), kMarkerAsset);
    if (marker == nullptr)
        return; // an application without the marker shows none; the placement still reports the zero vector
    m_marker = &marker->Instantiate(GetRuntime(), &Owner().GetTransform());
    m_markerLife = m_marker->LifeToken();
}

void ARCameraActor::StopPortalPlacementVFX()
{
    // PortalMarker is null for a marker already destroyed elsewhere, so it is not destroyed twice,
    // and a call with no marker shown just clears the fields.
    if (auto* marker = PortalMarker())
        GetRuntime().Destroy(*marker);
    m_marker = nullptr;
    m_markerLife.reset();
}

// Read this before StopPortalPlacementVFX: once the marker is gone the answer is the zero vector,
// which looks the same as a marker standing at the origin.
Engine::Vector3 ARCameraActor::GetPortalPlacementLocation() const
{
    const auto* marker = PortalMarker();
    return marker != nullptr ? marker->GetTransform().Position() : Engine::Vector3{};
}

Engine::Camera* ARCameraActor::GetCamera() const
{
    // The order of the tests matters: IsDestroyed reads the component, so the token must first
    // show that its object still exists. The last test catches a component destroyed while its
    // object lives on. The accessors below follow the same pattern.
    return m_camera != nullptr && !m_cameraLife.expired() && !m_camera->IsDestroyed() ? m_camera : nullptr;
}

ARCameraRenderWrapper* ARCameraActor::RenderWrapper() const
{
    return m_wrapper != nullptr && !m_cameraLife.expired() && !m_wrapper->IsDestroyed() ? m_wrapper : nullptr;
}

Engine::Component* ARCameraActor::ComicFilter() const
{
    return m_comicFilter != nullptr && !m_cameraLife.expired() && !m_comicFilter->IsDestroyed() ? m_comicFilter
                                                                                                : nullptr;
}

Engine::GameObject* ARCameraActor::PortalMarker() const
{
    return m_marker != nullptr && !m_markerLife.expired() && !m_marker->IsDestroyed() ? m_marker : nullptr;
}

void ARCameraActor::Update()
{
    auto* marker = PortalMarker();
    const Engine::Camera* camera = GetCamera();
    if (marker == nullptr || camera == nullptr)
        return;
    const auto& pose = camera->Owner().GetTransform();
    // The ray leaves the camera along its local +Z axis, the view direction, turned into world
    // space.
    const Engine::Ray ray{pose.Position(), pose.Rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f}};
    std::array<Engine::RaycastHit, 16> hits{};
    const int count = Engine::Physics::RaycastNonAlloc(GetRuntime(), ray, hits, kMarkerRayLength,
                                                       Engine::LayerMask::GetMask({kGroundLayer}));
    // The nearest of what the ray meets (the query gives its hits unsorted).
    const Engine::RaycastHit* nearest = nullptr;
    // For distances 3.0, 1.2 and 2.5 the pick goes from the first hit to the second and stays
    // there; on a tie the earlier hit wins.
    for (int i = 0; i < count; ++i)
        if (nearest == nullptr || hits[static_cast<std::size_t>(i)].Distance < nearest->Distance)
            nearest = &hits[static_cast<std::size_t>(i)];
    // Without a hit the marker stays at its last place. Its rotation is kept in either case.
    if (nearest != nullptr)
        marker->GetTransform().SetPositionAndRotation(nearest->Point, marker->GetTransform().Rotation());
}

} // namespace Ruvadi::Map::AR
