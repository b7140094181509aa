#pragma once
// The running instance shared by the cutscene actors that place, show and animate one scene object (models, cards,
// effects): the object's local position, rotation, uniform scale and visibility, the animation helper with its
// attributes, the tick protocol and root motion. The kinds make the object (MakeObject, also on demand when an
// authoring preview switches root motion on) and add what is their own. Writes reach the object only while it
// exists; the values are kept either way. Main thread only.
//
//     class Instance final : public AnimatedActorInstance
//     {
//         void MakeObject(Engine::Transform& root) override { UseObject(MakeChild(root, "x")); }
//     };

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimationHelper.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

// The engine layers of an actor's layer mask, through its cutscene (layer 0, and the character layer for a model,
// outside one), and the culling mask that shows it.
class ActorLayers
{
public:
    ActorLayers() = delete;
    [[nodiscard]] static int LayerIndex(const AbstractActor& actor);
    [[nodiscard]] static int CharacterLayerIndex(const AbstractActor& actor);
    [[nodiscard]] static int CullingMask(const AbstractActor& actor, bool includeDefaultLayers,
                                         bool includeSceneLayers);
};

class AnimatedActorInstance : public AbstractActorInstance
{
public:
    ~AnimatedActorInstance() override;

    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return m_object.Get(); }
    void OnTickStart() override;
    void OnTickDone() override;
    // Disposes the helper's graph and forgets the helper, then the base's.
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

    // Null once disposed.
    [[nodiscard]] AnimationHelper* Helper() const { return m_helper.get(); }

    // The name an actor shown by content (a sprite, an effect) gives dialogue: the hero name the content's name maps
    // to, unless ignoreCharInfo or there is none; then the name without "Ent_".
    [[nodiscard]] static std::string ContentActorName(std::string_view name, bool ignoreCharInfo);

protected:
    // Takes the authored actor's local pose; writeRigs false makes the rig attributes read only.
    AnimatedActorInstance(const AbstractActor& actor, IPlaybackContext& ctx, bool writeRigs);

    // Makes the object under root and hands it over with UseObject. Called by Create and by the root-motion rule.
    virtual void MakeObject(Engine::Transform& root) = 0;
    // Makes the object unless the playback is a simulation (the kinds' constructors call it last).
    void Create();
    // The kind's object: placed, scaled and shown from the kept values.
    void UseObject(Engine::GameObject& object);
    // Hands the animator to the helper (animating off screen) and applies it once.
    void UseAnimator(Engine::Animator& animator);
    // A new empty object under root, keeping its local values.
    static Engine::GameObject& MakeChild(Engine::Transform& root, std::string name);

    // Disposes the helper's graph and forgets the helper (Dispose does it first).
    void DisposeHelper();
    // Whether the tick's end moves the object by the clip's root motion; a kind that only keeps the clip bookkeeping
    // (an anchor) answers false.
    [[nodiscard]] virtual bool AppliesRootMotion() const { return true; }

    [[nodiscard]] IPlaybackContext& Context() const { return m_ctx; }
    [[nodiscard]] float Visibility() const { return m_visibility; }
    [[nodiscard]] bool Disposed() const { return m_disposed; }

private:
    IPlaybackContext& m_ctx;
    bool m_writeRigs;
    Engine::ObjectRef m_object;
    Engine::Vector3 m_pos;
    Engine::Quaternion m_rot;
    float m_scale = 1.0f;
    float m_visibility = 1.0f;
    std::unique_ptr<AnimationHelper> m_helper;
    AnimatedActorTick m_tick;
    bool m_disposed = false;
};

} // namespace Ruvadi::Cinematics
