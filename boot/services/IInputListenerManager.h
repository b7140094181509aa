#pragma once
// The marker under which the back-key system ("input_manager") is installed; it offers no operations (its presses
// reach listeners as EvtSystemBackPressed).

namespace Ruvadi::Boot::Services
{

class IInputListenerManager
{
public:
    virtual ~IInputListenerManager() = default;
};

} // namespace Ruvadi::Boot::Services
