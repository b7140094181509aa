#pragma once
// The state machine of one rift rescue run, as the manager and the debug panel see it: the run's start values and
// environment configuration, the start of a run and the debug view. Main thread only.

#include "protocol/heroes/RiftRescueConfigValues.msg.h"

namespace Ruvadi::Activities
{
struct RiftRescueInitValues;
}

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueRunner
{
public:
    using EnvConfig = Gmt::RiftRescueConfigValuesProto::Types::EnvConfig;

    virtual ~IRiftRescueRunner() = default;

    // The run's start values; null when idle.
    [[nodiscard]] virtual const Activities::RiftRescueInitValues* RiftRescueInit() const = 0;
    // The environment configuration picked for the run's rarity; null when idle or when none matches.
    [[nodiscard]] virtual const EnvConfig* GetEnvConfig() const = 0;
    // Starts a run with these values: false, with nothing started, when the configuration template is missing.
    virtual bool Initialize(const Activities::RiftRescueInitValues& riftRescueInitValues) = 0;
    virtual void DrawDbgGui() = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
