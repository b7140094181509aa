#pragma once
// Moves the rift rescue's target: after a wait drawn from [min, max] seconds it glides to a random point around the
// controller's own position (within half of each axis range either side) at a set speed, the progress shaped by the
// movement curve (applied twice, kept within [0, 1]); then the next wait begins. The wait counts only while the
// component is enabled (the scene enables it when the field is built; cinematics and the pause disable it); a glide
// already under way finishes. Each enabling reads the tuning of the run again (IRiftRescueManager's gameplay values).
// Draws come from the runtime's random source, so a seeded run repeats exactly.
//
// Where this departs from the plain form, on purpose: a glide of length 0, a speed of 0 or less, or any length that
// gives no finite duration ends at once on its end point, instead of dividing 0 by 0 or never ending.
//
// An engine component of the gameplay root. Main thread only.
//
//     auto& mover = root.AddComponent<RiftRescueTargetController>();
//     mover.SetTarget(&monsterAnchor);

#include "core/LogGroup.h"
#include "engine/RoutineHost.h"
#include "engine/Vector3.h"
#include "protocol/gmt/Valuecurve.msg.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueTargetController final : public Engine::RoutineHost
{
public:
    // "riftrescue.targetcontroller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The object that moves; null when none is set or it is gone.
    [[nodiscard]] Engine::GameObject* Target() const;
    void SetTarget(Engine::GameObject* target);

    // True while a glide runs.
    [[nodiscard]] bool IsMoving() const { return m_moveRoutine != kRefused && IsRunning(m_moveRoutine); }
    // The wait drawn for the next glide, -1 before it is drawn; and the time counted towards it.
    [[nodiscard]] float NextChangeTime() const { return _nextChangeTime; }
    [[nodiscard]] float CurrentTime() const { return _curTime; }

    // The tuning, as the gameplay values give it (the defaults until a run's values are read).
    float _minTimeToChangePos = 3.0F;
    float _maxTimeToChangePos = 5.0F;
    float _xMovementRange = 3.5F;
    float _yMovementRange = 2.25F;
    float _zMovementRange = 3.0F;
    std::optional<Protos::Gmt::ValueCurveProto> _movementCurve;
    float _speedToNewLoc = 1.0F;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Move
    {
        Engine::Vector3 Start;
        Engine::Vector3 End;
        float TotalTime = 0;
        float Elapsed = 0;
    };

    void ReadGameplayValues();
    void StartMove();
    // One step of the glide; false once it has ended.
    bool StepMove(Move& move);
    void PlaceTarget(Engine::Vector3 position) const;

    Engine::GameObject* m_target = nullptr;
    std::weak_ptr<const void> m_targetLife;
    float _nextChangeTime = -1.0F;
    float _curTime = 0.0F;
    Engine::RoutineId m_moveRoutine = kRefused;
};

} // namespace Ruvadi::Activities::RiftRescue
