#pragma once
// A developer hook: the app's road hears a rift rescue run's start, each state the runner enters, the stability
// percentage the heads-up display shows and what the server answered to the resolve, to print them. Every hook has an
// empty default. Set class-wide with RiftRescueRoad::SetObserver (null for none, the default; not owned). Main thread
// only.

#include "activities/riftrescue/RunnerState.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Ruvadi::Activities
{
struct RiftRescueInitValues;
}
namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueRoadObserver
{
public:
    virtual ~IRiftRescueRoadObserver() = default;

    // A run starts with these values; the manager's shot list is already built.
    virtual void OnRiftRescueStarted(const Activities::RiftRescueInitValues& values) { (void)values; }
    // The runner entered a state.
    virtual void OnRunnerState(RunnerState state) { (void)state; }
    // The heads-up display shows this stability percentage (at the game's start and after each change, as its
    // stability listener is told).
    virtual void OnHudStability(std::int32_t percent) { (void)percent; }
    // The resolve answered: the result sent, the reply's status and success level names and its reward boxes.
    virtual void OnResolved(std::string_view riftRescueId, std::int32_t result, std::string_view status,
                            std::string_view successLevel,
                            const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
    {
        (void)riftRescueId;
        (void)result;
        (void)status;
        (void)successLevel;
        (void)rewards;
    }
    // The resolve failed (a refused reply, a transport failure or a request that could not be sent).
    virtual void OnResolveFailed(std::string_view riftRescueId, std::string_view message)
    {
        (void)riftRescueId;
        (void)message;
    }
};

class RiftRescueRoad
{
public:
    static void SetObserver(IRiftRescueRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static IRiftRescueRoadObserver* Observer() { return s_observer; }

private:
    static inline IRiftRescueRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Activities::RiftRescue
