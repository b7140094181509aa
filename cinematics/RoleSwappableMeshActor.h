#pragma once
// The cutscene actor whose model is swapped in at play time: it shows the model its cutscene's context lends its
// role (RoleReplacementContext) and plays the cutscene's placement, visibility and animation tracks on it. In a live
// playback without a model for its role it shows nothing and only keeps the values written to it; the model belongs
// to the context's maker, so the instance only places it and takes its root-motion canceller off again. In an
// authoring preview it shows the authoring model (_mesh), or an empty "[missing:NAME]" object. A feature derives
// its kind from this, naming its context and role (the pack opening's reveal, the rift rescue's hero). Main thread
// only.
//
//     class HeroActor final : public RoleSwappableMeshActor
//     {
//         [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
//         Replacement(const CutsceneInstanceContext* context) const override { ... }
//     };

#include "cinematics/AbstractActor.h"
#include "cinematics/AnimatedActorInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Cinematics
{

class CutsceneInstanceContext;

class RoleSwappableMeshActor : public AbstractActor
{
public:
    // The model shown in an authoring preview, and the name the actor goes by.
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _mesh;
    std::string m_meshName;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& ctx) final;
    // The authoring model's name (else the kind's name): the hero name it maps to unless ignoreCharInfo or there is
    // none, else the name without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const final;

    // The model the playback's context (null: none) lends this actor's role, or null.
    [[nodiscard]] virtual std::shared_ptr<Avatar::Mesh::IMeshInstance>
    Replacement(const CutsceneInstanceContext* context) const = 0;

    class Instance;
};

class RoleSwappableMeshActor::Instance final : public AnimatedActorInstance
{
public:
    Instance(const RoleSwappableMeshActor& actor, IPlaybackContext& ctx);
    ~Instance() override;
    // Preview: disposes the model it made; live: leaves the lent model, without its root-motion canceller.
    void Dispose() override;
    // The model shown, or null.
    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& Mesh() const { return _mesh; }

protected:
    void MakeObject(Engine::Transform& root) override;

private:
    const RoleSwappableMeshActor& m_actor;
    bool m_live = false;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> _mesh;
};

} // namespace Ruvadi::Cinematics
