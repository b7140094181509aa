/*
 * Registers one factory per camera actor and camera action name, each turning JSON fields into a
 * component on a game object. An actor factory checks the keys, fills a disabled engine camera,
 * adds the actor, reads its fields and ends in Finish, which answers the actor or the first error.
 * An action factory adds its component first, uses the same KindFields reader and ends in the
 * reader's own Finish, with no camera involved. Reads go into members that already hold defaults,
 * so an omitted field keeps its default. Errors collect in the reader, which lets the factories
 * read on without checking each call.
 */
#include "cinematics/actors/CameraKinds.h"

#include "cinematics/CameraRampActions.h"
#include "cinematics/CameraSetterActions.h"
#include "cinematics/SceneLUTAction.h"
#include "cinematics/TextureMaskAction.h"
#include "cinematics/actors/ARCameraActor.h"
#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/actors/CompositeCameraActors.h"
#include "cinematics/actors/MapCameraActors.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"

#include <array>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

using nlohmann::json;

// Keys shared by the camera actor kinds. The list must match what ReadCamera reads: a key read
// there but missing here would count as unknown for each of those kinds.
constexpr std::string_view kCameraFields[] = {"clearFlags",    "backgroundColor", "fieldOfView",  "depth",
                                              "viewport",      "cullingMask",     "orthographic", "orthographicSize",
                                              "nearClipPlane", "farClipPlane"};

// The authored camera beside the actor: the live camera's template, never drawn itself.
void ReadCamera(KindFields& read, Engine::GameObject& object)
{
    // The component has to be on the object before Finish runs, because Finish looks it up again
    // to check the field of view.
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetEnabled(false);
    // The enum goes through an int because the reader fills an int within a range, here 1 to 4.
    // Starting from the camera's present value keeps the default when the key is absent.
    int clear = static_cast<int>(camera.ClearFlags);
    read.Int("clearFlags", clear, 1, 4);
    camera.ClearFlags = static_cast<Engine::CameraClearFlags>(clear);
    read.Color("backgroundColor", camera.BackgroundColor);
    read.Float("fieldOfView", camera.FieldOfView); // checked by Finish
    read.Float("depth", camera.Depth);
    // The rectangle is read as four numbers in the order x, y, width, height, so z carries the
    // width and w the height: [0.5, 0, 0.5, 1] is the right half of the screen. Seeding from the
    // current rectangle keeps the default when "viewport" is absent.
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
void OnlyKnown(KindFields& read, std::span<const std::string_view> own)
{
    // The reader takes a single span, so both lists are joined before the one call; two separate
    // calls would each reject the other list's keys. The views point at string literals, so
    // copying them into the vector is cheap and leaves nothing dangling.
    std::vector<std::string_view> keys(own.begin(), own.end());
    keys.insert(keys.end(), std::begin(kCameraFields), std::end(kCameraFields));
    read.OnlyKnown(std::span<const std::string_view>(keys));
}
// Lets the factories pass a braced list, which a span parameter does not accept. The list's array
// lives until the call ends, long enough for the span made from it, and the explicit span selects
// the overload above rather than this one again.
void OnlyKnown(KindFields& read, std::initializer_list<std::string_view> own)
{
    OnlyKnown(read, std::span<const std::string_view>(own.begin(), own.size()));
}

// Last step of each camera actor factory. It relies on ReadCamera having run on the same object,
// and on Kind having a kKindName for the message and AbstractActor as a base.
template <class Kind>
Core::Result<AbstractActor*> Finish(const KindFields& read, Engine::GameObject& object, Kind& actor)
{
    // Read errors come first: if a field could not be read, that error is answered and the field
    // of view is not judged.
    if (!read.Ok())
        return *read.FirstError();
    const Engine::Camera* camera = object.GetComponent<Engine::Camera>();
    // Both bounds are exclusive, so 60 passes while 0 and 180 are refused. Testing the negated
    // range also refuses NaN, for which both comparisons are false. The check applies to
    // orthographic cameras as well.
    if (camera != nullptr && !(camera->FieldOfView > 0.0f && camera->FieldOfView < 180.0f))
        return Core::Error{Core::ErrorCode::InvalidInput,
                           Core::Format("{0}: field 'fieldOfView' is outside 0 to 180", Kind::kKindName)};
    return static_cast<AbstractActor*>(&actor);
}

// A composite kind: the camera fields, "enabledAtStart", "includeDefaultLayers", "followARCamera" when it follows
// the AR camera, and its three source cameras, each named anywhere in the description.
template <class Kind>
CutsceneKinds::ActorFactory CompositeKind(std::array<std::string_view, 3> roles, std::array<Target Kind::*, 3> sources,
                                          bool followsAR)
{
    // The factory is called after CompositeKind has returned, so the role names, member pointers
    // and flag are captured by value. Roles and sources are paired by index: roles[1] is the key
    // whose actor goes into the member sources[1] points to.
    return [roles, sources, followsAR](Engine::GameObject& object, const json& fields,
                                       const KindReadScope& scope) -> Core::Result<AbstractActor*>
    {
        KindFields read(fields, Kind::kKindName);
        std::vector<std::string_view> own{"enabledAtStart", "includeDefaultLayers", roles[0], roles[1], roles[2]};
        // The key is allowed only for kinds that follow the AR camera; for the others
        // "followARCamera" is as unknown as a misspelt field.
        if (followsAR)
            own.push_back("followARCamera");
        OnlyKnown(read, std::span<const std::string_view>(own));
        ReadCamera(read, object);
        auto& actor = object.AddComponent<Kind>();
        read.Bool("enabledAtStart", actor._enabledAtStart);
        read.Bool("includeDefaultLayers", actor._includeDefaultLayers);
        // This is a runtime test, not a compile-time one, so each Kind used here must have a
        // _followARCamera member even when followsAR is false.
        if (followsAR)
            read.Bool("followARCamera", actor._followARCamera);
        // The scope lets a role name an actor that comes later in the description. Each name fills
        // the _actor of the Target member chosen by the same index.
        for (std::size_t i = 0; i < roles.size(); ++i)
            read.AnyActor(roles[i], scope, (actor.*sources[i])._actor);
        return Finish(read, object, actor);
    };
}

} // namespace

Core::Result<void> AddCameraKinds(ICutsceneKinds& kinds, TemplateLookup findTemplate)
{
    // Held through a shared pointer so that the factory, and copies of it, use one lookup object
    // instead of copying the function and whatever it captured. It also keeps the lookup alive
    // after this call returns.
    auto find = std::make_shared<const TemplateLookup>(std::move(findTemplate));
    std::vector<std::pair<const char*, CutsceneKinds::ActorFactory>> actors;
    actors.emplace_back(CameraActor::kKindName,
                        [find](Engine::GameObject& object, const json& fields,
                               const KindReadScope& scope) -> Core::Result<AbstractActor*>
                        {
                            KindFields read(fields, CameraActor::kKindName);
                            // Each key read below must be listed here or come from the camera
                            // fields. Adding a field to the actor means changing both places.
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
                            read.AnyActor("prevCamera", scope, actor._prevCamera._actor);
                            read.Bool("isUICamera", actor._isUICamera);
                            read.Bool("overrideCBParams", actor._overrideCBParams);
                            read.Bool("isAbilityVFX", actor._isAbilityVFX);
                            // The three switches are stored in the actor's _cbParams whether or
                            // not "overrideCBParams" is true; the factory does not tie them
                            // together.
                            read.Bool("enableLUT", actor._cbParams.enableLUT);
                            read.Bool("enableDoF", actor._cbParams.enableDoF);
                            read.Bool("enableBloom", actor._cbParams.enableBloom);
                            std::string overlay;
                            read.String("fadeOverlay", overlay);
                            // The lookup waits for clean reads, so an earlier field error reaches
                            // Finish instead of being hidden by a missing template. An absent or
                            // empty name skips the lookup and leaves the actor's template as it
                            // was.
                            if (read.Ok() && !overlay.empty())
                            {
                                // Calling an empty std::function throws, so having no lookup is
                                // treated like a name it does not find: both give null and end in
                                // the NotFound error below. This happens before Finish, so an
                                // unknown template is reported ahead of a field of view out of
                                // range.
                                actor._fadeOverlayTemplate = *find ? (*find)(overlay) : nullptr;
                                if (actor._fadeOverlayTemplate == nullptr)
                                    return Core::Error{Core::ErrorCode::NotFound,
                                                       Core::Format("{0}: field 'fadeOverlay' names no template '{1}'",
                                                                    CameraActor::kKindName, overlay)};
                            }
                            return Finish(read, object, actor);
                        });
    // The array order matters: each key must stand at the same index as the member it fills. The
    // final true allows and reads "followARCamera".
    actors.emplace_back(
        ARMaskCameraActor::kKindName,
        CompositeKind<ARMaskCameraActor>({"sceneCamera", "maskRenderCamera", "maskTextureCamera"},
                                         {&ARMaskCameraActor::_sceneCamera, &ARMaskCameraActor::_maskRenderCamera,
                                          &ARMaskCameraActor::_maskTextureCamera},
                                         true));
    // This kind names no other actors, so the scope goes unused and CompositeKind, which expects
    // three sources, does not fit.
    actors.emplace_back(
        MapCameraActor::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            KindFields read(fields, MapCameraActor::kKindName);
            OnlyKnown(read, {"enabledAtStart", "includeDefaultLayers"});
            ReadCamera(read, object);
            auto& actor = object.AddComponent<MapCameraActor>();
            read.Bool("enabledAtStart", actor._enabledAtStart);
            read.Bool("includeDefaultLayers", actor._includeDefaultLayers);
            return Finish(read, object, actor);
        });
    // Takes the same three role names as the AR mask kind, but passes false, so giving it
    // "followARCamera" is an unknown key.
    actors.emplace_back(MapBlendMaskCameraActor::kKindName,
                        CompositeKind<MapBlendMaskCameraActor>({"sceneCamera", "maskRenderCamera", "maskTextureCamera"},
                                                               {&MapBlendMaskCameraActor::_sceneCamera,
                                                                &MapBlendMaskCameraActor::_maskRenderCamera,
                                                                &MapBlendMaskCameraActor::_maskTextureCamera},
                                                               false));
    // Here the first two roles are the pictures and the third is the mask, so swapping entries in
    // one array without the other would send a camera to the wrong member.
    actors.emplace_back(BlendMaskCameraActor::kKindName,
                        CompositeKind<BlendMaskCameraActor>({"textureACamera", "textureBCamera", "blendMaskCamera"},
                                                            {&BlendMaskCameraActor::_textureACamera,
                                                             &BlendMaskCameraActor::_textureBCamera,
                                                             &BlendMaskCameraActor::_blendMaskCamera},
                                                            false));

    // The AR cutscene's camera reads the camera fields too.
    actors.emplace_back(
        ARCameraActor::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            KindFields read(fields, ARCameraActor::kKindName);
            OnlyKnown(read, {"enabledAtStart"});
            ReadCamera(read, object);
            auto& actor = object.AddComponent<ARCameraActor>();
            read.Bool("enabledAtStart", actor._enabledAtStart);
            return Finish(read, object, actor);
        });

    // Actions use a separate list because their factories return AbstractAction and are registered
    // through a different call. They read no camera fields, so they call the reader's OnlyKnown
    // directly with their full key list.
    std::vector<std::pair<const char*, CutsceneKinds::ActionFactory>> actions;
    actions.emplace_back(
        CameraClearSettingAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<CameraClearSettingAction>();
            KindFields read(fields, CameraClearSettingAction::kKindName);
            read.OnlyKnown({"clearFlags"});
            // The action has its own clear flags enum, distinct from the engine camera's, but
            // takes the same 1 to 4 range.
            int flags = static_cast<int>(action._clearFlags);
            read.Int("clearFlags", flags, 1, 4);
            action._clearFlags = static_cast<CameraClearSettingAction::RuvadiCameraClearFlags>(flags);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        FreezeCameraAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<FreezeCameraAction>();
            KindFields read(fields, FreezeCameraAction::kKindName);
            read.OnlyKnown({"shouldFreezeCamera"});
            read.Bool("shouldFreezeCamera", action._shouldFreezeCamera);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SetCameraDepthAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SetCameraDepthAction>();
            KindFields read(fields, SetCameraDepthAction::kKindName);
            read.OnlyKnown({"cameraDepth"});
            // Read as a whole number, unlike the camera field "depth", which is a float.
            read.Int("cameraDepth", action._cameraDepth);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SetActiveCameraAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SetActiveCameraAction>();
            KindFields read(fields, SetActiveCameraAction::kKindName);
            read.OnlyKnown({"mode"});
            // The range 0 to 2 has to follow the Mode enum; a mode added there stays out of reach
            // of descriptions until the upper bound is raised.
            int mode = static_cast<int>(action._mode);
            read.Int("mode", mode, 0, 2);
            action._mode = static_cast<SetActiveCameraAction::Mode>(mode);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        FieldOfViewAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<FieldOfViewAction>();
            KindFields read(fields, FieldOfViewAction::kKindName);
            read.OnlyKnown({"fieldOfView", "duration"});
            read.Float("fieldOfView", action._fieldOfView);
            read.Int("duration", action._duration);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SetViewportAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SetViewportAction>();
            KindFields read(fields, SetViewportAction::kKindName);
            read.OnlyKnown({"viewport", "duration", "panMode", "panStart"});
            // Both rectangles share this conversion, the same x, y, width, height order as the
            // camera's viewport. Each starts from the action's current value, so giving only
            // "viewport" leaves the default pan start.
            const auto rect = [&read](std::string_view key, Engine::Rect& out)
            {
                Engine::Vector4 v{out.x, out.y, out.width, out.height};
                read.Vector4(key, v);
                out = Engine::Rect{v.x, v.y, v.z, v.w};
            };
            rect("viewport", action._viewport);
            rect("panStart", action._panStart);
            read.Int("duration", action._duration);
            read.Bool("panMode", action._panMode);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        FadeCameraAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<FadeCameraAction>();
            KindFields read(fields, FadeCameraAction::kKindName);
            read.OnlyKnown({"startingOpacity", "endingOpacity", "color", "duration"});
            read.Float("startingOpacity", action._startingOpacity);
            read.Float("endingOpacity", action._endingOpacity);
            read.Color("color", action._color);
            read.Int("duration", action._duration);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        SceneLUTAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<SceneLUTAction>();
            KindFields read(fields, SceneLUTAction::kKindName);
            read.OnlyKnown({"envBlendLUT", "disableBlend", "envBlendDuration", "blendInDuration", "blendOutDuration"});
            read.String("envBlendLUT", action._envBlendLUT);
            read.Bool("disableBlend", action._disableBlend);
            // The last argument is a lower bound with no upper one: 0 is accepted and -1 is out of
            // range. The same holds for the two durations below.
            read.Int("envBlendDuration", action._envBlendDuration, 0);
            read.Int("blendInDuration", action._blendInDuration, 0);
            read.Int("blendOutDuration", action._blendOutDuration, 0);
            return read.Finish<AbstractAction>(action);
        });
    actions.emplace_back(
        TextureMaskAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<TextureMaskAction>();
            KindFields read(fields, TextureMaskAction::kKindName);
            read.OnlyKnown({"presetStyle", "duration", "panModeLeft", "keyBorder", "borderSize", "borderColor",
                            "pixelSnap", "curtain", "startVerticalTop", "startVerticalBottom", "topAngle",
                            "bottomAngle", "uvx", "uvy", "maskMode"});
            // As with the other enums, the int starts from the action's default, so an omitted
            // style keeps it; 0 to 5 must stay in step with CinePanelPresetStyle.
            int style = static_cast<int>(action._presetStyle);
            read.Int("presetStyle", style, 0, 5);
            action._presetStyle = static_cast<TextureMaskAction::CinePanelPresetStyle>(style);
            read.Int("duration", action._duration, 0);
            read.Bool("panModeLeft", action._panModeLeft);
            // A value given sets its key.
            MaskSetting& m = action._maskSetting;
            // Must be read before "borderSize", which can switch the same flag back on. With
            // "keyBorder" false and "borderSize" 4 the border ends up keyed; in the opposite order
            // the size would be read but its key turned off.
            read.Bool("keyBorder", m.KeyBorder);
            // Presence sets the flag, not the value, so "curtain" 0 still sets KeyCurtain. The
            // flag is never cleared here: an absent key leaves both the flag and the value at the
            // mask's defaults.
            const auto keyed = [&read, &fields](std::string_view key, bool& flag, float& value)
            {
                if (fields.is_object() && fields.contains(key))
                    flag = true;
                read.Float(key, value);
            };
            keyed("borderSize", m.KeyBorder, m.BorderSize);
            keyed("curtain", m.KeyCurtain, m.Curtain);
            keyed("startVerticalTop", m.KeyStartVerticalTop, m.StartVerticalTop);
            keyed("startVerticalBottom", m.KeyStartVerticalBottom, m.StartVerticalBottom);
            keyed("topAngle", m.KeyTopAngle, m.TopAngle);
            keyed("bottomAngle", m.KeyBottomAngle, m.BottomAngle);
            keyed("uvx", m.KeyUVX, m.UVX);
            keyed("uvy", m.KeyUVY, m.UVY);
            // Colour, bool and enum values repeat the presence test by hand because keyed takes a
            // float.
            if (fields.is_object() && fields.contains("borderColor"))
                m.KeyBorderColor = true;
            read.Color("borderColor", m.BorderColor);
            if (fields.is_object() && fields.contains("pixelSnap"))
                m.KeyPixelSnap = true;
            read.Bool("pixelSnap", m.PixelSnap);
            if (fields.is_object() && fields.contains("maskMode"))
                m.KeyMaskMode = true;
            // The key flag was set from presence above, so an omitted "maskMode" writes the
            // default mode back without marking it as keyed.
            int mode = static_cast<int>(m.MaskMode);
            read.Int("maskMode", mode, 0, 4);
            m.MaskMode = static_cast<RectangleShaderMaskMode>(mode);
            return read.Finish<AbstractAction>(action);
        });

    // Registration starts only after both lists are built, actors before actions. Stopping at a
    // refusal does not take back the kinds added before it, so if an action is refused the actors
    // stay registered.
    for (auto& [name, factory] : actors)
        if (auto added = kinds.AddActorKind(name, std::move(factory)); !added)
            return added;
    for (auto& [name, factory] : actions)
        if (auto added = kinds.AddActionKind(name, std::move(factory)); !added)
            return added;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::Cinematics::Actors
