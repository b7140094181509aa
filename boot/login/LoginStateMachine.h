#pragma once
// The login flow's one state machine: every login state pushes and pops through it. One per runtime (a runtime
// extension, made on first use), so the flow's states of a login scene share it and a new runtime starts empty.
// Main thread only.
//
//     auto& machine = LoginStateMachine::Instance(runtime);
//     machine.PushState(&accountChoice);

#include "boot/login/StateMachine.h"

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::StateMachine
{

class LoginStateMachine final : public StateMachine
{
public:
    explicit LoginStateMachine(Ruvadi::Engine::Runtime& /*runtime*/) {}
    [[nodiscard]] static LoginStateMachine& Instance(Ruvadi::Engine::Runtime& runtime);
};

} // namespace Corvane::StateMachine
