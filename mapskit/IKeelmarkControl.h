#pragma once
// What a test asks of the stand-in maps kit beyond its ordinary behaviour, through the service locator
// (Singleton<IKeelmarkControl>), installed before Initialize; no control installed: ordinary behaviour. Read at
// Initialize and at every ProcessEvents; main thread.

namespace Corvane::Platform::Keelmark
{

class IKeelmarkControl
{
public:
    virtual ~IKeelmarkControl() = default;

    // Initialize throws std::runtime_error, as a device kit that cannot start does.
    [[nodiscard]] virtual bool RefusesStart() const = 0;
    // Every ready event is raised a second time with the same tile, right after the first.
    [[nodiscard]] virtual bool DeliversTwice() const = 0;
    // After each ready event, a deleted and a new ready event of the same tile follow in the same ProcessEvents,
    // before the receiver has had a frame to build it.
    [[nodiscard]] virtual bool DeletesAndRedelivers() const = 0;
    // ProcessEvents raises nothing; events wait until this answers false again.
    [[nodiscard]] virtual bool HoldsEvents() const = 0;
};

} // namespace Corvane::Platform::Keelmark
