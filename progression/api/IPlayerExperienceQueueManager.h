#pragma once
// The player experience queues: the server's sequences of onboarding and story steps (screens, encounters,
// cinematics, tutorial steps, campaign missions, prompts) that the client plays one after another and resolves with
// the server once all are done. After a login the login scene asks for the first ready experience, which opens the
// map when no queue is ready; back-key handlers and the popups ask whether one runs. Installed by the system
// "playerexperiencequeue_manager" (progression/experiencequeue/); callers reach it through the service locator.
// Main thread only.
//
//     auto& queues = Core::Singleton<IPlayerExperienceQueueManager>::Require();
//     if (queues.IsRunningExperience()) return;   // the back key waits while a queue plays

#include <functional>
#include <string>

namespace Ruvadi::Progression
{

class IPlayerExperienceQueueManager
{
public:
    // The running queue's name and the index of its current step; an empty name and -1 when none runs.
    struct ActiveQueue
    {
        std::string Id;
        int Step = -1;
    };

    virtual ~IPlayerExperienceQueueManager() = default;

    // The first run after a login: starts the first ready queue, or opens the map when there is none.
    virtual void FindAndRunFirstExperience() = 0;
    // Starts the queue of that name at its first step, whatever its condition and finished state. onComplete (may be
    // empty) is kept with the running queue and never called.
    virtual void StartExperience(std::string experience, std::function<void()> onComplete) = 0;
    // Whether a queue runs now (from its start to the answer of its resolve request).
    [[nodiscard]] virtual bool IsRunningExperience() const = 0;
    [[nodiscard]] virtual ActiveQueue GetActivePlayerExperienceQueue() const = 0;
    // Developer aid: completes the running tutorial step on the server and moves the queue on.
    virtual void DbgCompleteCurrentStep() = 0;
};

} // namespace Ruvadi::Progression
