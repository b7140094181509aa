/*
 * Registers the scene's actor and action kinds by name, each with a factory that makes the
 * component from JSON fields. A factory written here adds its component to the object, reads the
 * fields into it, finds named content through the lookups and answers the component or the first
 * error. Registration runs through the actors, then the actions, then the motion and camera kinds,
 * and ends at the first refusal. The lookups sit in one const object that the factories using them
 * co-own, so they outlive the registering call.
 */
#include "cinematics/actors/SceneActorKinds.h"

#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/MotionActionKinds.h"
#include "cinematics/PlayAnimationAction.h"
#include "cinematics/PlaybackSpeedAction.h"
#include "cinematics/actors/CameraKinds.h"
#include "cinematics/actors/CardActor.h"
#include "cinematics/actors/DialogCanvasActor.h"
#include "cinematics/actors/LightActor.h"
#include "cinematics/actors/MeshActor.h"
#include "cinematics/actors/ParticleActor.h"
#include "cinematics/actors/VirtualActor.h"
#include "core/Format.h"
#include "engine/ObjectTemplate.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

using nlohmann::json;

// Reads a content name and finds it; an absent field leaves out as it is.
template <typename T, typename Find>
Core::Result<void> FindNamed(KindFields& read, std::string_view key, const Find& find, std::string_view what, T& out)
{
    std::string name;
    read.String(key, name);
    // An earlier read error skips the lookup; Finish reports that error from the reader itself. An
    // empty name counts as an absent field, not as an unknown name.
    if (!read.Ok() || name.empty())
        return Core::Result<void>::Ok();
    // Calling an unset std::function would throw, so it is treated as a lookup that found nothing.
    T found = find ? find(name) : nullptr;
    if (found == nullptr)
        return Core::Result<void>::Fail(Core::ErrorCode::NotFound,
                                        Core::Format("field '{0}' names no {1} '{2}'", key, what, name));
    // Written only after a successful find, so on failure the caller's value, often a component's
    // default, is untouched.
    out = std::move(found);
    return Core::Result<void>::Ok();
}

// The field reader's first error, else the lookup's, else the component.
template <class Base, class Kind>
Core::Result<Base*> Finish(const KindFields& read, const Core::Result<void>& found, std::string_view kind, Kind& made)
{
    if (!read.Ok())
        return *read.FirstError();
    // FindNamed does not know which kind it works for, so the kind is put in front here, as in
    // "CardActor: field 'sprite' names no sprite 'Ace'".
    if (!found)
        return Core::Error{found.Error().Code, Core::Format("{0}: {1}", kind, found.Error().Message)};
    return static_cast<Base*>(&made);
}

// Closes the gaps that a plain range check leaves: 3, 5, 6 and 7 lie between 0 and 8 but are no
// wrap mode.
bool IsWrapMode(int value)
{
    return value == 0 || value == 1 || value == 2 || value == 4 || value == 8;
}

} // namespace

// Kinds added before a refusal stay registered, as nothing here takes them back. A factory that
// answers an error likewise leaves the component it added on the object.
Core::Result<void> AddSceneActorKinds(ICutsceneKinds& kinds, SceneKindAssets assets)
{
    // As the registry's kinds do: the component first, then its fields read into it; a bad field is the answer.
    auto shared = std::make_shared<const SceneKindAssets>(std::move(assets));
    std::vector<std::pair<const char*, CutsceneKinds::ActorFactory>> actors;
    actors.emplace_back(
        MeshActor::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            auto& actor = object.AddComponent<MeshActor>();
            KindFields read(fields, MeshActor::kKindName);
            // A field read further down has to be listed here too; the same holds for the other
            // readers.
            read.OnlyKnown({"model"});
            std::shared_ptr<const Engine::ObjectTemplate> model;
            // Found into a local because the actor takes an assembler, not a template. It stays
            // null when the field is absent or the name is unknown, and then no assembler is
            // added.
            const auto found = FindNamed(read, "model", shared->Template, "template", model);
            if (model != nullptr)
            {
                // The model is copied by a factory beside the actor.
                auto& assembler = object.AddComponent<Avatar::Mesh::SimpleMeshAssembler>();
                assembler.Mesh = model;
                // AddComponent gives a plain reference, while the actor shares ownership of its
                // assembler, so the component is fetched again as a shared pointer.
                actor._mesh = object.GetComponentShared<Avatar::Mesh::SimpleMeshAssembler>();
                // Takes the template's own name, which may differ from the name the description
                // used to find it.
                actor.m_meshName = model->Name();
            }
            return Finish<AbstractActor>(read, found, MeshActor::kKindName, actor);
        });
    actors.emplace_back(
        CardActor::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            auto& actor = object.AddComponent<CardActor>();
            KindFields read(fields, CardActor::kKindName);
            read.OnlyKnown({"sprite"});
            const auto found = FindNamed(read, "sprite", shared->Sprite, "sprite", actor._sprite);
            return Finish<AbstractActor>(read, found, CardActor::kKindName, actor);
        });
    actors.emplace_back(
        LightActor::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            auto& actor = object.AddComponent<LightActor>();
            KindFields read(fields, LightActor::kKindName);
            read.OnlyKnown({"includeDefaultLayers", "includeUserLayers"});
            read.Bool("includeDefaultLayers", actor._includeDefaultLayers);
            read.Bool("includeUserLayers", actor._includeUserLayers);
            // No content name is looked up for this kind, so the reader's own Finish is enough.
            return read.Finish<AbstractActor>(actor);
        });
    actors.emplace_back(
        ParticleActor::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            auto& actor = object.AddComponent<ParticleActor>();
            KindFields read(fields, ParticleActor::kKindName);
            read.OnlyKnown({"vfx", "enableAtStart", "setLayerToTransparentFX"});
            read.Bool("enableAtStart", actor._enableAtStart);
            read.Bool("setLayerToTransparentFX", actor._setLayerToTransparentFX);
            // Looked up after the flags are read: a bad flag then skips the search, and its error
            // is the one answered.
            const auto found = FindNamed(read, "vfx", shared->Template, "template", actor._vfxTemplate);
            return Finish<AbstractActor>(read, found, ParticleActor::kKindName, actor);
        });
    actors.emplace_back(
        DialogCanvasActor::kKindName,
        [shared](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractActor*>
        {
            auto& actor = object.AddComponent<DialogCanvasActor>();
            KindFields read(fields, DialogCanvasActor::kKindName);
            read.OnlyKnown({"canvas", "verticalAlignment", "overlay"});
            // The reader works on an int, so the enum passes through a local that starts at the
            // component's default. With the field absent, the cast below restores the same
            // alignment.
            int alignment = static_cast<int>(actor._verticalAlignment);
            read.Int("verticalAlignment", alignment, 0, 2);
            actor._verticalAlignment = static_cast<UI::DialogVerticalAlignment>(alignment);
            read.Bool("overlay", actor.UseOverlayCanvas);
            const auto found = FindNamed(read, "canvas", shared->Template, "template", actor._canvasTemplate);
            return Finish<AbstractActor>(read, found, DialogCanvasActor::kKindName, actor);
        });
    // This kind has no fields of its own, so the ready-made plain factory serves.
    actors.emplace_back(VirtualActor::kKindName, CutsceneKinds::PlainActor<VirtualActor>(VirtualActor::kKindName));

    std::vector<std::pair<const char*, CutsceneKinds::ActionFactory>> actions;
    actions.emplace_back(
        PlayAnimationAction::kKindName,
        [shared](Engine::GameObject& object, const json& fields,
                 const KindReadScope& scope) -> Core::Result<AbstractAction*>
        {
            constexpr const char* kind = PlayAnimationAction::kKindName;
            auto& action = object.AddComponent<PlayAnimationAction>();
            KindFields read(fields, kind);
            read.OnlyKnown({"clip", "rigType", "useRigType", "wrapMode", "fadeInFrames", "fadeOutFrames", "duration",
                            "frameOffset", "applyRootMotion", "setTransform", "startPosition", "startRotation",
                            "useTargetActionDuration", "targetAction"});
            // Both enums go through ints that start at the component's defaults, so absent fields
            // keep them.
            int rig = static_cast<int>(action._rigType);
            int wrap = static_cast<int>(action._wrapMode);
            // The upper bound follows the enumerator Tiny; a rig type added after it would be
            // refused until this bound is moved.
            read.Int("rigType", rig, 0, static_cast<int>(Animation::AnimationRigType::Tiny));
            read.Int("wrapMode", wrap, 0, 8);
            read.Bool("useRigType", action._useRigType);
            read.Int("fadeInFrames", action._fadeInFrames, 0);
            read.Int("fadeOutFrames", action._fadeOutFrames, 0);
            // Given no lower bound here, unlike the fades and the frame offset, which must be 0 or
            // more.
            read.Int("duration", action._duration);
            read.Int("frameOffset", action._frameOffset, 0);
            read.Bool("applyRootMotion", action._applyRootMotion);
            read.Bool("setTransform", action._setTranform);
            read.Vector3("startPosition", action._startPosition);
            read.Quaternion("startRotation", action._startRotation);
            read.Bool("useTargetActionDuration", action._useTargetActionDuration);
            // The field refers to another action, which is why this factory uses the read scope
            // while the others written here ignore it.
            read.Action("targetAction", action, scope, action._target);
            // Tested only if all reads succeeded, so it cannot hide an earlier field's error. A
            // value of 5 passes the range 0 to 8 and is refused here; 9 already fails in the read,
            // and its error comes from Finish.
            if (read.Ok() && !IsWrapMode(wrap))
                return Core::Result<AbstractAction*>::Fail(
                    Core::ErrorCode::InvalidInput, Core::Format("{0}: field 'wrapMode' is not 0, 1, 2, 4 or 8", kind));
            action._rigType = static_cast<Animation::AnimationRigType>(rig);
            action._wrapMode = static_cast<AnimationWrapMode>(wrap);
            const auto found = FindNamed(read, "clip", shared->Clip, "clip", action._clip);
            return Finish<AbstractAction>(read, found, kind, action);
        });
    actions.emplace_back(
        PlaybackSpeedAction::kKindName,
        [](Engine::GameObject& object, const json& fields, const KindReadScope&) -> Core::Result<AbstractAction*>
        {
            auto& action = object.AddComponent<PlaybackSpeedAction>();
            KindFields read(fields, PlaybackSpeedAction::kKindName);
            read.OnlyKnown({"playbackSpeed", "duration"});
            read.Float("playbackSpeed", action._playbackSpeed);
            read.Int("duration", action._duration);
            return read.Finish<AbstractAction>(action);
        });

    // The binding is a non-const reference so that each factory can be moved out; the table holds
    // only spent factories after its loop.
    for (auto& [name, factory] : actors)
        if (auto added = kinds.AddActorKind(name, std::move(factory)); !added)
            return added;
    for (auto& [name, factory] : actions)
        if (auto added = kinds.AddActionKind(name, std::move(factory)); !added)
            return added;
    if (auto added = AddMotionActionKinds(kinds); !added)
        return added;
    // Takes the template lookup from shared, because assets was moved from at the start of the
    // function.
    return AddCameraKinds(kinds, shared->Template);
}

} // namespace Ruvadi::Cinematics::Actors
