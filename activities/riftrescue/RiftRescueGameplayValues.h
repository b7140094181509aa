#pragma once
// The tuning of one rift rescue, built by the rift rescue manager from the run's gameplay template and read by the
// stability, the target, the monster loader and the scene: star limits, stability, the target's movement and the
// monster. Without a template every value keeps its default. Main thread only.
//
//     const RiftRescueGameplayValues values(gmt.TryGet<Gmt::RiftRescueGameplayProto>("RRG_Fixture"));

#include "protocol/gmt/Valuecurve.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Gmt
{
class RiftRescueGameplayProto;
} // namespace Ruvadi::Gmt

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueGameplayValues
{
public:
    // gameplay may be null: the defaults stand (logged).
    explicit RiftRescueGameplayValues(const Gmt::RiftRescueGameplayProto* gameplay);

    // Appends each module's prefab address, in the template's order; a module id that names no module template is
    // skipped with a warning.
    void SetModuleAddresses(const Gmt::RiftRescueGameplayProto* gameplay);

    std::int32_t ThreeStarMaxMisses = 0;
    std::int32_t TwoStarMaxMisses = 0;
    float StartingStability = 1.0f;
    std::int32_t MissesUntilLoss = 5;
    float MinTimeToChangePosition = 3.0f; // seconds
    float MaxTimeToChangePosition = 5.0f; // seconds
    float XMovementRange = 3.5f;          // world units
    float YMovementRange = 2.25f;
    float ZMovementRange = 3.0f;
    float SpeedToNewLocation = 1.0f; // world units per second
    std::optional<Protos::Gmt::ValueCurveProto> MovementCurve;
    std::int32_t MonsterHealth = 1;
    std::vector<std::string> ModuleAddresses;
    std::string MonsterPrefabAddress;
};

} // namespace Ruvadi::Activities::RiftRescue
