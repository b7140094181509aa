/*
 * Runs a cutscene camera from construction to Dispose, for the plain camera and for the composite,
 * mask and map forms that share its Instance. The constructor reads the authored pose and settings
 * into fields and, outside an authoring preview, CreateCamera builds the live object from them; a
 * preview builds it later, on demand. Fixup then wires composites, because blending needs the
 * render textures of other cameras to exist first. After that the Set overloads store each
 * attribute in a field and pass it on to the engine camera, transform, fade overlay or render
 * texture, while the getters mostly answer from those fields. Each tick ends with OnTickDone
 * feeding animated values back through the same Set overloads. The authored actor also holds weak
 * references to a live render texture and camera, through which composites find their sources.
 */
#include "cinematics/actors/CameraActor.h"

#include "arkit/ARCameraFeed.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "boot/services/SceneLUTCommandBufferManager.h"
#include "cinematics/AnimatedActorInstance.h"
#include "cinematics/AttributeChecks.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/FollowARCamera.h"
#include "cinematics/MiscHelper.h"
#include "cinematics/actors/CameraMatrixFix.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/actors/CompositeCameraActors.h"
#include "cinematics/api/RootMotionCancel.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextureAsset.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "map/api/IARManager.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARCameraRenderWrapper.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ARComicFilterInstaller.h"

#include <cmath>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

// Gives null when the resource is of another type than T, since the cast then fails; the caller
// passes the result straight to the installer.
template <typename T> std::shared_ptr<T> BuiltInAsset(const Engine::Runtime& runtime, std::string_view name)
{
    return std::dynamic_pointer_cast<T>(runtime.LoadResourceShared(name));
}

// The render texture of the camera actor an authored reference names; none for no actor or another kind.
CinematicRenderTexture* RenderTextureOf(const AbstractActor* actor)
{
    // The cast also takes a null actor and gives null for it, so callers may pass an unset
    // reference without checking it first.
    const auto* camera = dynamic_cast<const CameraActor*>(actor);
    return camera != nullptr ? camera->GetRenderTexture() : nullptr;
}

} // namespace

std::unique_ptr<AbstractActorInstance> CameraActor::DoInstantiate(IPlaybackContext& context)
{
    return MakeInstance(context, Form::Camera);
}

// The form is fixed here for the life of the instance. It decides whether there is a fade overlay,
// clear flags or composite wiring, so a kind that shares Instance differs by this value and not by
// overriding its methods.
std::unique_ptr<AbstractActorInstance> CameraActor::MakeInstance(IPlaybackContext& context, Form form)
{
    return std::make_unique<Instance>(*this, context, form);
}

Engine::Camera* CameraActor::AuthoredCamera() const
{
    return Owner().GetComponent<Engine::Camera>();
}

// Fields are filled before CreateCamera runs, because that method writes _pos and _rot to the new
// transform and switches the camera by _visibility. Without an authored camera the member defaults
// stay, for example a field of view of 60 and the full viewport 0, 0, 1, 1.
CameraActor::Instance::Instance(CameraActor& actor, IPlaybackContext& ctx, Form form)
    : AbstractActorInstance(actor), m_actor(actor), m_form(form), _ctx(ctx),
      _helper(std::make_unique<AnimationHelper>())
{
    const Engine::Transform& own = actor.Owner().GetTransform();
    _pos = own.LocalPosition;
    _rot = own.LocalRotation;
    if (const Engine::Camera* authored = actor.AuthoredCamera())
    {
        _depth = authored->Depth;
        _fov = authored->FieldOfView;
        if (HasClearFlags())
            _clearFlags = static_cast<float>(authored->ClearFlags);
        const Engine::Rect& v = authored->ViewportRect;
        _viewport = Engine::Vector4{v.x, v.y, v.width, v.height};
    }
    // Visibility is a float attribute compared with 0.5, so the authored flag becomes 1 or 0.
    _visibility = actor._enabledAtStart ? 1.0f : 0.0f;
    // A preview skips creation here and gets its camera from GetRootGameObject or from switching
    // root motion on.
    if (!ctx.IsSimulation() && ctx.Root() != nullptr)
        CreateCamera(*ctx.Root());
}

// Covers an instance that is destroyed without Dispose; after Dispose the helper is already null
// and nothing is left to do.
CameraActor::Instance::~Instance()
{
    if (_helper != nullptr)
        _helper->DisposeGraph();
}

bool CameraActor::Instance::IsARModeActive()
{
    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // no AR manager: no AR mode
    return ar != nullptr && ar->IsArSessionInitialized();
}

// Looks the camera up through the object on each call, so the result turns null with the object
// and no camera pointer has to be kept in step.
Engine::Camera* CameraActor::Instance::GetCamera() const
{
    Engine::GameObject* object = m_object.Get();
    return object != nullptr ? object->GetComponent<Engine::Camera>() : nullptr;
}

// Const, yet it may build the camera in a preview, hence the cast. The m_disposed test matters
// because Dispose clears m_object; without it, asking a disposed preview for its object would make
// a new one that nobody destroys. Composite forms get no camera from this path.
Engine::GameObject* CameraActor::Instance::GetRootGameObject() const
{
    // An authoring preview makes the camera once something asks for the object it animates.
    if (!IsComposite() && _ctx.IsSimulation() && !m_object.IsSet() && !m_disposed && _ctx.Root() != nullptr)
        const_cast<Instance*>(this)->CreateCamera(*_ctx.Root());
    return m_object.Get();
}

// Builds the object in a fixed order: camera copied from the template, then the overrides on top
// of it, then the render texture, the pose, and last the enabled state. Copying later would
// overwrite the culling mask set here.
void CameraActor::Instance::CreateCamera(Engine::Transform& root)
{
    Engine::Runtime& runtime = root.Owner().GetRuntime();
    Engine::GameObject& object = runtime.CreateObject(m_actor.Owner().Name());
    object.GetTransform().SetParent(&root);
    object.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
    auto& camera = object.AddComponent<Engine::Camera>();
    if (const Engine::Camera* authored = m_actor.AuthoredCamera())
        camera.CopyFrom(*authored);
    // Set before the rest because CreateRenderTexture and ApplyCameraEnabled reach the object
    // through m_object and do nothing while it is unset.
    m_object = &object;
    if (m_form == Form::Camera)
    {
        // Kept on the authored actor, so with several running instances the camera made last is
        // the one GetForegroundCamera returns.
        m_actor._foregroundCamera = Engine::MakeWeakRef(&camera);
        // A UI camera gets no LUT post-processing. For the others _isAbilityVFX outranks
        // _cbParams, but both count only when _overrideCBParams is on; otherwise the component
        // keeps its own defaults.
        if (!m_actor._isUICamera)
        {
            auto& post = object.AddComponent<Boot::Services::SceneLUTCommandBufferManager>();
            if (m_actor._overrideCBParams)
                post.cbParams = m_actor._isAbilityVFX ? Boot::Services::CBParams(true, true, true) : m_actor._cbParams;
        }
    }
    auto& animator = Core::MiscHelper::GetOrAddComponent<Engine::Animator>(object);
    animator.CullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
    if (_helper == nullptr)
        _helper = std::make_unique<AnimationHelper>();
    _helper->SetAnimator(&animator);
    Core::MiscHelper::GetOrAddComponent<RootMotionCancel>(object);
    // A negative mask leaves the culling mask copied from the authored camera. User layers can be
    // included for the plain camera form only.
    if (m_actor.LayerMask() >= 0)
        camera.CullingMask = ActorLayers::CullingMask(m_actor, m_actor._includeDefaultLayers,
                                                      m_form == Form::Camera && m_actor._includeUserLayers);
    if (m_form == Form::Camera)
    {
        // The filter comes through an extension of the runtime; when none is registered, or its
        // Add is empty, the camera simply runs without a filter.
        if (m_actor._addComicFilter)
            if (const auto* installer = runtime.FindExtension<Map::AR::ARComicFilterInstaller>();
                installer != nullptr && installer->Add)
                (void)installer->Add(object, BuiltInAsset<Engine::Material>(runtime, MATERIAL_RESOURCE_NAME),
                                     BuiltInAsset<Engine::TextureAsset>(runtime, LUT_RESOURCE_NAME));
        if (m_actor._followARCamera)
            object.AddComponent<FollowARCamera>();
        // Replaces the authored pose before it is written to the transform below, so the camera
        // starts at the device's pose. The FollowARCamera component is added even when no AR
        // session is up; only this starting pose depends on the session.
        if (m_actor._followARCamera && IsARModeActive())
        {
            const auto& ar = Core::Singleton<Map::IARManager>::Require();
            _pos = ar.GetARCameraPosition();
            _rot = ar.GetARCameraRotation();
        }
        if (m_actor._renderAR && IsARModeActive())
        {
            auto& wrapper = object.AddComponent<Map::AR::ARCameraRenderWrapper>();
            // The wrapper is given its camera before it is told to initialise.
            wrapper.SetCamera(&camera);
            wrapper.ForceInit();
        }
    }
    // The AR mask form follows the device camera too, but its starting pose stays the authored
    // one.
    if (m_form == Form::ARMask && m_actor._followARCamera)
        object.AddComponent<FollowARCamera>();
    CreateRenderTexture();
    Engine::Transform& transform = object.GetTransform();
    transform.LocalPosition = _pos;
    transform.LocalRotation = _rot;
    transform.LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
    // Comes last so that the report of the camera going on is sent when its texture and pose are
    // already in place.
    ApplyCameraEnabled();
}

// Gives the instance its render texture. Also called later by the freeze and mask setters when the
// texture is missing, so it has to cope with an object that already carries the component.
void CameraActor::Instance::CreateRenderTexture()
{
    Engine::GameObject* object = m_object.Get();
    if (object == nullptr)
        return;
    const auto make = [&]
    {
        auto& texture = Core::MiscHelper::GetOrAddComponent<CinematicRenderTexture>(*object);
        texture.Init(m_actor._isCompositeCamera || IsComposite());
        // The road hears where a mask puts the panel.
        IPlaybackContext* ctx = &_ctx;
        // The listener holds plain pointers to this instance and to the context, so both must
        // outlive the last panel report of the texture.
        texture.SetPanelListener(
            [this, ctx](const CinematicRenderTexture::Panel& panel)
            { CutscenePlayer::ReportMaskApplied(*ctx, *this, panel.X0, panel.Y0, panel.X1, panel.Y1, panel.Border); });
        return Engine::MakeWeakRef(&texture);
    };
    // A composite form keeps its texture on the instance alone. GetRenderTexture of its actor
    // therefore stays null, and RenderTextureOf finds no picture for a composite named as a
    // source.
    if (IsComposite())
    {
        _renderTexture = make();
        return;
    }
    // The actor's slot is filled only while it is empty or its texture has died. A second instance
    // of the same actor running beside the first takes the first one's texture instead of making
    // its own.
    if (m_actor.GetRenderTexture() == nullptr)
        m_actor._renderTextureInstance = make();
    _renderTexture = m_actor._renderTextureInstance;
}

// The base runs first, then the previous camera's instance is obtained, and only then are the
// composites wired, since the wiring uses that instance and its texture. A preview stops after the
// base step and shows no blending.
void CameraActor::Instance::Fixup(IPlaybackContext& ctx)
{
    AbstractActorInstance::Fixup(ctx);
    if (ctx.IsSimulation())
        return;
    if (m_form == Form::Camera)
        _prevCameraInstance = m_actor._prevCamera.Instantiate(ctx);
    WireComposite();
}

// The plain camera form blends the previous camera with itself; the composite forms take up to
// three camera sources from CompositeCameraSources. Without an own texture there is nothing to
// draw into and it does nothing.
void CameraActor::Instance::WireComposite()
{
    CinematicRenderTexture* own = _renderTexture.Get();
    if (own == nullptr)
        return;
    if (m_form == Form::Camera)
    {
        // Both the composite flag and a named previous camera are needed; with either missing the
        // camera draws as an ordinary one.
        const AbstractActor* previous = m_actor._prevCamera.Actor();
        if (!m_actor._isCompositeCamera || previous == nullptr)
            return;
        own->SetupBlendMaskShader(RenderTextureOf(previous), m_actor.GetRenderTexture(), nullptr, nullptr);
        // The previous camera now serves as a source, so it is sent to its texture and no longer
        // to the screen. The cast gives null for a target that is not a camera instance, and that
        // target is left as it is.
        if (auto* instance = dynamic_cast<Instance*>(_prevCameraInstance.Actor()))
            instance->SetRenderTextureOnlyMode(true);
        return;
    }
    const auto* composite = dynamic_cast<const CompositeCameraSources*>(&m_actor);
    if (composite == nullptr)
        return;
    const CompositeCameraSources::Sources sources = composite->CompositeSources();
    std::shared_ptr<const Engine::Texture2D> feed;
    std::shared_ptr<const Engine::RenderTexture> filtered;
    // For the other composite forms both pointers stay empty and the blend uses camera actors
    // alone.
    if (m_form == Form::ARMask)
        TakeARCameraPicture(feed, filtered);
    own->SetupBlendMaskShader(RenderTextureOf(sources.TextureA), RenderTextureOf(sources.TextureB),
                              RenderTextureOf(sources.BlendMask), std::move(feed), std::move(filtered));
}

// Fills at most one of the two outputs: filtered when an enabled comic filter is found, otherwise
// feed. Both stay empty without an AR manager, without an AR camera, or when that camera has no
// feed.
void CameraActor::Instance::TakeARCameraPicture(std::shared_ptr<const Engine::Texture2D>& feed,
                                                std::shared_ptr<const Engine::RenderTexture>& filtered)
{
    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: no AR manager, no AR picture
    Map::AR::ARCameraActor* arCamera = ar != nullptr ? ar->GetARCamera() : nullptr;
    if (arCamera == nullptr)
        return;
    // A comic filter that is on draws into its own texture for the composite; otherwise the feed's video serves.
    auto* filter = arCamera->Owner().GetComponentInChildren<Map::AR::ARComicFilter>(Engine::IncludeInactive::No);
    if (filter != nullptr && filter->Enabled())
    {
        filter->SetRenderToTextureMode(true);
        filtered = filter->GetRenderTexture();
        return;
    }
    if (const auto cameraFeed = arCamera->GetCameraFeed())
        feed = cameraFeed->VideoFull();
}

void CameraActor::Instance::SetRenderTextureOnlyMode(bool shouldRenderToTexture)
{
    if (CinematicRenderTexture* texture = _renderTexture.Get())
        texture->SetRenderToTextureMode(shouldRenderToTexture);
}

// Switches the engine camera on above 0.5, so exactly 0.5 is off. The report goes out on the
// change from off to on only: visibility 1, 0.8, 0, 1 reports twice, at the first and the last
// value. Without a camera it leaves m_reportedOn alone, and CreateCamera calls it again once there
// is one.
void CameraActor::Instance::ApplyCameraEnabled()
{
    Engine::Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    const bool on = _visibility > 0.5f;
    camera->SetEnabled(on);
    if (on && !m_reportedOn)
        CutscenePlayer::ReportCameraEnabled(_ctx, *this);
    m_reportedOn = on;
}

// Makes the fade overlay on first need, under the camera object. Getters call it as well as
// setters, so merely reading the opacity or the fade colour can create it.
void CameraActor::Instance::SpawnFadeOverlay()
{
    if (m_fadeSpawned || !HasFade() || m_actor._fadeOverlayTemplate == nullptr)
        return;
    Engine::GameObject* object = m_object.Get();
    Engine::Camera* camera = GetCamera();
    if (object == nullptr || camera == nullptr)
        return;
    // Marked only after the checks have passed, so a call made before the camera exists can be
    // repeated later. From here on it stays set, and a destroyed overlay is not made again.
    m_fadeSpawned = true;
    Engine::GameObject& overlay =
        m_actor._fadeOverlayTemplate->Instantiate(object->GetRuntime(), &object->GetTransform());
    _spawnedFadeOverlay = &overlay;
    // Inactive children are searched too, so a template whose image or canvas starts hidden still
    // works.
    if (auto* image = overlay.GetComponentInChildren<Engine::Image>(Engine::IncludeInactive::Yes))
    {
        _fadeOverlayImage = Engine::MakeWeakRef(image);
        // Applies a fade colour that was set before the overlay could be made.
        image->SetColor(_color);
    }
    if (auto* canvas = overlay.GetComponentInChildren<Engine::Canvas>(Engine::IncludeInactive::Yes))
        canvas->SetWorldCamera(object->GetComponentShared<Engine::Camera>());
}

void CameraActor::Instance::OnTickStart()
{
    if (_helper != nullptr)
        m_tick.Start(*_helper);
}

// Closes the tick begun by OnTickStart and brings the animated result into the attributes. A
// composite's camera depth is put back to 0 each tick while _depth is kept: after a depth of 5 is
// set, the camera has 0 once the tick ends and GetFloat still answers 5.
void CameraActor::Instance::OnTickDone()
{
    Engine::Camera* camera = GetCamera();
    // A composite draws first, whatever its depth attribute says.
    if (IsComposite() && camera != nullptr)
        camera->Depth = 0.0f;
    if (_helper == nullptr)
        return;
    // Copies go in, so the fields change only through Set below and not while the helper works.
    Engine::Vector3 position = _pos;
    Engine::Quaternion rotation = _rot;
    const bool moved = m_tick.Done(*_helper, position, rotation);
    // A field of view that the camera's clip animates becomes the attribute's value.
    if (camera != nullptr)
        Set(Attribute::FieldOfView, camera->FieldOfView);
    if (moved)
    {
        // Going through Set keeps the check for finite numbers, and lets the device's pose replace
        // the animated one when the camera follows AR.
        Set(Attribute::Position, position);
        Set(Attribute::Rotation, rotation);
    }
}

// May be called more than once; later calls return at once. The order is the animation graph, the
// mesh, the object that carries them, then the base.
void CameraActor::Instance::Dispose()
{
    if (m_disposed)
        return;
    // Set first, so that a call to GetRootGameObject during or after the teardown cannot build the
    // camera again.
    m_disposed = true;
    if (_helper != nullptr)
    {
        // The graph is torn down while the helper that owns the access to it still exists. From
        // then on _helper is null, which is why the getters, setters and tick methods test it.
        _helper->DisposeGraph();
        _helper.reset();
    }
    if (Engine::GameObject* object = m_object.Get())
        if (auto* mesh = object->GetComponent<Avatar::Mesh::SimpleMeshInstance>())
            mesh->Dispose();
    // The fade overlay was made under this object's transform and needs no separate step here.
    MiscHelper::Destroy(m_object.Get());
    m_object = nullptr;
    AbstractActorInstance::Dispose();
}

// Answers from the stored fields and not from the engine camera, so values can be read before the
// camera exists. Attributes this form lacks, and unknown ones, read as 0.
float CameraActor::Instance::GetFloat(Attribute attribute) const
{
    switch (attribute)
    {
    case Attribute::Visibility:
        return _visibility;
    case Attribute::FieldOfView:
        return _fov;
    case Attribute::RootMotion:
        return _helper != nullptr && _helper->RootMotionActive() ? 1.0f : 0.0f;
    case Attribute::FreezeCamera:
        return _freeze ? 1.0f : 0.0f;
    case Attribute::CameraDepth:
        return _depth;
    case Attribute::CameraClearFlag:
        return HasClearFlags() ? _clearFlags : 0.0f;
    case Attribute::Opacity:
        if (!HasFade())
            return 0.0f;
        // Reading the opacity counts as first use of the fade and creates the overlay.
        const_cast<Instance*>(this)->SpawnFadeOverlay();
        return _opacity;
    case Attribute::AnimationTime:
    case Attribute::PreviousAnimationTime:
    case Attribute::AnimationWeight:
        return _helper != nullptr ? AnimatedAttributes::GetFloat(*_helper, attribute) : 0.0f;
    default:
        return 0.0f;
    }
}

Engine::Vector3 CameraActor::Instance::GetVector3(Attribute attribute) const
{
    return attribute == Attribute::Position ? _pos : Engine::Vector3{};
}

Engine::Vector4 CameraActor::Instance::GetVector4(Attribute attribute) const
{
    if (attribute == Attribute::Viewport)
        return _viewport;
    if (attribute == Attribute::CameraFadeColor && HasFade())
    {
        const_cast<Instance*>(this)->SpawnFadeOverlay();
        return Engine::Vector4{_color.r, _color.g, _color.b, _color.a};
    }
    return {};
}

Engine::Quaternion CameraActor::Instance::GetQuaternion(Attribute attribute) const
{
    return attribute == Attribute::Rotation ? _rot : Engine::Quaternion::Identity();
}

std::any CameraActor::Instance::GetObject(Attribute attribute) const
{
    // An empty any means that no mask is set, which is also the value that clears it in Set.
    if (attribute == Attribute::MaskSetting)
        return _maskSetting ? std::any(*_maskSetting) : std::any{};
    if (attribute == Attribute::Animation || attribute == Attribute::PreviousAnimation)
        return _helper != nullptr ? AnimatedAttributes::Get(*_helper, attribute) : std::any{};
    return {};
}

void CameraActor::Instance::Set(Attribute attribute, float value)
{
    // Checked before the switch, so a refused number changes neither the field nor the camera.
    if (!AcceptsFinite(m_actor, attribute, value))
        return;
    Engine::Camera* camera = GetCamera();
    switch (attribute)
    {
    case Attribute::Visibility:
        _visibility = value;
        ApplyCameraEnabled();
        return;
    case Attribute::FieldOfView:
        _fov = value;
        if (camera != nullptr)
            camera->FieldOfView = value;
        return;
    case Attribute::RootMotion:
        // Without a helper, which means after Dispose, the request is dropped; this also keeps a
        // disposed preview from making a camera below.
        if (_helper == nullptr)
            return;
        _helper->SetRootMotionActive(value > 0.5f);
        // An authoring preview makes the camera once root motion is asked for.
        if (value > 0.5f && _ctx.IsSimulation() && !m_object.IsSet() && _ctx.Root() != nullptr)
            CreateCamera(*_ctx.Root());
        return;
    case Attribute::FreezeCamera:
        _freeze = value > 0.5f;
        if (camera != nullptr)
        {
            // Freezing needs a render texture, so a missing one is made now. It is looked up again
            // afterwards because creation can leave it unset.
            if (_renderTexture.Get() == nullptr)
                CreateRenderTexture();
            if (CinematicRenderTexture* texture = _renderTexture.Get())
                texture->FreezeFrame(_freeze);
        }
        return;
    case Attribute::CameraDepth:
        _depth = value;
        if (camera != nullptr)
            camera->Depth = value;
        return;
    case Attribute::CameraClearFlag:
        if (!HasClearFlags())
            return;
        // Stored as given, while the cast below cuts off the fraction: 2.7 is kept as the
        // attribute's value and used as mode 2.
        _clearFlags = value;
        if (camera != nullptr)
        {
            const int flags = static_cast<int>(value);
            // Only the four clear modes reach the camera; another number is kept as the attribute's value.
            if (flags >= static_cast<int>(Engine::CameraClearFlags::Skybox) &&
                flags <= static_cast<int>(Engine::CameraClearFlags::Nothing))
                camera->ClearFlags = static_cast<Engine::CameraClearFlags>(flags);
        }
        return;
    case Attribute::Opacity:
        if (!HasFade())
            return;
        // Spawned before the image is looked up, so the first opacity written already reaches the
        // overlay.
        SpawnFadeOverlay();
        _opacity = value;
        if (Engine::Image* image = _fadeOverlayImage.Get())
        {
            // Starts from the image's present colour, so that only alpha changes and the tint
            // stays.
            Engine::Color colour = image->Color();
            colour.a = value;
            image->SetColor(colour);
        }
        return;
    case Attribute::AnimationTime:
    case Attribute::PreviousAnimationTime:
    case Attribute::AnimationWeight:
        if (_helper != nullptr)
            AnimatedAttributes::SetFloat(*_helper, attribute, value);
        return;
    default:
        return;
    }
}

// Stores the position even without an object, so that CreateCamera can use it later.
void CameraActor::Instance::Set(Attribute attribute, Engine::Vector3 value)
{
    if (attribute != Attribute::Position || !AcceptsFinite(m_actor, attribute, value))
        return;
    _pos = value;
    Engine::GameObject* object = m_object.Get();
    if (object == nullptr)
        return;
    // While a plain camera follows a running AR session, the device's position wins over the
    // written one. It is stored in _pos as well, so GetVector3 then answers with the device's
    // position.
    if (m_form == Form::Camera && m_actor._followARCamera && IsARModeActive())
        _pos = Core::Singleton<Map::IARManager>::Require().GetARCameraPosition();
    object->GetTransform().LocalPosition = _pos;
}

void CameraActor::Instance::Set(Attribute attribute, Engine::Vector4 value)
{
    if (!AcceptsFinite(m_actor, attribute, value))
        return;
    if (attribute == Attribute::Viewport)
    {
        _viewport = value;
        Engine::Camera* camera = GetCamera();
        if (camera == nullptr)
            return;
        // The viewport goes through the matrix fix and not straight to ViewportRect, along with
        // the flag this instance keeps for it.
        CameraMatrixFix::SetViewport(*camera, value, m_hasMatrixFix);
        return;
    }
    // With an opacity of 0.8, writing (1, 0, 0, 0.3) gives red at alpha 0.8. The colour is kept
    // even when no overlay can be made yet, and SpawnFadeOverlay applies it later.
    if (attribute == Attribute::CameraFadeColor && HasFade())
    {
        SpawnFadeOverlay();
        // The fourth component is the opacity's, not the value's.
        _color = Engine::Color{value.x, value.y, value.z, _opacity};
        if (Engine::Image* image = _fadeOverlayImage.Get())
            image->SetColor(_color);
    }
}

// Follows the same rule as the position: the value is stored first, then replaced by the device's
// rotation in a running AR session.
void CameraActor::Instance::Set(Attribute attribute, Engine::Quaternion value)
{
    if (attribute != Attribute::Rotation || !AcceptsFinite(m_actor, attribute, value))
        return;
    _rot = value;
    Engine::GameObject* object = m_object.Get();
    if (object == nullptr)
        return;
    if (m_form == Form::Camera && m_actor._followARCamera && IsARModeActive())
        _rot = Core::Singleton<Map::IARManager>::Require().GetARCameraRotation();
    object->GetTransform().LocalRotation = _rot;
}

// Handles the mask itself and hands other object attributes to the animation helper, as long as
// that exists.
void CameraActor::Instance::Set(Attribute attribute, const std::any& value)
{
    if (attribute == Attribute::MaskSetting)
    {
        // The pointer form of any_cast gives null for an empty any and for another type, without
        // throwing. Both cases clear the mask instead of being refused.
        const auto* mask = std::any_cast<MaskSetting>(&value);
        // A panel of numbers that are not finite never reaches the render texture.
        if (mask != nullptr && !AcceptsFinite(m_actor, attribute, *mask))
            return;
        _maskSetting = mask != nullptr ? std::optional<MaskSetting>(*mask) : std::nullopt;
        // The mask is already stored at this point, so a preview of the plain camera, or an
        // instance without a camera, can still report it through GetObject though nothing is
        // drawn.
        if (GetCamera() == nullptr || (m_form == Form::Camera && _ctx.IsSimulation()))
            return;
        if (_renderTexture.Get() == nullptr)
            CreateRenderTexture();
        // Passes a pointer into this instance's own copy, or null to take the mask off.
        if (CinematicRenderTexture* texture = _renderTexture.Get())
            texture->SetMaskSettings(_maskSetting ? &*_maskSetting : nullptr);
        return;
    }
    if (_helper != nullptr)
        AnimatedAttributes::SetObject(*_helper, attribute, value, false);
}

} // namespace Ruvadi::Cinematics::Actors
