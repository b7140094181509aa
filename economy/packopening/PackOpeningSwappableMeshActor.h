#pragma once
// The cutscene actor of a pack-opening reveal that shows the model registered for its role (the hero won, the AR
// stage) in the cutscene's PackOpeningCutsceneInstanceContext, and plays the cutscene's placement, visibility and
// animation tracks on it. In a live playback without a model for its role it shows nothing and only keeps the
// values written to it; the model belongs to the reveal, which disposes it after the playback, so the instance
// only places it and takes its root-motion canceller off again. In an authoring preview it shows the authoring
// model (_mesh), or an empty "[missing:NAME]" object. Its description kind is "PackOpeningSwappableMeshActor" with
// the one field "role" (0 to 2). Main thread only.
//
//     auto& hero = cutsceneObject.AddComponent<PackOpeningSwappableMeshActor>();
//     hero._role = ActorRole::HeroActor;

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimatedActorInstance.h"
#include "cinematics/CutsceneKinds.h"
#include "economy/packopening/ActorRole.h"

#include <memory>
#include <string>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningSwappableMeshActor final : public Cinematics::AbstractActor
{
public:
    static constexpr const char* kKindName = "PackOpeningSwappableMeshActor";

    ActorRole _role = ActorRole::NONE;
    // The model shown in an authoring preview, and the name the actor goes by.
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _mesh;
    std::string m_meshName;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActorInstance>
    DoInstantiate(Cinematics::IPlaybackContext& ctx) override;
    // The authoring model's name (else the class name): the hero name it maps to unless ignoreCharInfo or there is
    // none, else the name without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    // The description kind's factory.
    [[nodiscard]] static Cinematics::CutsceneKinds::ActorFactory Factory();

    class Instance;
};

class PackOpeningSwappableMeshActor::Instance final : public Cinematics::AnimatedActorInstance
{
public:
    Instance(const PackOpeningSwappableMeshActor& actor, Cinematics::IPlaybackContext& ctx);
    ~Instance() override;
    // Preview: disposes the model it made; live: leaves the reveal's model, without its root-motion canceller.
    void Dispose() override;
    // The model shown, or null.
    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& Mesh() const { return _mesh; }

protected:
    void MakeObject(Engine::Transform& root) override;

private:
    const PackOpeningSwappableMeshActor& m_actor;
    bool m_live = false;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> _mesh;
};

} // namespace Ruvadi::Economy::PackOpening
