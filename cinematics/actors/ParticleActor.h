#pragma once
// A particle effect in a cutscene: a copy of its effect template under the playback root, on the cutscene's layer
// (or the engine's transparent-effects layer), placed, scaled, shown and animated by the cutscene's attributes, its
// particle systems played and stopped by the ParticleState attribute. Without a template it leaves an empty
// "[missing:NAME]" object and ignores every effect write. Logs on "vfx.particle_actor" (trace lines only when the
// group is lowered). Main thread only.
//
//     auto& sparks = cutsceneObject.AddComponent<ParticleActor>();
//     sparks._vfxTemplate = sparksTemplate;
//     sparks._enableAtStart = true;

#include "cinematics/AnimationHelper.h"
#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/AbstractActorInstance.h"
#include "core/LogGroup.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class ParticleSystem;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

class ParticleActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "ParticleActor";

    std::shared_ptr<const Engine::ObjectTemplate> _vfxTemplate;
    bool _enableAtStart = false;
    bool _setLayerToTransparentFX = false;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(const IPlaybackContext& playback,
                                                                       CutsceneInstanceContext* context) override;
    // The effect template's name (else the class name), as a card's.
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    // Play, respectively stop, each system in list order.
    static void PlayAllParticleSystems(const std::vector<Engine::ParticleSystem*>& systems);
    static void StopAllParticleSystems(const std::vector<Engine::ParticleSystem*>& systems);

    class Instance;
};

class ParticleActor::Instance final : public AbstractActorInstance
{
public:
    static constexpr int TRANSPARENTFX_LAYER = 1;
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("vfx.particle_actor", Core::LogLevel::Error);

    Instance(const ParticleActor& actor, const IPlaybackContext& ctx);
    ~Instance() override;

    [[nodiscard]] Engine::GameObject* RootObject() const override { return m_particleObject.Get(); }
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

    [[nodiscard]] const std::vector<Engine::ParticleSystem*>& ParticleSystems() const { return m_particleSystems; }
    [[nodiscard]] AnimationHelper* Helper() const { return m_helper.get(); }

private:
    void CreateObject(Engine::GameObject* root);
    [[nodiscard]] std::string RootName() const;

    const ParticleActor& m_actor;
    const IPlaybackContext& m_ctx;
    Engine::ObjectRef m_particleObject;
    // Components of the effect's objects, which go with the playback's scene; read only while the object lives.
    std::vector<Engine::ParticleSystem*> m_particleSystems;
    bool m_particlesEnabled = false;
    bool m_lastParticleState = false;
    Engine::Vector3 m_pos;
    Engine::Quaternion m_rot;
    float m_scale = 1.0f;
    float m_visibility = 1.0f;
    std::unique_ptr<AnimationHelper> m_helper;
    AnimatedActorTick m_tick;
};

} // namespace Ruvadi::Cinematics::Actors
