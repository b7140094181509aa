#pragma once
// The player experience queues: after a login the login scene asks for the first ready experience, which opens
// the map when no queue is ready. Installed by the progression's manager (the app installs a stand-in until it
// exists); callers reach it through the service locator. Main thread.

namespace Ruvadi::Progression
{

class IPlayerExperienceQueueManager
{
public:
    virtual ~IPlayerExperienceQueueManager() = default;
    virtual void FindAndRunFirstExperience() = 0;
    // Whether an experience of a queue is playing now; the popups wait while one is.
    [[nodiscard]] virtual bool IsRunningExperience() const = 0;
};

} // namespace Ruvadi::Progression
