/*
 * Matches a fired rift-rescue trigger against an awaited one by source and event type, leaving the
 * source rule to TriggerHelpers so that both classes apply the same one.
 */
#include "state/rules/RiftRescueTriggerHelper.h"

#include "state/rules/TriggerHelpers.h"

namespace Ruvadi::State::Rules
{

bool RiftRescueTriggerHelper::CheckRiftRescueConditions(const Protos::Common::TriggerProto& awaited,
                                                        const Protos::Common::TriggerProto& fired)
{
    using Kind = Protos::Common::TriggerProto::TriggerTypeOneofCase;
    // The kinds are checked first because the lines below read the rift-rescue member of both
    // messages.
    if (awaited.TriggerTypeCase() != Kind::RiftRescueTrigger || fired.TriggerTypeCase() != Kind::RiftRescueTrigger)
        return false;
    // The awaited source must come first: only an unset first argument matches any source.
    return IsTriggerSourceAccurate(awaited.RiftRescueTrigger().RrSourceType, fired.RiftRescueTrigger().RrSourceType) &&
           awaited.RiftRescueTrigger().RrTriggerType == fired.RiftRescueTrigger().RrTriggerType;
}

bool RiftRescueTriggerHelper::IsTriggerSourceAccurate(Protos::Common::TriggerSourceType sourceA,
                                                      Protos::Common::TriggerSourceType sourceB)
{
    return TriggerHelpers::IsTriggerSourceAccurate(sourceA, sourceB);
}

} // namespace Ruvadi::State::Rules
