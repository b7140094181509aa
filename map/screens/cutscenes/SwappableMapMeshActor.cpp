#include "map/screens/cutscenes/SwappableMapMeshActor.h"

#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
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

void SetLayerBelow(Engine::GameObject& object, int layer)
{
    std::vector<Engine::GameObject*> open{&object};
    while (!open.empty())
    {
        Engine::GameObject* next = open.back();
        open.pop_back();
        next->SetLayer(layer);
        for (auto* child : next->GetTransform().Children())
            open.push_back(&child->Owner());
    }
}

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
    const Cinematics::Cutscene* cutscene = OwningCutscene();
    return std::make_unique<Instance>(*this, playback, cutscene != nullptr ? cutscene->InstanceContext.get() : nullptr);
}

std::string SwappableMapMeshActor::GetActorName(bool ignoreCharInfo) const
{
    const Engine::GameObject* mesh = _mesh.Get();
    std::string meshName = mesh != nullptr ? mesh->Name() : std::string(kKindName);
    if (ignoreCharInfo)
        return StripMeshPrefix(meshName);
    const std::string characterName = GetActorNameFromCharacterInfo(meshName);
    return characterName.empty() ? StripMeshPrefix(meshName) : characterName;
}

SwappableMapMeshActor::Instance::Instance(const SwappableMapMeshActor& actor,
                                          const Cinematics::IPlaybackContext& playback,
                                          Cinematics::CutsceneInstanceContext* context)
    : AbstractActorInstance(actor), _ctx(playback)
{
    const auto& pose = actor.Owner().GetTransform();
    _pos = pose.LocalPosition;
    _rot = pose.LocalRotation;
    _scale = pose.LocalScale.x;
    if (_ctx.IsSimulation())
        return;
    // Another feature's context carries no models for the map's roles: the actor shows nothing.
    if (const auto* map = dynamic_cast<const Cameras::MapCutsceneInstanceContext*>(context))
    {
        if (Engine::GameObject* model = map->GetRoleReplacement(actor._role))
        {
            _mesh = &Engine::ObjectCloner::Clone(model->GetRuntime(), *model, nullptr);
            _scale = map->MeshScale();
        }
    }
    const Cinematics::Cutscene* cutscene = actor.OwningCutscene();
    CreateMesh(_ctx.Root(), cutscene != nullptr ? cutscene->CharacterLayerMaskToLayerIndex(actor.LayerMask())
                                                : Cinematics::Cutscene::CHARACTER_LAYER);
}

void SwappableMapMeshActor::Instance::CreateMesh(Engine::Transform* root, int layer)
{
    Engine::GameObject* mesh = _mesh.Get();
    if (mesh == nullptr)
        return;
    mesh->GetTransform().SetParent(root);
    mesh->GetTransform().LocalPosition = {};
    mesh->GetTransform().LocalRotation = {};
    SetLayerBelow(*mesh, layer);
    ApplyPose();
    mesh->SetActive(_visibility > 0.5f);
}

void SwappableMapMeshActor::Instance::ApplyPose()
{
    Engine::GameObject* mesh = _mesh.Get();
    if (mesh == nullptr)
        return;
    auto& transform = mesh->GetTransform();
    transform.LocalPosition = _pos;
    transform.LocalRotation = _rot;
    transform.LocalScale = {_scale, _scale, _scale};
}

void SwappableMapMeshActor::Instance::Set(Cinematics::Attribute attribute, float value)
{
    using Cinematics::Attribute;
    switch (attribute)
    {
    case Attribute::Scale:
        _scale = value;
        ApplyPose();
        break;
    case Attribute::Visibility:
        _visibility = value;
        if (Engine::GameObject* mesh = _mesh.Get())
            mesh->SetActive(value > 0.5f);
        break;
    case Attribute::AnimationTime:
        _time = value;
        break;
    case Attribute::PreviousAnimationTime:
        m_previousTime = value;
        break;
    case Attribute::AnimationWeight:
        _weight = value;
        break;
    case Attribute::RootMotion:
        m_rootMotion = value > 0.5f;
        break;
    default:
        break;
    }
}

void SwappableMapMeshActor::Instance::Set(Cinematics::Attribute attribute, Engine::Vector3 value)
{
    if (attribute != Cinematics::Attribute::Position)
        return;
    _pos = value;
    ApplyPose();
}

void SwappableMapMeshActor::Instance::Set(Cinematics::Attribute /*attribute*/, Engine::Vector4 /*value*/) {}

void SwappableMapMeshActor::Instance::Set(Cinematics::Attribute attribute, Engine::Quaternion value)
{
    if (attribute != Cinematics::Attribute::Rotation)
        return;
    _rot = value;
    ApplyPose();
}

void SwappableMapMeshActor::Instance::Set(Cinematics::Attribute attribute, const std::any& value)
{
    if (attribute == Cinematics::Attribute::Animation)
        _clip = value;
    else if (attribute == Cinematics::Attribute::PreviousAnimation)
        m_previousClip = value;
}

float SwappableMapMeshActor::Instance::GetFloat(Cinematics::Attribute attribute) const
{
    using Cinematics::Attribute;
    switch (attribute)
    {
    case Attribute::Scale:
        return _scale;
    case Attribute::Visibility:
        return _visibility;
    case Attribute::AnimationTime:
        return _time;
    case Attribute::PreviousAnimationTime:
        return m_previousTime;
    case Attribute::AnimationWeight:
        return _weight;
    case Attribute::RootMotion:
        return m_rootMotion ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

Engine::Vector3 SwappableMapMeshActor::Instance::GetVector3(Cinematics::Attribute attribute) const
{
    return attribute == Cinematics::Attribute::Position ? _pos : Engine::Vector3{};
}

Engine::Quaternion SwappableMapMeshActor::Instance::GetQuaternion(Cinematics::Attribute attribute) const
{
    return attribute == Cinematics::Attribute::Rotation ? _rot : Engine::Quaternion{};
}

std::any SwappableMapMeshActor::Instance::GetObject(Cinematics::Attribute attribute) const
{
    if (attribute == Cinematics::Attribute::Animation)
        return _clip;
    if (attribute == Cinematics::Attribute::PreviousAnimation)
        return m_previousClip;
    return {};
}

void SwappableMapMeshActor::Instance::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // A simulation's copy is its own; a real playback leaves the copy under its root, which the playback clears.
    if (_ctx.IsSimulation())
        if (Engine::GameObject* mesh = _mesh.Get())
            mesh->GetRuntime().Destroy(*mesh);
    AbstractActorInstance::Dispose();
}

} // namespace Ruvadi::Map::Screens::Cutscenes
