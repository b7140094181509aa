#include "combat/presentation/board/CombatTriggerActivation.h"

#include "combat/presentation/api/ICombatVisualsManager.h"
#include "core/Singleton.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"

namespace Ruvadi::Combat::Presentation
{

void ActivateCombatTrigger(Protos::Common::TriggerProto trigger)
{
    if (trigger.TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::CombatTrigger)
    {
        // Get: a fight without a visuals manager (a test of one state) has no encounter source.
        const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get();
        trigger.MutableCombatTrigger().TriggerSource = Ruvadi::State::Rules::TriggerHelpers::GetTriggerSourceType(
            visuals != nullptr ? visuals->EncounterSource() : nullptr);
    }
    // Get: without a trigger bus (a tool, a test) nobody hears the moment, which then opens no interruption.
    if (auto* triggers = Ruvadi::Core::Singleton<Ruvadi::State::Rules::ITriggerManager>::Get())
        triggers->ActivateTrigger(trigger);
}

} // namespace Ruvadi::Combat::Presentation
