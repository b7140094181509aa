#pragma once
// The cutscene actor of an incident role: its model is chosen at playback, the one the incident context holds for
// its role (IncidentCutsceneInstanceContext::GetRoleReplacement) or, when the incident gives none, its own
// assembler (_mesh); without either it shows an empty "[missing:NAME]" object, so the cutscene plays on. The model
// is made under the playback's root on the actor's character layer, its root animator (children are not searched)
// animates always and carries a root-motion canceller, its skinned meshes update off screen, and its rig's
// animation jobs are connected to the actor's animation helper. It takes the placement, visibility and animation
// attributes; values written before the model exists are applied when it is made. In a simulation no replacement
// is looked up and no model is made until root motion is switched on. Its description kind is
// "SwappableMeshActor" with the fields "role" (a role name) and "mesh" (a model's content address). Main thread
// only.
//
//     auto& hero = actorObject.AddComponent<SwappableMeshActor>();
//     hero._role = ActorRole::FeaturedCharacter;
//     hero._mesh = defaultAssembler;

#include "activities/incident/cutscene/ActorRole.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AnimatedActorInstance.h"
#include "cinematics/CutsceneKinds.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Activities::Incident
{

class SwappableMeshActor final : public Cinematics::AbstractActor
{
public:
    static constexpr const char* kKindName = "SwappableMeshActor";
    // A model's assembler by content address; null for an unknown one.
    using AssemblerLookup = std::function<std::shared_ptr<Avatar::Mesh::IMeshAssembler>(std::string_view address)>;

    ActorRole _role = ActorRole::NONE;
    // The default model, and its object name (the name the actor goes by).
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _mesh;
    std::string m_meshName;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActorInstance>
    DoInstantiate(Cinematics::IPlaybackContext& ctx) override;
    // The default model's name (else the class name): the hero name it maps to unless ignoreCharInfo or there is
    // none, else the name without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    // The description kind's factory; "mesh" is resolved through the lookup (an unknown address is an error).
    [[nodiscard]] static Cinematics::CutsceneKinds::ActorFactory Factory(AssemblerLookup assemblers);

    class Instance;
};

class SwappableMeshActor::Instance final : public Cinematics::AnimatedActorInstance
{
public:
    Instance(const SwappableMeshActor& actor, Cinematics::IPlaybackContext& ctx);
    ~Instance() override;
    // Disposes the helper and the model, then the actor's actions.
    void Dispose() override;

    // The role's replacement from the incident context; null outside an incident or in a simulation.
    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshAssembler>& SelectedAssembler() const
    {
        return _meshAssemblerSelected;
    }
    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& Mesh() const { return _mesh; }

protected:
    void MakeObject(Engine::Transform& root) override;

private:
    const SwappableMeshActor& m_actor;
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _meshAssemblerSelected;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> _mesh;
};

} // namespace Ruvadi::Activities::Incident
