/*
 * Copies an effect template under the playback root, collects the particle systems in it and plays
 * or stops them together. Two flags carry the state: m_particlesEnabled is what was last asked
 * for, m_lastParticleState what the systems are taken to be doing. Set and OnTickStart touch the
 * systems only when the two differ and the root object lives, because the collected pointers are
 * plain ones into its objects. Other attributes go to the animated base.
 */
#include "cinematics/actors/ParticleActor.h"

#include "animation/events/AnimEventHandler.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ParticleSystem.h"

namespace Ruvadi::Cinematics::Actors
{

std::unique_ptr<AbstractActorInstance> ParticleActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

// Unless ignoreCharInfo is set, a hero name found for the effect wins; an empty result falls back
// to the name passed through StripMeshPrefix.
std::string ParticleActor::GetActorName(bool ignoreCharInfo) const
{
    const std::string name = _vfxTemplate != nullptr ? _vfxTemplate->Name() : std::string(kKindName);
    if (!ignoreCharInfo)
        if (std::string hero = GetActorNameFromCharacterInfo(name); !hero.empty())
            return hero;
    return StripMeshPrefix(name);
}

void ParticleActor::PlayAllParticleSystems(const std::vector<Engine::ParticleSystem*>& systems)
{
    // Null and destroyed entries are skipped, so one lost system does not keep the rest from
    // playing.
    for (Engine::ParticleSystem* system : systems)
        if (system != nullptr && !system->IsDestroyed())
            system->Play();
}

void ParticleActor::StopAllParticleSystems(const std::vector<Engine::ParticleSystem*>& systems)
{
    for (Engine::ParticleSystem* system : systems)
        if (system != nullptr && !system->IsDestroyed())
            system->Stop();
}

ParticleActor::Instance::Instance(const ParticleActor& actor, IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, false), m_actor(actor)
{
    // Called from this body because during the base's construction virtual calls would not yet
    // reach this class's MakeObject, and m_actor would not be set.
    Create();
}

std::string ParticleActor::Instance::RootName() const
{
    Engine::GameObject* object = GetRootGameObject();
    return object != nullptr ? object->Name() : std::string();
}

void ParticleActor::Instance::MakeObject(Engine::Transform& root)
{
    if (Disposed())
        return;
    // On this path m_particleSystems stays empty, so later ParticleState writes change only the
    // flags.
    if (m_actor._vfxTemplate == nullptr)
    {
        // A visible placeholder for the missing effect; the actor has no particle object and drives nothing.
        MakeChild(root, "[missing:" + m_actor.Owner().Name() + "]");
        return;
    }
    Engine::GameObject& effect = m_actor._vfxTemplate->Instantiate(root.Owner().GetRuntime(), &root);
    Core::MiscHelper::SetLayerRecursively(&effect, m_actor._setLayerToTransparentFX ? TRANSPARENTFX_LAYER
                                                                                    : ActorLayers::LayerIndex(m_actor));
    Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimEventHandler>(effect);
    if (auto* animator = effect.GetComponent<Engine::Animator>())
        UseAnimator(*animator);
    UseObject(effect);
    m_particleSystems = effect.GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes);
    if (m_actor._enableAtStart)
    {
        s_log.Trace("Playing particles particle actor {0} num particles {1}", effect.Name(), m_particleSystems.size());
        PlayAllParticleSystems(m_particleSystems);
        m_particlesEnabled = true;
    }
    else
    {
        s_log.Trace("Stopping particles particle actor {0} num particles {1}", effect.Name(), m_particleSystems.size());
        StopAllParticleSystems(m_particleSystems);
        m_particlesEnabled = false;
    }
    // True even for an effect just stopped: the mismatch (enabled false, last true) makes the
    // first OnTickStart stop it once more and clear the flag. An effect started playing has both
    // flags true, and the tick leaves it alone.
    m_lastParticleState = true;
}

void ParticleActor::Instance::OnTickStart()
{
    AnimatedActorInstance::OnTickStart();
    if (m_lastParticleState && !m_particlesEnabled)
    {
        m_lastParticleState = false;
        if (GetRootGameObject() != nullptr)
            StopAllParticleSystems(m_particleSystems);
    }
}

float ParticleActor::Instance::GetFloat(Attribute attribute) const
{
    if (attribute == Attribute::ParticleState)
        return m_particlesEnabled ? 1.0f : 0.0f;
    return AnimatedActorInstance::GetFloat(attribute);
}

void ParticleActor::Instance::Set(Attribute attribute, float value)
{
    if (attribute == Attribute::Visibility)
        s_log.Trace("Set particle actor {0} to visibility {1}", RootName(), value);
    if (attribute != Attribute::ParticleState)
    {
        AnimatedActorInstance::Set(attribute, value);
        return;
    }
    // A value of 0.5 means stopped. Once a stopped effect has ticked, a write of 0.8 plays it, and
    // a following 1.0 finds both flags true and does nothing.
    m_particlesEnabled = value > 0.5f;
    // The systems belong to the effect's objects: touched only while the effect lives.
    if (GetRootGameObject() != nullptr && !m_particleSystems.empty() && m_particlesEnabled != m_lastParticleState)
    {
        if (m_particlesEnabled)
        {
            s_log.Trace("Playing particles particle actor {0}", RootName());
            PlayAllParticleSystems(m_particleSystems);
        }
        else
        {
            s_log.Trace("Stopping particles particle actor {0}", RootName());
            StopAllParticleSystems(m_particleSystems);
        }
    }
    // Updated even when there was nothing to act on; with the flags equal, OnTickStart has nothing
    // left to stop.
    m_lastParticleState = m_particlesEnabled;
}

} // namespace Ruvadi::Cinematics::Actors
