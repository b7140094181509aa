#pragma once
// The base of the login flow's step states: a component of the login scene that is a state of the flow's machine
// and owns one screen object, shown while the state is current and hidden while it is covered or left (each state
// says which of its callbacks show and hide). A state that goes away leaves the machine's stack without being
// called. Main thread only.

#include "boot/login/State.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <functional>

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
    // The back (or dismissal) of the screen this state listens to while it is entered; one at a time.
    void ListenToBack(Engine::UiEvent<>* dismissed, std::function<void()> onBack);
    void StopListeningToBack();

private:
    Engine::GameObject* m_screen = nullptr;
    Engine::UiEvent<>* m_back = nullptr;
    std::uint64_t m_backListener = 0;
};

} // namespace Ruvadi::Boot::Login
