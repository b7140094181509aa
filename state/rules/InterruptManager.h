#pragma once
// The one implementation of IInterruptManager. A run sorts the queue by priority (stable, so equal priorities keep
// their queue order), announces itself on EvtOnInterruptionBegin, starts the first interruption and, each time the
// running one reports its end (or is ended by force), starts the next; after the last it sends
// EvtOnAllInterruptionsResolved. Interruptions queued during a run are not sorted in: they run last, in the order
// they came. Created at boot (not a system); main thread only.

#include "protocol/core/Trigger.msg.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/IInterruption.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{

class InterruptManager final : public IInterruptManager
{
public:
    InterruptManager() = default;
    InterruptManager(const InterruptManager&) = delete;
    InterruptManager& operator=(const InterruptManager&) = delete;
    ~InterruptManager() override;

    // Boot method: installs the manager under IInterruptManager.
    static void Create();

    void AddInterruption(std::shared_ptr<IInterruption> interruption) override;
    void ProcessTriggerInterruptions(const Protos::Common::TriggerProto* triggerProto) override;
    [[nodiscard]] int GetPendingInterruptionCount() const override;
    void ForceEndCurrentInterruption(std::string_view id) override;

    // The label of a trigger in the run's log line: the combat kind, "Screen open: " or "Screen close: " and the
    // screen id, the event type of a rift-rescue, task, quest-giver or faction-base trigger, else the trigger kind.
    [[nodiscard]] static std::string TriggerLabel(const Protos::Common::TriggerProto& trigger);

private:
    void OnInterruptionBegin();
    // Starts the first queued interruption unless one is running.
    void ProcessInterruption();
    // The end of the running interruption, by its own signal or by force.
    void OnInterruptionEnd();
    // The running interruption's signal: only the subscription of the interruption still running counts.
    void OnInterruptionComplete(const IInterruption* from);
    void Reset();

    // The running interruption stays at the front until it ends.
    std::vector<std::shared_ptr<IInterruption>> m_pendingInterruptions;
    std::shared_ptr<IInterruption> m_currentInterruption;
    IInterruption::CompleteToken m_currentToken = 0; // the manager's subscription to the running one
    std::optional<Protos::Common::TriggerProto> m_currentTrigger;
};

} // namespace Ruvadi::State::Rules
