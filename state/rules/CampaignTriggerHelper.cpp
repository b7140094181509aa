/*
 * Narrows a trigger pair in steps: both must be campaign triggers, then of one campaign kind, then
 * equal in that kind's value. The source check is separate and forwards to TriggerHelpers.
 */
#include "state/rules/CampaignTriggerHelper.h"

#include "state/rules/TriggerHelpers.h"

namespace Ruvadi::State::Rules
{

bool CampaignTriggerHelper::CheckCampaignConditions(const Protos::Common::TriggerProto& awaited,
                                                    const Protos::Common::TriggerProto& fired)
{
    using Kind = Protos::Common::TriggerProto::TriggerTypeOneofCase;
    using CampaignKind = Protos::Common::CampaignTrigger::CampaignTriggerTypeOneofCase;
    if (awaited.TriggerTypeCase() != Kind::CampaignTrigger || fired.TriggerTypeCase() != Kind::CampaignTrigger)
        return false;
    const auto& a = awaited.CampaignTrigger();
    const auto& b = fired.CampaignTrigger();
    // Past this test the case of a also holds for b, so the switch looks at a alone and reads the
    // same accessor on both.
    if (a.CampaignTriggerTypeCase() != b.CampaignTriggerTypeCase())
        return false;
    switch (a.CampaignTriggerTypeCase())
    {
    case CampaignKind::GeneralTrigger:
        return a.GeneralTrigger() == b.GeneralTrigger();
    case CampaignKind::CinematicNodeTrigger:
        return a.CinematicNodeTrigger() == b.CinematicNodeTrigger();
    case CampaignKind::EncounterNodeTrigger:
        return a.EncounterNodeTrigger() == b.EncounterNodeTrigger();
    case CampaignKind::RewardNodeTrigger:
        return a.RewardNodeTrigger() == b.RewardNodeTrigger();
    case CampaignKind::TaskNodeTrigger:
        return a.TaskNodeTrigger() == b.TaskNodeTrigger();
    default:
        // Reached by equal kinds without a label above, the unset kind among them; such a pair
        // matches on its kind alone.
        return true;
    }
}

bool CampaignTriggerHelper::IsTriggerSourceAccurate(Protos::Common::TriggerSourceType sourceA,
                                                    Protos::Common::TriggerSourceType sourceB)
{
    return TriggerHelpers::IsTriggerSourceAccurate(sourceA, sourceB);
}

} // namespace Ruvadi::State::Rules
