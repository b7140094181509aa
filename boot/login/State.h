#pragma once
// A state of a stack-based flow: entered when pushed, exited when popped, deactivated when another state covers it
// and activated when it is the top again. Name() is the state's type name, which the flow's log lines carry. Main
// thread only.

#include <string_view>

namespace Corvane::StateMachine
{

class State
{
public:
    virtual ~State() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    [[nodiscard]] virtual std::string_view Name() const = 0;
};

} // namespace Corvane::StateMachine
