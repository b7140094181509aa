/*
 * Turns a scene description into an actor component and, per playback, puts a model under the
 * playback's root. The factory checks the fields and resolves the default model before it adds the
 * component. The instance picks its assembler in the constructor and then lets the base class
 * drive creation, which comes back through MakeObject. Dispose undoes this in reverse: first the
 * animation helper, then the model, then the base.
 */
#include "activities/incident/cutscene/SwappableMeshActor.h"

#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/MeshActorUtil.h"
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

#include <utility>

namespace Ruvadi::Activities::Incident
{

std::unique_ptr<Cinematics::AbstractActorInstance> SwappableMeshActor::DoInstantiate(Cinematics::IPlaybackContext& ctx)
{
    return std::make_unique<Instance>(*this, ctx);
}

// The name follows the default model even when playback shows a replacement. An m_meshName without
// a _mesh is ignored and gives kKindName.
std::string SwappableMeshActor::GetActorName(bool ignoreCharInfo) const
{
    return Cinematics::AnimatedActorInstance::ContentActorName(_mesh != nullptr ? m_meshName : std::string(kKindName),
                                                               ignoreCharInfo);
}

Cinematics::CutsceneKinds::ActorFactory SwappableMeshActor::Factory(AssemblerLookup assemblers)
{
    return [assemblers =
                std::move(assemblers)](Engine::GameObject& object, const nlohmann::json& fields,
                                       const Cinematics::KindReadScope&) -> Core::Result<Cinematics::AbstractActor*>
    {
        // The reads gather their errors in the reader, so one check after OnlyKnown covers wrong
        // fields as well as unknown ones.
        Cinematics::KindFields read(fields, kKindName);
        std::string roleName = "NONE";
        std::string mesh;
        read.String("role", roleName);
        read.String("mesh", mesh);
        read.OnlyKnown({"role", "mesh"});
        if (!read.Ok())
            return *read.FirstError();
        const auto role = ActorRoleFromName(roleName);
        if (!role)
            return Core::Error{Core::ErrorCode::InvalidInput,
                               Core::Format("{0}: role '{1}' is not an actor role", kKindName, roleName)};
        std::shared_ptr<Avatar::Mesh::IMeshAssembler> assembler;
        if (!mesh.empty())
        {
            // An empty lookup counts as one that knows no address, so a description with a mesh
            // gets NotFound instead of a call on an empty std::function.
            assembler = assemblers != nullptr ? assemblers(mesh) : nullptr;
            if (assembler == nullptr)
                return Core::Error{Core::ErrorCode::NotFound, Core::Format("{0}: no model at '{1}'", kKindName, mesh)};
        }
        // Added after the last check, so a refused description leaves the object without a
        // half-filled actor.
        auto& actor = object.AddComponent<SwappableMeshActor>();
        actor._role = *role;
        actor._mesh = std::move(assembler);
        actor.m_meshName = mesh;
        return static_cast<Cinematics::AbstractActor*>(&actor);
    };
}

SwappableMeshActor::Instance::Instance(const SwappableMeshActor& actor, Cinematics::IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), m_actor(actor)
{
    // Without an owning cutscene, or with a context of another type, the selection stays null and
    // MakeObject falls back to the actor's own assembler.
    if (!ctx.IsSimulation())
        if (const Cinematics::Cutscene* cutscene = actor.OwningCutscene())
            if (const auto* incident =
                    dynamic_cast<const IncidentCutsceneInstanceContext*>(cutscene->InstanceContext.get()))
                _meshAssemblerSelected = incident->GetRoleReplacement(actor._role);
    // Must come last: MakeObject reads the selection made above, and a virtual call reaches this
    // class's override from here but not from the base constructor.
    Create();
}

SwappableMeshActor::Instance::~Instance()
{
    // Called here because in the base destructor a virtual Dispose would no longer reach this
    // class, and the model would be left behind.
    Dispose();
}

void SwappableMeshActor::Instance::MakeObject(Engine::Transform& root)
{
    if (Disposed() || _mesh != nullptr)
        return;
    const std::shared_ptr<Avatar::Mesh::IMeshAssembler>& assembler =
        _meshAssemblerSelected != nullptr ? _meshAssemblerSelected : m_actor._mesh;
    if (assembler != nullptr)
        _mesh = assembler->CreateInstance(
            Avatar::Mesh::AbstractMeshData(Engine::Vector3(), Engine::Quaternion::Identity(), &root), std::nullopt);
    // Catches three cases at once: no assembler, an assembler that returned nothing, and an
    // instance without an object.
    if (_mesh == nullptr || _mesh->Mesh() == nullptr)
    {
        Engine::GameObject& missing =
            root.Owner().GetRuntime().CreateObject(Core::Format("[missing:{0}]", m_actor.Owner().Name()));
        missing.GetTransform().SetParent(&root);
        missing.GetTransform().LocalPosition = m_actor.Owner().GetTransform().LocalPosition;
        missing.GetTransform().LocalRotation = m_actor.Owner().GetTransform().LocalRotation;
        // Makes the placeholder a mesh instance too, so the steps below and Dispose treat it like
        // a real model.
        missing.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        _mesh = missing.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
    }
    Engine::GameObject& model = *_mesh->Mesh();
    model.GetTransform().SetParent(&root);
    Core::MiscHelper::SetLayerRecursively(&model, Cinematics::ActorLayers::CharacterLayerIndex(m_actor));
    // Only the model's own root is asked: a rig's animator sits on the object the assembler made.
    if (auto* animator = model.GetComponent<Engine::Animator>())
    {
        UseAnimator(*animator);
        Core::MiscHelper::GetOrAddComponent<Cinematics::RootMotionCancel>(model);
    }
    // Inactive children are included, so a part that is switched on later has the setting already.
    for (auto* skinned : model.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    UseObject(model);
    Cinematics::MeshActorUtil::SetAnimationJobFns(_mesh.get(), Helper());
}

void SwappableMeshActor::Instance::Dispose()
{
    if (Disposed())
        return;
    // The helper goes first, since MakeObject tied it to the mesh that is released next.
    DisposeHelper();
    if (_mesh != nullptr)
    {
        // A mesh that can dispose of itself cleans up its own way; for another one its object is
        // destroyed directly.
        if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(_mesh.get()))
            disposable->Dispose();
        else if (Engine::GameObject* model = _mesh->Mesh())
            model->GetRuntime().Destroy(*model);
        _mesh.reset();
    }
    AnimatedActorInstance::Dispose();
}

} // namespace Ruvadi::Activities::Incident
