#pragma once
// Whether a fired rift-rescue trigger is the one awaited. Stateless.

#include "protocol/core/Trigger.msg.h"

namespace Ruvadi::State::Rules
{

class RiftRescueTriggerHelper
{
public:
    RiftRescueTriggerHelper() = delete;

    // Both rift-rescue triggers, the awaited source unset or the fired one, and the same event type.
    [[nodiscard]] static bool CheckRiftRescueConditions(const Protos::Common::TriggerProto& awaited,
                                                        const Protos::Common::TriggerProto& fired);
    [[nodiscard]] static bool IsTriggerSourceAccurate(Protos::Common::TriggerSourceType sourceA,
                                                      Protos::Common::TriggerSourceType sourceB);
};

} // namespace Ruvadi::State::Rules
