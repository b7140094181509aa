/*
 * Shows a copy of a model chosen at play time as a cutscene actor. Factory turns a description's
 * role into an actor component, and DoInstantiate passes the owning cutscene's context to an
 * Instance. The Instance's constructor asks that context for the role's model, clones it and calls
 * Create; CreateMesh then places the clone under the root and hands over its animator. The context
 * is read just once, so it must be on the cutscene before the actor is instantiated.
 */
#include "map/screens/cutscenes/SwappableMapMeshActor.h"

#include "animation/api/CharacterTransformVisibility.h"
#include "animation/api/ICharacterTransformVisibilityFactory.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/api/RootMotionCancel.h"
#include "core/Format.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "map/cameras/MapCutsceneInstanceContext.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens::Cutscenes
{

namespace
{

using Engine::IncludeInactive;

// The animator the cutscene drives: the one on the model's root, else the first below it (an avatar model carries
// its animator on the rig under its root).
Engine::Animator* ModelAnimator(Engine::GameObject& model)
{
    // The root is asked first so that its own animator wins over one further down; the search
    // below it also finds animators on inactive objects.
    if (auto* own = model.GetComponent<Engine::Animator>())
        return own;
    return model.GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes);
}

// The names are matched exactly, case included: "avatar" is refused where "Avatar" is accepted. A
// new role needs an entry here before a description can name it.
constexpr std::array<std::pair<std::string_view, Cameras::ActorRole>, 3> kRoles{{
    {"NONE", Cameras::ActorRole::NONE},
    {"Avatar", Cameras::ActorRole::Avatar},
    {"ChosenCharacter", Cameras::ActorRole::ChosenCharacter},
}};

} // namespace

Cinematics::CutsceneKinds::ActorFactory SwappableMapMeshActor::Factory()
{
    return [](Engine::GameObject& object, const nlohmann::json& fields,
              const Cinematics::KindReadScope&) -> Core::Result<Cinematics::AbstractActor*>
    {
        Cinematics::KindFields read(fields, kKindName);
        std::string roleName = "NONE";
        read.String("role", roleName);
        // Fields are checked before the component is added, so a refused description leaves no
        // actor on the object.
        read.OnlyKnown({"role"});
        if (!read.Ok())
            return *read.FirstError();
        const auto* role = std::find_if(kRoles.begin(), kRoles.end(),
                                        [&roleName](const auto& entry) { return entry.first == roleName; });
        if (role == kRoles.end())
            return Core::Error{Core::ErrorCode::InvalidInput,
                               Core::Format("{0}: role '{1}' is not a map actor role", kKindName, roleName)};
        auto& actor = object.AddComponent<SwappableMapMeshActor>();
        actor._role = role->second;
        return static_cast<Cinematics::AbstractActor*>(&actor);
    };
}

std::unique_ptr<Cinematics::AbstractActorInstance>
SwappableMapMeshActor::DoInstantiate(Cinematics::IPlaybackContext& playback)
{
    // An actor outside a cutscene gets a null context and so no model. The raw pointer is used
    // only while the Instance is constructed and is not kept.
    const Cinematics::Cutscene* cutscene = OwningCutscene();
    return std::make_unique<Instance>(*this, playback, cutscene != nullptr ? cutscene->InstanceContext.get() : nullptr);
}

std::string SwappableMapMeshActor::GetActorName(bool ignoreCharInfo) const
{
    // Without an authored mesh the kind's name stands in for the mesh name. The character lookup
    // gets the full name; the prefix is stripped only when that lookup is skipped or finds
    // nothing.
    const Engine::GameObject* mesh = _mesh.Get();
    std::string meshName = mesh != nullptr ? mesh->Name() : std::string(kKindName);
    if (ignoreCharInfo)
        return StripMeshPrefix(meshName);
    const std::string characterName = GetActorNameFromCharacterInfo(meshName);
    return characterName.empty() ? StripMeshPrefix(meshName) : characterName;
}

SwappableMapMeshActor::Instance::Instance(const SwappableMapMeshActor& actor, Cinematics::IPlaybackContext& playback,
                                          Cinematics::CutsceneInstanceContext* context)
    : AnimatedActorInstance(actor, playback, true), m_actor(actor)
{
    // A simulation needs no model, so it leaves before the clone and before Create.
    if (playback.IsSimulation())
        return;
    // Another feature's context carries no models for the map's roles: the actor shows nothing.
    const auto* map = dynamic_cast<const Cameras::MapCutsceneInstanceContext*>(context);
    Engine::GameObject* model = map != nullptr ? map->GetRoleReplacement(actor._role) : nullptr;
    if (model != nullptr)
    {
        // The role's model belongs to the context and stays untouched: everything below changes
        // the clone only.
        Engine::GameObject& copy = Engine::ObjectCloner::Clone(model->GetRuntime(), *model, nullptr);
        _mesh = &copy;
        // The cutscene animates the copy: its own animation component must not play over the clips. The avatar's
        // sits on its rig, a hero's on its root.
        auto* own =
            actor._role == Cameras::ActorRole::Avatar
                ? copy.GetComponentInChildren<Animation::Playback::SimpleAnimationComponent>(IncludeInactive::Yes)
                : copy.GetComponent<Animation::Playback::SimpleAnimationComponent>();
        if (own != nullptr)
            own->SetEnabled(false);
        // The map pointer cannot be null here, since a model was found through it.
        Set(Cinematics::Attribute::Scale, map->MeshScale());
    }
    // Comes after the mesh is stored, because CreateMesh gives up on a null mesh. It also runs
    // without a model, so the actor is still created.
    Create();
}

SwappableMapMeshActor::Instance::~Instance()
{
    // Called from this destructor because a base destructor would no longer reach this class's
    // override.
    Dispose();
}

void SwappableMapMeshActor::Instance::CreateMesh(Engine::Transform& root)
{
    Engine::GameObject* mesh = _mesh.Get();
    if (mesh == nullptr || Disposed())
        return;
    auto& transform = mesh->GetTransform();
    // Position and rotation are reset so that the copy sits exactly on the root. Its local scale
    // is left alone, as the context's scale was given through the Scale attribute.
    transform.SetParent(&root);
    transform.LocalPosition = {};
    transform.LocalRotation = Engine::Quaternion::Identity();
    Core::MiscHelper::SetLayerRecursively(mesh, Cinematics::ActorLayers::CharacterLayerIndex(m_actor));
    if (auto* animator = ModelAnimator(*mesh))
    {
        UseAnimator(*animator);
        Core::MiscHelper::GetOrAddComponent<Cinematics::RootMotionCancel>(animator->Owner());
        // The dissolve the cutscene's visibility transitions run on; its texture loads now, and nothing waits for
        // it (a transition before it arrives dissolves with the materials' own texture).
        // Get: none in a boot without the effects library: the model then shows without dissolving.
        if (const auto* dissolves = Core::Singleton<Animation::ICharacterTransformVisibilityFactory>::Get())
            (void)dissolves->GetOrAdd(animator->Owner()).InitializeLoadingTasks();
    }
    // Inactive renderers are included, so a part of the model switched on later has the setting as
    // well.
    for (auto* skinned : mesh->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    UseObject(*mesh);
}

void SwappableMapMeshActor::Instance::Dispose()
{
    if (Disposed())
        return;
    // CreateMesh put the canceller on the animator's owner, which may be a child of the copy,
    // hence the search through children, inactive ones included.
    if (Engine::GameObject* mesh = _mesh.Get())
    {
        if (Context().IsSimulation())
            mesh->GetRuntime().Destroy(*mesh);
        else if (auto* cancel = mesh->GetComponentInChildren<Cinematics::RootMotionCancel>(IncludeInactive::Yes))
            mesh->GetRuntime().Destroy(*cancel);
    }
    AnimatedActorInstance::Dispose();
}

} // namespace Ruvadi::Map::Screens::Cutscenes
