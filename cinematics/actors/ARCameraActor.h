#pragma once
// A camera of an AR cutscene: its object carries an engine camera, the template of the scene camera a playback
// makes under the playback root (root object at the actor's pose, the scene camera on a child, and on a child of
// that the "RealWorldCamera" that draws only the device camera's picture, through the comic filter when it is on).
// While the AR session runs, the scene camera follows the device camera's pose relative to the root; without a
// session (always, as AR stands here) it is a plain camera at its authored pose. It takes the camera attributes
// (visibility, field of view, depth, freeze, viewport with the projection fix, mask settings, pose) and switches the
// comic filter with ARComicFilter; values that are not finite are refused. Main thread only.
//
//     auto& ar = cutsceneObject.AddComponent<ARCameraActor>();   // beside an engine Camera, its template
//     ar._enabledAtStart = false;

#include "arkit/ARKitEvent.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/api/MaskSetting.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "engine/WeakRef.h"

#include <any>
#include <memory>
#include <optional>

namespace Corvane::Platform::Spatik
{
class IARFrame;
}

namespace Ruvadi::Engine
{
class Camera;
class Material;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{
class ARComicFilter;
}

namespace Ruvadi::Cinematics::Actors
{

class ARCameraActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "ARCameraActor";
    static constexpr const char* kRealWorldCamera = "RealWorldCamera";

    bool _enabledAtStart = true;
    std::shared_ptr<Engine::Material> _comicFilterMat;
    std::shared_ptr<const Engine::Texture2D> _lutTexture;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;
    // The authored camera beside the actor; null without one.
    [[nodiscard]] Engine::Camera* AuthoredCamera() const;

    class Instance;
};

class ARCameraActor::Instance final : public AbstractActorInstance
{
public:
    Instance(const ARCameraActor& actor, IPlaybackContext& ctx);

    // The scene camera's object; null before it exists.
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return m_sceneCameraObject.Get(); }
    // Destroys the scene camera's object, then the base's.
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

    // A frame of the AR session: the scene camera takes the device camera's pose under the root.
    void OnSessionFrameUpdate(const Corvane::Platform::Spatik::IARFrame& frame);

    // Null before they exist and once they are gone.
    [[nodiscard]] Engine::Camera* SceneCamera() const;
    [[nodiscard]] Engine::Camera* RealWorldCamera() const;
    [[nodiscard]] Map::AR::ARComicFilter* ComicFilter() const;
    [[nodiscard]] CinematicRenderTexture* RenderTexture() const { return m_renderTexture.Get(); }
    [[nodiscard]] bool HasMatrixFix() const { return m_hasMatrixFix; }

private:
    void CreateCamera(Engine::Transform& root);
    void ApplyEnabled();
    // The render texture on the scene camera's object, made and initialised on first need; null without a camera.
    CinematicRenderTexture* NeedRenderTexture();

    const ARCameraActor& m_actor;
    IPlaybackContext& m_ctx;
    Engine::ObjectRef m_rootGameObject;
    Engine::ObjectRef m_sceneCameraObject;
    Engine::ObjectRef m_realWorldObject;
    Engine::Vector3 _pos;
    Engine::Quaternion _rot;
    Engine::Vector3 _arPos;
    Engine::Quaternion _arRot;
    float _fov = 60.0f;
    float _visibility = 1.0f;
    float _depth = 0.0f;
    bool _freeze = false;
    Engine::Vector4 _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool _arComicFilterEnabled = false;
    std::optional<MaskSetting> _maskSetting;
    Engine::WeakRef<CinematicRenderTexture> m_renderTexture;
    bool m_hasMatrixFix = false;
    bool m_reportedOn = false;
    Corvane::Platform::Spatik::ARSubscription m_frames;
};

} // namespace Ruvadi::Cinematics::Actors
