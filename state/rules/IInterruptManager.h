#pragma once
// The queue of interruptions that trigger listeners schedule: played one at a time, highest priority first, when a
// trigger's listeners are done (or when a caller asks with no trigger). Installed at boot as
// Singleton<IInterruptManager>; not a system. Main thread only.

#include <memory>
#include <string_view>

namespace Ruvadi::Protos::Common
{
class TriggerProto;
}

namespace Ruvadi::State::Rules
{

class IInterruption;

class IInterruptManager
{
public:
    virtual ~IInterruptManager() = default;

    // Queues one interruption; starts nothing. A duplicate of a queued or running id is disposed instead.
    virtual void AddInterruption(std::shared_ptr<IInterruption> interruption) = 0;
    // Starts a run of the queue for a trigger; null for a run outside trigger delivery (the queue is then played
    // in insertion order).
    virtual void ProcessTriggerInterruptions(const Protos::Common::TriggerProto* triggerProto) = 0;
    // Queued interruptions, the running one included.
    [[nodiscard]] virtual int GetPendingInterruptionCount() const = 0;
    // Ends the running interruption when its id is this one.
    virtual void ForceEndCurrentInterruption(std::string_view id) = 0;
};

} // namespace Ruvadi::State::Rules
