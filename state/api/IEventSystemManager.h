#pragma once
// Switches the user interface's input handling on and off: while off, no control receives touches. Installed as
// Singleton<IEventSystemManager> by the system "eventsystem_manager"; main thread only.

namespace Ruvadi::State
{

class IEventSystemManager
{
public:
    virtual ~IEventSystemManager() = default;
    virtual void ToggleEventSystemActive(bool shouldBeActive) = 0;
};

} // namespace Ruvadi::State
