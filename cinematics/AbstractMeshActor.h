#pragma once
// The base of the cutscene actors that stand for a model (a hero, a villain, the player's avatar, a prop). Its
// running instance creates the model under the playback root (an empty "[missing:NAME]" object when the actor makes
// none), keeps an animation helper for it and turns the attributes that actions write (placement, scale,
// visibility, the two clips, their times and weight, root motion, rig types) into changes of the model. The
// concrete actors supply only the model: its hash for transfer, its name and CreateMeshInstance. Main thread only.
//
//     class PropActor final : public AbstractMeshActor { ... CreateMeshInstance(root, layer) ... };
//     auto instance = prop.DoInstantiate(playback, context);
//     instance->Set(Attribute::Animation, std::any(clip));

#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimatedActorInstance.h"
#include "core/xfer/IXfer.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <any>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class AbstractMeshActor : public AbstractActor
{
public:
    class Instance;

    // Feeds the authored model choice into a transfer object.
    virtual Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer) const = 0;
    // The model's name (the model factory's object name, say).
    [[nodiscard]] virtual std::string GetAbstractActorName() const = 0;
    // The model under root, or null when the actor makes none; layerOverride names the render layer to use.
    [[nodiscard]] virtual std::shared_ptr<Avatar::Mesh::IMeshInstance>
    CreateMeshInstance(Engine::GameObject* root, const std::string& layerOverride) const = 0;

    // The hero name the model's name maps to, unless ignoreCharInfo or there is none; then the model's name
    // without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;
};

class AbstractMeshActor::Instance : public AnimatedActorInstance
{
public:
    Instance(const AbstractMeshActor& actor, IPlaybackContext& ctx);
    ~Instance() override;

    // Makes the model under root (done by the constructor unless the playback is a simulation).
    void CreateMesh(Engine::GameObject* root);
    // Disposes the helper and the model instance, then every action instance.
    void Dispose() override;

    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& Mesh() const { return m_mesh; }

protected:
    void MakeObject(Engine::Transform& root) override { CreateMesh(&root.Owner()); }

private:
    const AbstractMeshActor& m_actor;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> m_mesh;
};

} // namespace Ruvadi::Cinematics
