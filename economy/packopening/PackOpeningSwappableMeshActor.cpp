#include "economy/packopening/PackOpeningSwappableMeshActor.h"

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/api/RootMotionCancel.h"
#include "core/Format.h"
#include "core/MiscHelper.h"
#include "economy/packopening/PackOpeningCutsceneInstanceContext.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Economy::PackOpening
{

using Engine::IncludeInactive;

std::unique_ptr<Cinematics::AbstractActorInstance>
PackOpeningSwappableMeshActor::DoInstantiate(Cinematics::IPlaybackContext& ctx)
{
    return std::make_unique<Instance>(*this, ctx);
}

std::string PackOpeningSwappableMeshActor::GetActorName(bool ignoreCharInfo) const
{
    return Cinematics::AnimatedActorInstance::ContentActorName(_mesh != nullptr ? m_meshName : std::string(kKindName),
                                                               ignoreCharInfo);
}

Cinematics::CutsceneKinds::ActorFactory PackOpeningSwappableMeshActor::Factory()
{
    return [](Engine::GameObject& object, const nlohmann::json& fields,
              const Cinematics::KindReadScope&) -> Core::Result<Cinematics::AbstractActor*>
    {
        Cinematics::KindFields read(fields, kKindName);
        int role = 0;
        read.Int("role", role, static_cast<int>(ActorRole::NONE), static_cast<int>(ActorRole::Stage));
        read.OnlyKnown({"role"});
        if (!read.Ok())
            return *read.FirstError();
        auto& actor = object.AddComponent<PackOpeningSwappableMeshActor>();
        actor._role = static_cast<ActorRole>(role);
        return static_cast<Cinematics::AbstractActor*>(&actor);
    };
}

PackOpeningSwappableMeshActor::Instance::Instance(const PackOpeningSwappableMeshActor& actor,
                                                  Cinematics::IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), m_actor(actor), m_live(!ctx.IsSimulation())
{
    if (m_live)
        if (const Cinematics::Cutscene* cutscene = actor.OwningCutscene())
            if (const auto* context =
                    dynamic_cast<const PackOpeningCutsceneInstanceContext*>(cutscene->InstanceContext.get()))
                _mesh = context->GetRoleReplacement(actor._role);
    Create();
}

PackOpeningSwappableMeshActor::Instance::~Instance()
{
    Dispose();
}

void PackOpeningSwappableMeshActor::Instance::MakeObject(Engine::Transform& root)
{
    if (Disposed())
        return;
    if (!m_live && _mesh == nullptr)
    {
        if (m_actor._mesh != nullptr)
            _mesh = m_actor._mesh->CreateInstance(
                Avatar::Mesh::AbstractMeshData(Engine::Vector3(), Engine::Quaternion::Identity(), &root), std::nullopt);
        if (_mesh == nullptr || _mesh->Mesh() == nullptr)
        {
            Engine::GameObject& missing =
                root.Owner().GetRuntime().CreateObject(Core::Format("[missing:{0}]", m_actor.Owner().Name()));
            missing.GetTransform().SetParent(&root);
            missing.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
            _mesh = missing.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
        }
    }
    Engine::GameObject* model = _mesh != nullptr ? _mesh->Mesh() : nullptr;
    if (model == nullptr) // live, and the reveal registered no model for this role: the actor shows nothing
        return;
    model->GetTransform().SetParent(&root);
    model->GetTransform().LocalPosition = Engine::Vector3();
    model->GetTransform().LocalRotation = Engine::Quaternion::Identity();
    Core::MiscHelper::SetLayerRecursively(model, Cinematics::ActorLayers::CharacterLayerIndex(m_actor));
    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes))
    {
        UseAnimator(*animator);
        Core::MiscHelper::GetOrAddComponent<Cinematics::RootMotionCancel>(animator->Owner());
    }
    for (auto* skinned : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    // Places it and shows it exactly when the visibility is above 0.5: this shows the reveal's hidden hero.
    UseObject(*model);
}

void PackOpeningSwappableMeshActor::Instance::Dispose()
{
    if (Disposed())
        return;
    DisposeHelper();
    if (_mesh != nullptr)
    {
        if (!m_live)
        {
            if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(_mesh.get()))
                disposable->Dispose();
            else if (Engine::GameObject* model = _mesh->Mesh())
                model->GetRuntime().Destroy(*model);
        }
        else if (Engine::GameObject* model = _mesh->Mesh())
        {
            if (auto* animator = model->GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes))
                if (auto* cancel = animator->Owner().GetComponent<Cinematics::RootMotionCancel>())
                    model->GetRuntime().Destroy(*cancel);
        }
        _mesh.reset();
    }
    AnimatedActorInstance::Dispose();
}

} // namespace Ruvadi::Economy::PackOpening
