#pragma once
// The cutscene camera: an authored actor whose object carries an engine camera used as the template of the live
// one. At playback its running instance makes a fresh camera object under the playback root, copies the authored
// camera's settings onto it, gives it the cutscene's culling mask, its post-processing and a cinematic render
// texture, and from then on maps the attributes that the camera actions write (position, rotation, field of view,
// depth, viewport, visibility, freeze, mask settings, fade overlay, clear flags, animation) onto it. A composite
// camera blends another camera actor's picture with its own; ARMaskCameraActor and BlendMaskCameraActor (their
// own headers) composite two camera actors through a third. Composites are wired once every camera of the
// playback exists, so authoring order does not matter. Values that are not finite are refused (logged, the old
// value kept). Main thread only.
//
//     auto& camera = cutsceneObject.AddComponent<CameraActor>();   // beside an engine Camera, its template
//     camera._isCompositeCamera = true;
//     camera._prevCamera._actor = &otherCamera;

#include "boot/services/CBParams.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimationHelper.h"
#include "cinematics/Target.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/actors/ICameraProvider.h"
#include "cinematics/api/MaskSetting.h"
#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics::Actors
{

class CameraActor : public AbstractActor, public ICameraProvider
{
public:
    static constexpr const char* kKindName = "CameraActor";
    static constexpr const char* MATERIAL_RESOURCE_NAME = "Mat_Portal";
    static constexpr const char* LUT_RESOURCE_NAME = "LUT_Clips";

    bool _enabledAtStart = true;
    bool _includeDefaultLayers = true;
    bool _includeUserLayers = false;
    bool _renderAR = false;
    bool _followARCamera = false;
    bool _addComicFilter = false;
    std::shared_ptr<const Engine::ObjectTemplate> _fadeOverlayTemplate;
    bool _isCompositeCamera = false;
    // The camera actor whose picture this composite camera blends in; naming none, no composite.
    Target _prevCamera;
    bool _isUICamera = false;
    bool _overrideCBParams = false;
    bool _isAbilityVFX = false;
    Boot::Services::CBParams _cbParams;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;
    [[nodiscard]] std::string KindName() const override { return kKindName; }

    // The render texture of the first running instance that made one while it lives.
    [[nodiscard]] CinematicRenderTexture* GetRenderTexture() const { return _renderTextureInstance.Get(); }
    [[nodiscard]] Engine::Camera* GetForegroundCamera() const override { return _foregroundCamera.Get(); }
    // The authored camera beside the actor, whose settings the live camera copies; null without one.
    [[nodiscard]] Engine::Camera* AuthoredCamera() const;

    class Instance;

protected:
    // What a kind's running instance is made of.
    enum class Form
    {
        Camera,       // CameraActor
        ARMask,       // ARMaskCameraActor
        BlendMask,    // BlendMaskCameraActor
        Map,          // MapCameraActor
        MapBlendMask, // MapBlendMaskCameraActor
    };
    [[nodiscard]] std::unique_ptr<AbstractActorInstance> MakeInstance(IPlaybackContext& context, Form form);

private:
    friend class Instance;

    // Shared by every running instance of this authored actor; they outlive the instance that set them.
    Engine::WeakRef<CinematicRenderTexture> _renderTextureInstance;
    Engine::WeakRef<Engine::Camera> _foregroundCamera;
};

// The running camera of one playback.
class CameraActor::Instance final : public AbstractActorInstance
{
public:
    Instance(CameraActor& actor, IPlaybackContext& ctx, Form form);
    ~Instance() override;

    // The composite wiring: every camera of the playback exists by now.
    void Fixup(IPlaybackContext& ctx) override;
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override;
    void OnTickStart() override;
    void OnTickDone() override;
    void Dispose() override;

    [[nodiscard]] float GetFloat(Attribute attribute) const override;
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute attribute) const override;
    [[nodiscard]] Engine::Vector4 GetVector4(Attribute attribute) const override;
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute attribute) const override;
    [[nodiscard]] std::any GetObject(Attribute attribute) const override;
    void Set(Attribute attribute, float value) override;
    void Set(Attribute attribute, Engine::Vector3 value) override;
    void Set(Attribute attribute, Engine::Vector4 value) override;
    void Set(Attribute attribute, Engine::Quaternion value) override;
    void Set(Attribute attribute, const std::any& value) override;

    // The camera draws into its render texture instead of the screen (a composite's source).
    void SetRenderTextureOnlyMode(bool shouldRenderToTexture);

    // Null before the camera is made and once it is gone.
    [[nodiscard]] Engine::Camera* GetCamera() const;
    [[nodiscard]] CinematicRenderTexture* GetRenderTexture() const { return _renderTexture.Get(); }
    [[nodiscard]] AnimationHelper* Helper() const { return _helper.get(); }
    [[nodiscard]] Engine::GameObject* FadeOverlay() const { return _spawnedFadeOverlay.Get(); }

private:
    [[nodiscard]] bool HasFade() const { return m_form == Form::Camera; }
    [[nodiscard]] bool HasClearFlags() const
    {
        return m_form == Form::Camera || m_form == Form::Map || m_form == Form::MapBlendMask;
    }
    [[nodiscard]] bool IsComposite() const
    {
        return m_form == Form::ARMask || m_form == Form::BlendMask || m_form == Form::MapBlendMask;
    }
    void CreateCamera(Engine::Transform& root);
    void CreateRenderTexture();
    // The AR mask's third source: the AR camera's comic filter texture (switched to draw into it) when the filter
    // is on, else its feed's video; nothing without an AR camera.
    void TakeARCameraPicture(std::shared_ptr<const Engine::Texture2D>& feed,
                             std::shared_ptr<const Engine::RenderTexture>& filtered);
    // The composites' sources, once every camera exists.
    void WireComposite();
    void SpawnFadeOverlay();
    void ApplyCameraEnabled();
    [[nodiscard]] static bool IsARModeActive();

    CameraActor& m_actor;
    Form m_form;
    IPlaybackContext& _ctx;
    Engine::ObjectRef m_object; // the camera object
    Engine::Vector3 _pos;
    Engine::Quaternion _rot;
    float _fov = 60.0f;
    float _visibility = 1.0f;
    float _clearFlags = 0.0f;
    float _depth = 0.0f;
    bool _freeze = false;
    Engine::Vector4 _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::WeakRef<CinematicRenderTexture> _renderTexture;
    std::unique_ptr<AnimationHelper> _helper;
    AnimatedActorTick m_tick;
    std::optional<MaskSetting> _maskSetting;
    bool m_hasMatrixFix = false;
    Engine::ObjectRef _spawnedFadeOverlay;
    Engine::WeakRef<Engine::Image> _fadeOverlayImage;
    bool m_fadeSpawned = false;
    float _opacity = 0.0f;
    Engine::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    Target::Instance _prevCameraInstance;
    // Whether the road has heard the camera go on since it was last off.
    bool m_reportedOn = false;
    bool m_disposed = false;
};

} // namespace Ruvadi::Cinematics::Actors
