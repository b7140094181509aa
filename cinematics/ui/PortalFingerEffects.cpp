/*
 * Holds the particle systems found under an object and the ids of up to three gesture listeners.
 * Collect fills the list that PlayAll and StopAll walk; before it they have nothing to do.
 * Subscribe stores the gesture system its ids belong to, and Unsubscribe needs that pointer to
 * give them back, so a null pointer means not listening.
 */
#include "cinematics/ui/PortalFingerEffects.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/GestureSystem.h"

#include <utility>

namespace Ruvadi::Cinematics::UI
{

void PortalFingerEffects::Collect(const Engine::GameObject* fingerObject)
{
    // Cleared first, so a null object leaves an empty list and not the previous effects.
    m_systems.clear();
    // Inactive children are included, so effects that are switched off at this moment can still be
    // played later.
    if (fingerObject != nullptr)
        m_systems = fingerObject->GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes);
}

void PortalFingerEffects::PlayAll() const
{
    for (Engine::ParticleSystem* system : m_systems)
        if (system != nullptr && !system->IsDestroyed())
            system->Play();
}

void PortalFingerEffects::StopAll() const
{
    for (Engine::ParticleSystem* system : m_systems)
        if (system != nullptr && !system->IsDestroyed())
            system->Stop();
}

Engine::Vector2 PortalFingerEffects::ScreenPoint(const Engine::Runtime& runtime, float heightFraction)
{
    // A screen of 1080 × 1920 with a fraction of 0.65 gives (540, 1248).
    return {static_cast<float>(runtime.Screen().Width) * 0.5f,
            static_cast<float>(runtime.Screen().Height) * heightFraction};
}

void PortalFingerEffects::Subscribe(Engine::Runtime& runtime, FingerListener down, FingerListener update,
                                    FingerListener expired)
{
    Unsubscribe();
    m_gestures = &runtime.Extension<Engine::GestureSystem>();
    // An empty std::function tests false, and its id then stays 0, which Unsubscribe passes over.
    if (down)
        m_down = m_gestures->OnFingerDown().AddListener(std::move(down));
    if (update)
        m_update = m_gestures->OnFingerUpdate().AddListener(std::move(update));
    if (expired)
        m_expired = m_gestures->OnFingerExpired().AddListener(std::move(expired));
}

void PortalFingerEffects::Unsubscribe()
{
    // Lets the call be repeated, as when an owner unsubscribes in OnDestroy and the destructor
    // does so again.
    if (m_gestures == nullptr)
        return;
    if (m_down != 0)
        m_gestures->OnFingerDown().RemoveListener(m_down);
    if (m_update != 0)
        m_gestures->OnFingerUpdate().RemoveListener(m_update);
    if (m_expired != 0)
        m_gestures->OnFingerExpired().RemoveListener(m_expired);
    // The ids mean something only to this gesture system, so they are cleared along with the
    // pointer.
    m_down = m_update = m_expired = 0;
    m_gestures = nullptr;
}

} // namespace Ruvadi::Cinematics::UI
