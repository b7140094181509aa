#pragma once
// Placed beside an animator, keeps the animator's graphs from moving the object by root motion while it is there
// (a cutscene that drives a character's placement itself); the animator's own setting comes back when it goes.
// Main thread only.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Cinematics
{

class RootMotionCancel final : public Engine::Component
{
public:
    // Takes the component off its object (the animator's own setting comes back).
    void Remove() { Owner().GetRuntime().Destroy(*this); }

protected:
    void OnEnable() override
    {
        m_animator = Owner().GetComponent<Engine::Animator>();
        if (m_animator == nullptr)
            return;
        m_applied = m_animator->ApplyRootMotion;
        m_animator->ApplyRootMotion = false;
    }
    void OnDisable() override
    {
        // The animator of the same object goes in the same pass: a destroyed one is left alone.
        if (m_animator != nullptr && !m_animator->IsDestroyed())
            m_animator->ApplyRootMotion = m_applied;
        m_animator = nullptr;
    }

private:
    Engine::Animator* m_animator = nullptr; // a component of the same object
    bool m_applied = false;
};

} // namespace Ruvadi::Cinematics
