#pragma once
// Whether a fired campaign trigger is the one awaited. Stateless.

#include "protocol/core/Trigger.msg.h"

namespace Ruvadi::State::Rules
{

class CampaignTriggerHelper
{
public:
    CampaignTriggerHelper() = delete;

    // Both campaign triggers of one campaign kind with the same event of that kind (two of no kind agree).
    // Sources are not compared.
    [[nodiscard]] static bool CheckCampaignConditions(const Protos::Common::TriggerProto& awaited,
                                                      const Protos::Common::TriggerProto& fired);
    [[nodiscard]] static bool IsTriggerSourceAccurate(Protos::Common::TriggerSourceType sourceA,
                                                      Protos::Common::TriggerSourceType sourceB);
};

} // namespace Ruvadi::State::Rules
