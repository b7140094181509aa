#pragma once
// The base of the login flow's step states: a component of the login scene that is a state of the flow's machine
// and owns one screen object, shown while the state is current and hidden while it is covered or left (each state
// says which of its callbacks show and hide). A state that goes away leaves the machine's stack without being
// called. Main thread only.

#include "boot/login/State.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Corvane::StateMachine
{
class LoginStateMachine;
}

namespace Ruvadi::Boot::Login
{

class LoginFlowState : public Engine::Component, public Corvane::StateMachine::State
{
public:
    // The screen object this state shows; borrowed from the same scene.
    void SetScreen(Engine::GameObject* screen) { m_screen = screen; }
    [[nodiscard]] Engine::GameObject* Screen() const { return m_screen; }

    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}

protected:
    void ShowScreen();
    void HideScreen();
    [[nodiscard]] Corvane::StateMachine::LoginStateMachine& Machine() const;
    void OnDestroy() override;

private:
    Engine::GameObject* m_screen = nullptr;
};

} // namespace Ruvadi::Boot::Login
