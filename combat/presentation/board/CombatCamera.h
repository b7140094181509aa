#pragma once
// The combat camera rig's root component: follows the friendly side's active character (the rig is parented to it)
// and returns to its own root when no character is followed. Also the combat camera's virtual camera states, the
// state tags the settings hold and their blend table. Placed in the combat scene; main thread only.
//
//     camera.ResetTargetTransform(&hero.Visuals->AnimatedTransform(), {});  // sit on the hero's origin
//     camera.ResetTargetTransform(nullptr, {});                           // back to the rig's root

#include "core/geometry/Xform.h"
#include "engine/Component.h"
#include "map/api/CameraBlendOptions.h"
#include "map/api/CameraStateTags.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Combat::Presentation
{

enum class CombatCameraState : std::int32_t
{
    None = 0,
    ApproachAttackCamera = 1,
    FollowupAttackCamera = 2,
    TargetSwapCamera = 3,
    ComboTargetSwapCamera = 4,
    RangedAttackCamera = 5,
    RetreatCamera = 6,
    EnemyTurnFrontMeleeCamera = 7,
    EnemyTurnFrontRangedCamera = 8,
    EnemyTurnBackRowCamera = 9,
    TopDownCamera = 10,
    IdleCamera = 11,
    AbilityTargetPlayerOnly = 12,
    AbilityTargetEnemiesOnly = 13,
    AbilityTargetBoth = 14,
};

using CombatCameraStateTags = Map::CameraStateTags<CombatCameraState>;
using CombatCameraBlendOptions = Map::CameraBlendOptions<CombatCameraState>;

class CombatCamera final : public Engine::Component
{
public:
    // The rig's parent when no character is followed (set in the scene; none makes the rig a root).
    Engine::Transform* _rootTransform = nullptr;

    // Re-parents the rig to newTarget (or to _rootTransform when none), keeping its world placement; then a zero
    // offset position puts the rig on the parent's origin (else the world position becomes the offset's), and an
    // identity offset rotation lines it up with the parent (else the world rotation becomes the offset's). An offset
    // rotation of four zeros is no rotation at all and counts as the identity.
    void ResetTargetTransform(Engine::Transform* newTarget, const Ruvadi::Core::Geometry::Xform& offset);

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Combat::Presentation
