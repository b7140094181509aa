/*
 * Plays an AR camera as a chain of three objects: a root that carries the cutscene's authored
 * pose, a scene camera below it that carries the device's tracked pose, and a real-world camera
 * below that for the device picture. Attribute writes are kept in fields and forwarded to the
 * engine objects when these exist, so reads give the same answers in a simulation, where no
 * objects are built. Session frames move the scene camera independently of the attribute writes.
 * The render texture for freezing and masking is made on first need, and Dispose ends the frame
 * subscription before it destroys the cameras.
 */
#include "cinematics/actors/ARCameraActor.h"

#include "arkit/ARAnchor.h"
#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "cinematics/AnimatedActorInstance.h"
#include "cinematics/AttributeChecks.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/MiscHelper.h"
#include "cinematics/actors/CameraMatrixFix.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/IARManager.h"
#include "map/ar/ARCameraRenderWrapper.h"
#include "map/ar/ARComicFilter.h"

namespace Ruvadi::Cinematics::Actors
{

namespace Spatik = Corvane::Platform::Spatik;

namespace
{

const Core::LogGroup& CameraLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.camera", Core::LogLevel::Error);
    return s_log;
}

// Goes through the object reference on each call, so a destroyed object gives null rather than a
// stale camera pointer.
Engine::Camera* CameraOn(const Engine::ObjectRef& object)
{
    Engine::GameObject* found = object.Get();
    return found != nullptr ? found->GetComponent<Engine::Camera>() : nullptr;
}

} // namespace

std::unique_ptr<AbstractActorInstance> ARCameraActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

Engine::Camera* ARCameraActor::AuthoredCamera() const
{
    return Owner().GetComponent<Engine::Camera>();
}

ARCameraActor::Instance::Instance(const ARCameraActor& actor, IPlaybackContext& ctx)
    : AbstractActorInstance(actor), m_actor(actor), m_ctx(ctx)
{
    // The starting values come from the authored object, so an attribute read before any write
    // reflects the authoring. Without an authored camera, depth, field of view and viewport keep
    // their field defaults.
    const Engine::Transform& own = actor.Owner().GetTransform();
    _pos = own.LocalPosition;
    _rot = own.LocalRotation;
    if (const Engine::Camera* authored = actor.AuthoredCamera())
    {
        _depth = authored->Depth;
        _fov = authored->FieldOfView;
        const Engine::Rect& rect = authored->ViewportRect;
        _viewport = Engine::Vector4{rect.x, rect.y, rect.width, rect.height};
    }
    _visibility = actor._enabledAtStart ? 1.0f : 0.0f;
    // A simulation or a playback without a root gets no objects; the setters then only store
    // values.
    if (!ctx.IsSimulation() && ctx.Root() != nullptr)
        CreateCamera(*ctx.Root());
}

void ARCameraActor::Instance::CreateCamera(Engine::Transform& root)
{
    Engine::Runtime& runtime = root.Owner().GetRuntime();
    Engine::GameObject& rootObject = runtime.CreateObject(m_actor.Owner().Name());
    rootObject.GetTransform().SetParent(&root);
    m_rootGameObject = &rootObject;

    Engine::GameObject& sceneObject = runtime.CreateObject(m_actor.Owner().Name() + "Camera");
    sceneObject.GetTransform().SetParent(&rootObject.GetTransform());
    auto& scene = sceneObject.AddComponent<Engine::Camera>();
    // Copied before the culling mask and clear flags are set, so that the authored camera cannot
    // override the values this actor requires.
    if (const Engine::Camera* authored = m_actor.AuthoredCamera())
        scene.CopyFrom(*authored);
    scene.CullingMask = ActorLayers::CullingMask(m_actor, true, false);
    m_sceneCameraObject = &sceneObject;

    Engine::GameObject& realObject = runtime.CreateObject(kRealWorldCamera);
    // Parented to the scene camera so that both share one viewpoint and the drawn scene lines up
    // with the device picture.
    realObject.GetTransform().SetParent(&sceneObject.GetTransform());
    auto& real = realObject.AddComponent<Engine::Camera>();
    m_realWorldObject = &realObject;
    realObject.AddComponent<Map::AR::ARCameraRenderWrapper>().SetCamera(&real);
    auto& filter = realObject.AddComponent<Map::AR::ARComicFilter>();
    if (m_actor._comicFilterMat != nullptr)
        filter.SetFilterMaterial(m_actor._comicFilterMat);
    filter.SetLutTexture(m_actor._lutTexture);
    // The filter starts off and is switched by the ARComicFilter attribute; the field is set along
    // with it so that GetFloat agrees.
    filter.SetEnabled(false);
    _arComicFilterEnabled = false;

    // The scene draws over the device camera's picture, which is all the real-world camera draws.
    scene.ClearFlags = Engine::CameraClearFlags::Depth;
    real.CullingMask = 0;

    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: a playback without AR has no session
    const std::shared_ptr<Spatik::IARSession> session = ar != nullptr ? ar->GetARSession() : nullptr;
    // Without a session no frame handler is added, so the scene camera gets no device pose and
    // moves only with the root. The session is looked up just this once; one that starts later is
    // not picked up.
    if (session == nullptr)
        CameraLog().Warning("Session is not set up yet. Will need to refactor to allow AR to start during a cinematic");
    else
        m_frames = session->FrameUpdated().Add([this](const Spatik::IARFrame& frame) { OnSessionFrameUpdate(frame); });

    // Applies the visibility chosen in the constructor, which also reports the camera if it starts
    // enabled.
    ApplyEnabled();
    Engine::Transform& transform = rootObject.GetTransform();
    transform.LocalPosition = _pos;
    transform.LocalRotation = _rot;
    transform.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
}

// Runs for each session frame while m_frames is subscribed. The device pose is written as a local
// pose under the root, so it adds to the authored one: with an unrotated root at (0, 1, 0) and the
// device at (0.2, 0, 0.5), the scene camera sits at (0.2, 1, 0.5) in the playback root's space.
void ARCameraActor::Instance::OnSessionFrameUpdate(const Spatik::IARFrame& frame)
{
    // The view for the screen as it is held now.
    const Spatik::DeviceCameraPose pose =
        Spatik::DeviceCameraPoseOf(frame, m_actor.GetRuntime().Extension<Engine::DisplaySettings>());
    _arPos = pose.Position;
    _arRot = pose.Rotation;
    Engine::GameObject* scene = m_sceneCameraObject.Get();
    if (scene == nullptr)
        return;
    scene->GetTransform().LocalPosition = _arPos;
    scene->GetTransform().LocalRotation = _arRot;
    // Held at the identity relative to the scene camera, so anything that moved it is undone on
    // the next frame.
    if (Engine::GameObject* real = m_realWorldObject.Get())
    {
        real->GetTransform().LocalPosition = Engine::Vector3{};
        real->GetTransform().LocalRotation = Engine::Quaternion::Identity();
    }
}

Engine::Camera* ARCameraActor::Instance::SceneCamera() const
{
    return CameraOn(m_sceneCameraObject);
}

Engine::Camera* ARCameraActor::Instance::RealWorldCamera() const
{
    return CameraOn(m_realWorldObject);
}

Map::AR::ARComicFilter* ARCameraActor::Instance::ComicFilter() const
{
    Engine::GameObject* real = m_realWorldObject.Get();
    return real != nullptr ? real->GetComponent<Map::AR::ARComicFilter>() : nullptr;
}

// Visibility is a float but the camera is either on or off: 0.5 is off, anything above is on. The
// player is told only of a change from off to on, so going from 0 through 1, 0.8, 0.2 and back to
// 1 reports twice.
void ARCameraActor::Instance::ApplyEnabled()
{
    Engine::Camera* camera = SceneCamera();
    if (camera == nullptr)
        return;
    const bool on = _visibility > 0.5f;
    camera->SetEnabled(on);
    if (on && !m_reportedOn)
        CutscenePlayer::ReportCameraEnabled(m_ctx, *this);
    // Updated on switching off as well, which is what lets the next switch-on be reported again.
    m_reportedOn = on;
}

// Returns the existing render texture or sets one up on the scene camera's object; null when that
// object is gone. Callers must handle null.
CinematicRenderTexture* ARCameraActor::Instance::NeedRenderTexture()
{
    if (CinematicRenderTexture* texture = m_renderTexture.Get())
        return texture;
    Engine::GameObject* scene = m_sceneCameraObject.Get();
    if (scene == nullptr)
        return nullptr;
    auto& texture = Core::MiscHelper::GetOrAddComponent<CinematicRenderTexture>(*scene);
    texture.Init(false);
    IPlaybackContext* ctx = &m_ctx;
    // The listener captures this instance, and the texture that holds it sits on the scene
    // camera's object, which Dispose destroys.
    texture.SetPanelListener(
        [this, ctx](const CinematicRenderTexture::Panel& panel)
        { CutscenePlayer::ReportMaskApplied(*ctx, *this, panel.X0, panel.Y0, panel.X1, panel.Y1, panel.Border); });
    // Held weakly because the object owns the component; once it is destroyed, Get gives null and
    // the object is looked up again.
    m_renderTexture = Engine::MakeWeakRef(&texture);
    return &texture;
}

void ARCameraActor::Instance::Dispose()
{
    // Unsubscribed first, so that no session frame calls into the instance during or after the
    // teardown.
    m_frames.Dispose();
    // The real-world camera, its filter and the render texture live on or below this object and go
    // with it.
    if (Engine::GameObject* scene = m_sceneCameraObject.Get())
        MiscHelper::Destroy(scene);
    AbstractActorInstance::Dispose();
}

float ARCameraActor::Instance::GetFloat(Attribute attribute) const
{
    switch (attribute)
    {
    case Attribute::Visibility:
        return _visibility;
    case Attribute::FieldOfView:
        return _fov;
    case Attribute::FreezeCamera:
        return _freeze ? 1.0f : 0.0f;
    case Attribute::CameraDepth:
        return _depth;
    case Attribute::ARComicFilter:
        return _arComicFilterEnabled ? 1.0f : 0.0f;
    default:
        return AbstractActorInstance::GetFloat(attribute);
    }
}

Engine::Vector3 ARCameraActor::Instance::GetVector3(Attribute attribute) const
{
    return attribute == Attribute::Position ? _pos : AbstractActorInstance::GetVector3(attribute);
}

Engine::Vector4 ARCameraActor::Instance::GetVector4(Attribute attribute) const
{
    return attribute == Attribute::Viewport ? _viewport : AbstractActorInstance::GetVector4(attribute);
}

Engine::Quaternion ARCameraActor::Instance::GetQuaternion(Attribute attribute) const
{
    return attribute == Attribute::Rotation ? _rot : AbstractActorInstance::GetQuaternion(attribute);
}

std::any ARCameraActor::Instance::GetObject(Attribute attribute) const
{
    // With no mask set the base answers, so a reader must be ready for a box without a
    // MaskSetting.
    if (attribute == Attribute::MaskSetting && _maskSetting)
        return *_maskSetting;
    return AbstractActorInstance::GetObject(attribute);
}

void ARCameraActor::Instance::Set(Attribute attribute, float value)
{
    // Values that are not finite are dropped before anything is stored, so the fields and the
    // engine camera keep their last good value.
    if (!AcceptsFinite(m_actor, attribute, value))
        return;
    Engine::Camera* camera = SceneCamera();
    switch (attribute)
    {
    case Attribute::Visibility:
        _visibility = value;
        ApplyEnabled();
        return;
    case Attribute::FieldOfView:
        _fov = value;
        if (camera != nullptr)
            camera->FieldOfView = value;
        return;
    case Attribute::FreezeCamera:
        _freeze = value > 0.5f;
        // Unfreezing also takes this path, so the first write of either value creates the render
        // texture if there is a camera.
        if (CinematicRenderTexture* texture = camera != nullptr ? NeedRenderTexture() : nullptr)
            texture->FreezeFrame(_freeze);
        return;
    case Attribute::CameraDepth:
        _depth = value;
        if (camera != nullptr)
            camera->Depth = value;
        return;
    case Attribute::ARComicFilter:
        // The same 0.5 threshold as visibility and freezing; GetFloat reads back 0 or 1, not the
        // value written.
        _arComicFilterEnabled = value > 0.5f;
        if (Map::AR::ARComicFilter* filter = ComicFilter())
            filter->SetEnabled(_arComicFilterEnabled);
        return;
    default:
        return;
    }
}

void ARCameraActor::Instance::Set(Attribute attribute, Engine::Vector3 value)
{
    if (attribute != Attribute::Position || !AcceptsFinite(m_actor, attribute, value))
        return;
    _pos = value;
    // Moves the root, not the scene camera, whose local position belongs to the device pose and
    // would be overwritten by the next session frame.
    if (Engine::GameObject* root = m_rootGameObject.Get())
        root->GetTransform().LocalPosition = value;
}

void ARCameraActor::Instance::Set(Attribute attribute, Engine::Vector4 value)
{
    if (attribute != Attribute::Viewport || !AcceptsFinite(m_actor, attribute, value))
        return;
    // Components are x, y, width and height, as in the constructor. Stored before the camera is
    // looked up, so the value can be read back without one.
    _viewport = value;
    Engine::Camera* camera = SceneCamera();
    if (camera == nullptr)
        return;
    CameraMatrixFix::SetViewport(*camera, value, m_hasMatrixFix);
}

void ARCameraActor::Instance::Set(Attribute attribute, Engine::Quaternion value)
{
    if (attribute != Attribute::Rotation || !AcceptsFinite(m_actor, attribute, value))
        return;
    _rot = value;
    if (Engine::GameObject* root = m_rootGameObject.Get())
        root->GetTransform().LocalRotation = value;
}

// A box that holds no MaskSetting, including an empty one, clears the mask. One with numbers that
// are not finite is ignored instead, and the previous mask stays.
void ARCameraActor::Instance::Set(Attribute attribute, const std::any& value)
{
    if (attribute != Attribute::MaskSetting)
        return;
    const auto* mask = std::any_cast<MaskSetting>(&value);
    // A panel of numbers that are not finite never reaches the render texture.
    if (mask != nullptr && !AcceptsFinite(m_actor, attribute, *mask))
        return;
    _maskSetting = mask != nullptr ? std::optional<MaskSetting>(*mask) : std::nullopt;
    if (SceneCamera() == nullptr)
        return;
    // Null tells the render texture that there is no mask. The pointer otherwise refers to this
    // instance's own copy, not to the caller's box.
    if (CinematicRenderTexture* texture = NeedRenderTexture())
        texture->SetMaskSettings(_maskSetting ? &*_maskSetting : nullptr);
}

} // namespace Ruvadi::Cinematics::Actors
