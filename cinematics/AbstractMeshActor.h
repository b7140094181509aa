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

#include "avatar/api/IMeshInstance.h"
#include "cinematics/AnimationHelper.h"
#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/AbstractActorInstance.h"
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
    [[nodiscard]] virtual std::shared_ptr<Avatar::IMeshInstance>
    CreateMeshInstance(Engine::GameObject* root, const std::string& layerOverride) const = 0;

    // The hero name the model's name maps to, unless ignoreCharInfo or there is none; then the model's name
    // without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(const IPlaybackContext& playback,
                                                                       CutsceneInstanceContext* context) override;
};

class AbstractMeshActor::Instance : public AbstractActorInstance
{
public:
    Instance(const AbstractMeshActor& actor, const IPlaybackContext& ctx);
    ~Instance() override;

    // Makes the model under root (done by the constructor unless the playback is a simulation).
    void CreateMesh(Engine::GameObject* root);

    [[nodiscard]] Engine::GameObject* RootObject() const override;
    void OnTickStart() override;
    void OnTickDone() override;
    void Dispose() override;

    [[nodiscard]] float GetFloat(Attribute attribute) const override;
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute attribute) const override;
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute attribute) const override;
    [[nodiscard]] std::any GetObject(Attribute attribute) const override;
    void Set(Attribute attribute, float value) override;
    void Set(Attribute attribute, Engine::Vector3 value) override;
    void Set(Attribute attribute, Engine::Vector4 value) override;
    void Set(Attribute attribute, Engine::Quaternion value) override;
    void Set(Attribute attribute, const std::any& value) override;

    [[nodiscard]] AnimationHelper* Helper() const { return m_helper.get(); }
    [[nodiscard]] const std::shared_ptr<Avatar::IMeshInstance>& Mesh() const { return m_mesh; }

private:
    void ApplyPlacement(Engine::GameObject& model) const;

    const AbstractMeshActor& m_actor;
    const IPlaybackContext& m_ctx;
    std::shared_ptr<Avatar::IMeshInstance> m_mesh;
    Engine::ObjectRef m_meshObject;
    Engine::Vector3 m_pos;
    Engine::Quaternion m_rot;
    float m_scale = 1.0f;
    float m_visibility = 1.0f;
    std::unique_ptr<AnimationHelper> m_helper;
    AnimatedActorTick m_tick;
    bool m_disposed = false;
};

} // namespace Ruvadi::Cinematics
