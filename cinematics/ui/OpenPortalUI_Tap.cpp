#include "cinematics/ui/OpenPortalUI_Tap.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/GestureSystem.h"

namespace Ruvadi::Cinematics::UI
{

void OpenPortalUI_Tap::Initialize(float angleNeededToFinish)
{
    RemoveListeners();
    m_angleNeededToFinish = angleNeededToFinish;
    m_isComplete = false;
    m_fingerDownVfx.clear();
    if (Engine::Transform* vfx = Owner().GetTransform().Find(kFingerDownVfx))
        m_fingerDownVfx = vfx->Owner().GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes);
    const auto& screen = GetRuntime().Screen();
    m_screenPoint = Engine::Vector2{static_cast<float>(screen.Width) * 0.5f, static_cast<float>(screen.Height) * 0.65f};
    auto& gestures = GetRuntime().Extension<Engine::GestureSystem>();
    m_downListener = gestures.OnFingerDown().AddListener(
        [this](const Engine::Finger&)
        {
            if (m_isComplete)
                return;
            m_isComplete = true;
            Core::StaticCh<EvtOpenPortalCompleted>::Send(EvtOpenPortalCompleted{});
            for (Engine::ParticleSystem* system : m_fingerDownVfx)
                system->Play();
        });
    m_upListener = gestures.OnFingerUp().AddListener(
        [this](const Engine::Finger&)
        {
            for (Engine::ParticleSystem* system : m_fingerDownVfx)
                system->Stop();
        });
}

void OpenPortalUI_Tap::RemoveListeners()
{
    auto* gestures = GetRuntime().FindExtension<Engine::GestureSystem>();
    if (gestures != nullptr)
    {
        if (m_downListener != 0)
            gestures->OnFingerDown().RemoveListener(m_downListener);
        if (m_upListener != 0)
            gestures->OnFingerUp().RemoveListener(m_upListener);
    }
    m_downListener = 0;
    m_upListener = 0;
}

void OpenPortalUI_Tap::OnDestroy()
{
    RemoveListeners();
}

} // namespace Ruvadi::Cinematics::UI
