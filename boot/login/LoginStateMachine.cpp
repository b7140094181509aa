/*
 * Looks the machine up as an extension of the runtime passed in, so callers with the same runtime
 * share one stack.
 */
#include "boot/login/LoginStateMachine.h"

#include "engine/Runtime.h"

namespace Corvane::StateMachine
{

LoginStateMachine& LoginStateMachine::Instance(Ruvadi::Engine::Runtime& runtime)
{
    return runtime.Extension<LoginStateMachine>();
}

} // namespace Corvane::StateMachine
