#pragma once
// The interruption that shows a tutorial step offered by a trigger: queued on the interrupt manager with the step's
// priority, it starts the step when its turn comes and ends when EvtTutorialResolved names its id, whether the step
// was completed or failed. Log group "tut.tutorial_interruption". Main thread only.
//
//     interruptions.AddInterruption(std::make_shared<TutorialInterruption>("Welcome"));

#include "core/ChList.h"
#include "state/rules/IInterruption.h"

#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Progression::Tutorial
{

class TutorialInterruption final : public State::Rules::IInterruption
{
public:
    [[nodiscard]] static const Core::LogGroup& Log();

    explicit TutorialInterruption(std::string tutorialId);
    TutorialInterruption(const TutorialInterruption&) = delete;
    TutorialInterruption& operator=(const TutorialInterruption&) = delete;
    ~TutorialInterruption() override;

    // --- IInterruption
    [[nodiscard]] std::string Id() const override { return m_id; }
    [[nodiscard]] int Priority() const override { return m_priority; }
    void StartInterruption() override;
    CompleteToken AddOnInterruptionComplete(State::Rules::InterruptionComplete handler) override
    {
        return m_onInterruptionComplete.Add(std::move(handler));
    }
    void RemoveOnInterruptionComplete(CompleteToken token) override { m_onInterruptionComplete.Remove(token); }
    void Dispose() override;

private:
    std::optional<std::string> _tutorialId;
    std::string m_id;
    int m_priority = 0;
    Core::ChList m_resolvedChannel;
    State::Rules::InterruptionCompleteEvent m_onInterruptionComplete;
};

} // namespace Ruvadi::Progression::Tutorial
