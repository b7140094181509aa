/*
 * Copies a run's gameplay template over the defaults, then resolves its references to other
 * templates, the movement curve and the modules, through the template manager. Without a manager
 * the plain values are still copied, but the curve stays unset and no module address is added.
 */
#include "activities/riftrescue/RiftRescueGameplayValues.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/heroes/RiftRescueGameplayModule.msg.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Core::LogGroup& s_log = Core::LogGroup::Create("rift_rescue_gameplay_values", Core::LogLevel::Error);

const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // none in a boot without templates: no curve, no modules
}

} // namespace

RiftRescueGameplayValues::RiftRescueGameplayValues(const Gmt::RiftRescueGameplayProto* gameplay)
{
    if (gameplay == nullptr)
    {
        s_log.Error("RiftRescueGameplayProto is null, failed to set gameplay values");
        return;
    }
    // An unset template field is 0 and replaces the default, as the templates are authored.
    ThreeStarMaxMisses = gameplay->ThreeStarMaxMisses;
    TwoStarMaxMisses = gameplay->TwoStarMaxMisses;
    StartingStability = gameplay->StartingStability;
    MissesUntilLoss = gameplay->MissesUntilLoss;
    MonsterPrefabAddress = gameplay->MonsterPrefabAddress;
    MinTimeToChangePosition = gameplay->MinTimeToChangePosition;
    MaxTimeToChangePosition = gameplay->MaxTimeToChangePosition;
    XMovementRange = gameplay->XMovementRange;
    YMovementRange = gameplay->YMovementRange;
    ZMovementRange = gameplay->ZMovementRange;
    SpeedToNewLocation = gameplay->SpeedToNewLocation;
    MonsterHealth = gameplay->MonsterHealth;
    if (const auto* gmt = Templates(); gmt != nullptr && !gameplay->RefVcMovementCurve.empty())
    {
        // The curve is copied, so it does not depend on the manager's template afterwards. An id
        // that finds no curve leaves the optional empty, without a log entry.
        if (const auto* curve = gmt->TryGet<Protos::Gmt::ValueCurveProto>(gameplay->RefVcMovementCurve))
            MovementCurve = *curve;
    }
    SetModuleAddresses(gameplay);
}

// The constructor already calls this, and it appends without clearing: a second call with a
// template of two known modules leaves four addresses.
void RiftRescueGameplayValues::SetModuleAddresses(const Gmt::RiftRescueGameplayProto* gameplay)
{
    if (gameplay == nullptr)
    {
        s_log.Error("RiftRescueGameplayProto is null, failed to set module addresses");
        return;
    }
    const auto* gmt = Templates();
    for (const auto& moduleId : gameplay->RefRrgmModule)
    {
        const auto* module = gmt != nullptr ? gmt->TryGet<Gmt::RiftRescueGameplayModuleProto>(moduleId) : nullptr;
        if (module == nullptr)
        {
            s_log.Warning("Rift rescue gameplay module {0} has no template; skipped", moduleId);
            continue;
        }
        // Skipped modules leave no gap, so positions need not match the template's: of ids A, B
        // and C with B unknown, C's address lands at index 1.
        ModuleAddresses.push_back(module->ModulePrefabAddress);
    }
}

} // namespace Ruvadi::Activities::RiftRescue
