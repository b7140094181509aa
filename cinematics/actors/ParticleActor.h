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

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimatedActorInstance.h"
#include "core/LogGroup.h"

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

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;
    // The effect template's name (else the class name), as a card's.
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    // Play, respectively stop, each system in list order.
    static void PlayAllParticleSystems(const std::vector<Engine::ParticleSystem*>& systems);
    static void StopAllParticleSystems(const std::vector<Engine::ParticleSystem*>& systems);

    class Instance;
};

class ParticleActor::Instance final : public AnimatedActorInstance
{
public:
    static constexpr int TRANSPARENTFX_LAYER = 1;
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("vfx.particle_actor", Core::LogLevel::Error);

    Instance(const ParticleActor& actor, IPlaybackContext& ctx);

    // Remembers the clip and time, then stops an effect made stopped once more at its first tick.
    void OnTickStart() override;

    [[nodiscard]] float GetFloat(Attribute attribute) const override;
    void Set(Attribute attribute, float value) override;
    using AnimatedActorInstance::Set;

    // The effect's systems (components of its objects, read only while the effect lives).
    [[nodiscard]] const std::vector<Engine::ParticleSystem*>& ParticleSystems() const { return m_particleSystems; }

protected:
    void MakeObject(Engine::Transform& root) override;

private:
    [[nodiscard]] std::string RootName() const;

    const ParticleActor& m_actor;
    std::vector<Engine::ParticleSystem*> m_particleSystems;
    bool m_particlesEnabled = false;
    bool m_lastParticleState = false;
};

} // namespace Ruvadi::Cinematics::Actors
