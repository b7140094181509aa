#pragma once
// A developer hook: the app's road hears the player experience queue's way from the first run after a login to the
// server's answer, to print it and to mark the landing. Every hook has an empty default; the road overrides what it
// prints. Set class-wide with ExperienceQueueRoad::SetObserver (null for none, the default; not owned). Main thread
// only.

#include <string_view>

namespace Ruvadi::Progression
{

class IExperienceQueueRoadObserver
{
public:
    enum class StepEvent
    {
        Started,
        Finished,
        Skipped,
    };

    virtual ~IExperienceQueueRoadObserver() = default;

    // The first run after a login started the queue of that name; an empty name: no queue, the map opened.
    virtual void OnFirstExperience(std::string_view queueName) { (void)queueName; }
    // A step of the running queue started, finished (failed steps included) or was skipped; caseName is its kind's
    // name ("ScreenTransition", "RefTutoTutorial", ...), index counts from 0.
    virtual void OnStep(std::string_view queueName, int index, std::string_view caseName, StepEvent event)
    {
        (void)queueName;
        (void)index;
        (void)caseName;
        (void)event;
    }
    // The resolve request's answer: the status name, or with failed set the failure's text.
    virtual void OnQueueResolved(std::string_view queueName, std::string_view statusOrMessage, bool failed)
    {
        (void)queueName;
        (void)statusOrMessage;
        (void)failed;
    }
};

class ExperienceQueueRoad
{
public:
    static void SetObserver(IExperienceQueueRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static IExperienceQueueRoadObserver* Observer() { return s_observer; }

private:
    static inline IExperienceQueueRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Progression
