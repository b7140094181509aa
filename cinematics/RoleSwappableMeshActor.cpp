/*
 * Sets up and takes down the model of an actor that is lent one in a live playback and makes its
 * own in a simulation. The constructor fetches the lent model, MakeObject hangs the model under
 * the root and connects its animator, and Dispose undoes this. m_live is fixed at construction and
 * decides both where the model comes from and how it is let go: a made model is disposed or
 * destroyed, a lent one is only released.
 */
#include "cinematics/RoleSwappableMeshActor.h"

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
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Cinematics
{

using Engine::IncludeInactive;

std::unique_ptr<AbstractActorInstance> RoleSwappableMeshActor::DoInstantiate(IPlaybackContext& ctx)
{
    return std::make_unique<Instance>(*this, ctx);
}

std::string RoleSwappableMeshActor::GetActorName(bool ignoreCharInfo) const
{
    // m_meshName counts only while an assembler is set; without one the kind's name is used even
    // if m_meshName is filled.
    return AnimatedActorInstance::ContentActorName(_mesh != nullptr ? m_meshName : KindName(), ignoreCharInfo);
}

RoleSwappableMeshActor::Instance::Instance(const RoleSwappableMeshActor& actor, IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), m_actor(actor), m_live(!ctx.IsSimulation())
{
    // Comes before Create so that MakeObject finds the lent model in _mesh. In a preview _mesh
    // stays null here, which tells MakeObject to build one.
    if (m_live)
        if (const Cutscene* cutscene = actor.OwningCutscene())
            _mesh = actor.Replacement(cutscene->InstanceContext.get());
    Create();
}

RoleSwappableMeshActor::Instance::~Instance()
{
    // Has to happen in this destructor: m_live and _mesh are already gone when the base's
    // destructor runs.
    Dispose();
}

void RoleSwappableMeshActor::Instance::MakeObject(Engine::Transform& root)
{
    if (Disposed())
        return;
    if (!m_live && _mesh == nullptr)
    {
        if (m_actor._mesh != nullptr)
            _mesh = m_actor._mesh->CreateInstance(
                Avatar::Mesh::AbstractMeshData(Engine::Vector3(), Engine::Quaternion::Identity(), &root), std::nullopt);
        // No assembler, no instance and an instance without an object all end in the same
        // placeholder; for an owner named Hero it is called "[missing:Hero]".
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
    if (model == nullptr) // live, and the context lends no model for this role: the actor shows nothing
        return;
    // The local pose is reset after parenting, so a lent model sits on the root whatever pose it
    // came with.
    model->GetTransform().SetParent(&root);
    model->GetTransform().LocalPosition = Engine::Vector3();
    model->GetTransform().LocalRotation = Engine::Quaternion::Identity();
    Core::MiscHelper::SetLayerRecursively(model, ActorLayers::CharacterLayerIndex(m_actor));
    // Inactive objects are searched as well, because a lent model may still be hidden at this
    // point.
    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes))
    {
        UseAnimator(*animator);
        Core::MiscHelper::GetOrAddComponent<RootMotionCancel>(animator->Owner());
    }
    for (auto* skinned : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    // Places it and shows it exactly when the visibility is above 0.5: this shows a model its maker kept hidden.
    UseObject(*model);
}

void RoleSwappableMeshActor::Instance::Dispose()
{
    if (Disposed())
        return;
    DisposeHelper();
    if (_mesh != nullptr)
    {
        if (!m_live)
        {
            // Destroying the object is the fallback for an instance that has no Dispose of its
            // own.
            if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(_mesh.get()))
                disposable->Dispose();
            else if (Engine::GameObject* model = _mesh->Mesh())
                model->GetRuntime().Destroy(*model);
        }
        else if (Engine::GameObject* model = _mesh->Mesh())
        {
            // The lent model outlives this instance, so the canceller beside its animator is
            // removed while the model's object is kept.
            if (auto* animator = model->GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes))
                if (auto* cancel = animator->Owner().GetComponent<RootMotionCancel>())
                    model->GetRuntime().Destroy(*cancel);
        }
        // Gives up this instance's share only; a lent model lives on while others hold it.
        _mesh.reset();
    }
    AnimatedActorInstance::Dispose();
}

} // namespace Ruvadi::Cinematics
