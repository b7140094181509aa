#pragma once
// A stand-in screen's animator state look: entering the state shows or hides a node. For the animators the
// stand-in views build in code (the combat screen's panels, the recommendation switch). Main thread only.
//
//     animator.AddBehaviour(shownState, std::make_shared<ActiveOnEnter>(panel, true));

#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/tween/IStateBehaviour.h"

namespace Ruvadi::App
{

class ActiveOnEnter final : public Engine::IStateBehaviour
{
public:
    ActiveOnEnter(Engine::GameObject& target, bool active) : m_target(&target), m_active(active) {}
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) override
    {
        if (Engine::GameObject* target = m_target.Get())
            target->SetActive(m_active);
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}

private:
    Engine::ObjectRef m_target;
    bool m_active;
};

} // namespace Ruvadi::App
