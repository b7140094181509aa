/*
 * Draws from the queue manager's current state on each pass, keeping nothing between passes, and
 * turns a press of the button into a call to that manager.
 */
#include "progression/experiencequeue/PlayerExperienceQueueDbgPanel.h"

#include "core/Singleton.h"
#include "engine/GuiRecorder.h"
#include "progression/api/IPlayerExperienceQueueManager.h"

#include <string>
#include <utility>

namespace Ruvadi::Progression::ExperienceQueue
{

void PlayerExperienceQueueDbgPanel::Draw()
{
    auto* queues = Core::Singleton<IPlayerExperienceQueueManager>::Get(); // Get: none, nothing to show
    if (queues == nullptr)
        return;
    if (!queues->IsRunningExperience())
    {
        m_gui.Label("No current player experience queue running");
        return;
    }
    const auto active = queues->GetActivePlayerExperienceQueue();
    std::string queue = "Current Player Experience Queue";
    queue += active.Id;
    std::string step = "Current Player Experience Step";
    step += std::to_string(active.Step);
    m_gui.Label(std::move(queue));
    m_gui.Label(std::move(step));
    // The manager decides whether the step can be completed: a step that is not a tutorial is
    // refused with an error in the log.
    if (m_gui.Button("Complete current step"))
        queues->DbgCompleteCurrentStep();
}

} // namespace Ruvadi::Progression::ExperienceQueue
