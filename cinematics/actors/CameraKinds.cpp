#include "cinematics/actors/CameraKinds.h"

#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/actors/CompositeCameraActors.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

using nlohmann::json;

constexpr std::initializer_list<std::string_view> kCameraFields = {
    "clearFlags",  "backgroundColor", "fieldOfView",      "depth",         "viewport",
    "cullingMask", "orthographic",    "orthographicSize", "nearClipPlane", "farClipPlane"};

// The authored camera beside the actor: the live camera's template, never drawn itself.
void ReadCamera(KindFields& read, Engine::GameObject& object)
{
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetEnabled(false);
    int clear = static_cast<int>(camera.ClearFlags);
    read.Int("clearFlags", clear, 1, 4);
    camera.ClearFlags = static_cast<Engine::CameraClearFlags>(clear);
    read.Color("backgroundColor", camera.BackgroundColor);
    read.Float("fieldOfView", camera.FieldOfView); // checked by Finish
    read.Float("depth", camera.Depth);
    Engine::Vector4 viewport{camera.ViewportRect.x, camera.ViewportRect.y, camera.ViewportRect.width,
                             camera.ViewportRect.height};
    read.Vector4("viewport", viewport);
    camera.ViewportRect = Engine::Rect{viewport.x, viewport.y, viewport.z, viewport.w};
    read.Int("cullingMask", camera.CullingMask);
    read.Bool("orthographic", camera.Orthographic);
    read.Float("orthographicSize", camera.OrthographicSize);
    read.Float("nearClipPlane", camera.NearClipPlane);
    read.Float("farClipPlane", camera.FarClipPlane);
}

// The kind's own fields and the camera fields, and nothing else.
void OnlyKnown(KindFields& read, std::initializer_list<std::string_view> own)
{
    std::vector<std::string_view> keys(own);
    keys.insert(keys.end(), kCameraFields.begin(), kCameraFields.end());
    read.OnlyKnown(std::span<const std::string_view>(keys));
}

template <class Kind>
Core::Result<AbstractActor*> Finish(const KindFields& read, Engine::GameObject& object, Kind& actor)
{
    if (!read.Ok())
        return *read.FirstError();
    const Engine::Camera* camera = object.GetComponent<Engine::Camera>();
    if (camera != nullptr && !(camera->FieldOfView > 0.0f && camera->FieldOfView < 180.0f))
        return Core::Error{Core::ErrorCode::InvalidInput,
                           Core::Format("{0}: field 'fieldOfView' is outside 0 to 180", Kind::kKindName)};
    return static_cast<AbstractActor*>(&actor);
}

} // namespace

Core::Result<void> AddCameraKinds(CutsceneKinds& kinds, TemplateLookup findTemplate)
{
    auto find = std::make_shared<const TemplateLookup>(std::move(findTemplate));
    std::vector<std::pair<const char*, CutsceneKinds::ActorFactory>> actors;
    actors.emplace_back(CameraActor::kKindName,
                        [find](Engine::GameObject& object, const json& fields,
                               const KindReadScope& scope) -> Core::Result<AbstractActor*>
                        {
                            KindFields read(fields, CameraActor::kKindName);
                            OnlyKnown(read, {"enabledAtStart", "includeDefaultLayers", "includeUserLayers", "renderAR",
                                             "followARCamera", "addComicFilter", "fadeOverlay", "isCompositeCamera",
                                             "prevCamera", "isUICamera", "overrideCBParams", "isAbilityVFX",
                                             "enableLUT", "enableDoF", "enableBloom"});
                            ReadCamera(read, object);
                            auto& actor = object.AddComponent<CameraActor>();
                            read.Bool("enabledAtStart", actor._enabledAtStart);
                            read.Bool("includeDefaultLayers", actor._includeDefaultLayers);
                            read.Bool("includeUserLayers", actor._includeUserLayers);
                            read.Bool("renderAR", actor._renderAR);
                            read.Bool("followARCamera", actor._followARCamera);
                            read.Bool("addComicFilter", actor._addComicFilter);
                            read.Bool("isCompositeCamera", actor._isCompositeCamera);
                            AbstractActor* previous = nullptr;
                            read.Actor("prevCamera", scope, previous);
                            actor._prevCamera = previous;
                            read.Bool("isUICamera", actor._isUICamera);
                            read.Bool("overrideCBParams", actor._overrideCBParams);
                            read.Bool("isAbilityVFX", actor._isAbilityVFX);
                            read.Bool("enableLUT", actor._cbParams.enableLUT);
                            read.Bool("enableDoF", actor._cbParams.enableDoF);
                            read.Bool("enableBloom", actor._cbParams.enableBloom);
                            std::string overlay;
                            read.String("fadeOverlay", overlay);
                            if (read.Ok() && !overlay.empty())
                            {
                                actor._fadeOverlayTemplate = *find ? (*find)(overlay) : nullptr;
                                if (actor._fadeOverlayTemplate == nullptr)
                                    return Core::Error{Core::ErrorCode::NotFound,
                                                       Core::Format("{0}: field 'fadeOverlay' names no template '{1}'",
                                                                    CameraActor::kKindName, overlay)};
                            }
                            return Finish(read, object, actor);
                        });
    actors.emplace_back(
        ARMaskCameraActor::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope& scope) -> Core::Result<AbstractActor*>
        {
            KindFields read(fields, ARMaskCameraActor::kKindName);
            OnlyKnown(read, {"enabledAtStart", "includeDefaultLayers", "followARCamera", "sceneCamera",
                             "maskRenderCamera", "maskTextureCamera"});
            ReadCamera(read, object);
            auto& actor = object.AddComponent<ARMaskCameraActor>();
            read.Bool("enabledAtStart", actor._enabledAtStart);
            read.Bool("includeDefaultLayers", actor._includeDefaultLayers);
            read.Bool("followARCamera", actor._followARCamera);
            AbstractActor* named[3] = {};
            read.Actor("sceneCamera", scope, named[0]);
            read.Actor("maskRenderCamera", scope, named[1]);
            read.Actor("maskTextureCamera", scope, named[2]);
            actor._sceneCamera = named[0];
            actor._maskRenderCamera = named[1];
            actor._maskTextureCamera = named[2];
            return Finish(read, object, actor);
        });
    actors.emplace_back(
        BlendMaskCameraActor::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope& scope) -> Core::Result<AbstractActor*>
        {
            KindFields read(fields, BlendMaskCameraActor::kKindName);
            OnlyKnown(read, {"enabledAtStart", "includeDefaultLayers", "textureACamera", "textureBCamera",
                             "blendMaskCamera"});
            ReadCamera(read, object);
            auto& actor = object.AddComponent<BlendMaskCameraActor>();
            read.Bool("enabledAtStart", actor._enabledAtStart);
            read.Bool("includeDefaultLayers", actor._includeDefaultLayers);
            AbstractActor* named[3] = {};
            read.Actor("textureACamera", scope, named[0]);
            read.Actor("textureBCamera", scope, named[1]);
            read.Actor("blendMaskCamera", scope, named[2]);
            actor._textureACamera = named[0];
            actor._textureBCamera = named[1];
            actor._blendMaskCamera = named[2];
            return Finish(read, object, actor);
        });

    for (auto& [name, factory] : actors)
        if (auto added = kinds.AddActorKind(name, std::move(factory)); !added)
            return added;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::Cinematics::Actors
