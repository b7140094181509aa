/*
 * Runs a cycle of waiting and gliding. Update counts a randomly drawn wait, StartMove then picks
 * an end point and starts a routine, and StepMove advances that routine frame by frame until it
 * returns false. While the routine runs Update does nothing, so the next wait begins only after
 * the glide. The target is looked up again through Target whenever it is moved, because it may be
 * destroyed between frames.
 */
#include "activities/riftrescue/RiftRescueTargetController.h"

#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "state/rules/IValueCurveManager.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Activities::RiftRescue
{

const Core::LogGroup& RiftRescueTargetController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.targetcontroller", Core::LogLevel::Error);
    return s_log;
}

Engine::GameObject* RiftRescueTargetController::Target() const
{
    // The life token is asked before the pointer is followed: once it has expired, m_target may
    // dangle and must not be dereferenced.
    if (m_target == nullptr || m_targetLife.expired() || m_target->IsDestroyed())
        return nullptr;
    return m_target;
}

void RiftRescueTargetController::SetTarget(Engine::GameObject* target)
{
    m_target = target;
    m_targetLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>();
}

void RiftRescueTargetController::OnEnable()
{
    RoutineHost::OnEnable();
    ReadGameplayValues();
}

void RiftRescueTargetController::ReadGameplayValues()
{
    const auto* manager = Core::Singleton<IRiftRescueManager>::Get(); // none outside a run's boot
    const auto* values = manager != nullptr ? manager->GetGameplayValues() : nullptr;
    if (values == nullptr)
        return; // between runs the last values (or the defaults) stand
    _minTimeToChangePos = values->MinTimeToChangePosition;
    _maxTimeToChangePos = values->MaxTimeToChangePosition;
    _xMovementRange = values->XMovementRange;
    _yMovementRange = values->YMovementRange;
    _zMovementRange = values->ZMovementRange;
    _movementCurve = values->MovementCurve;
    _speedToNewLoc = values->SpeedToNewLocation;
}

void RiftRescueTargetController::Update()
{
    if (IsMoving())
        return;
    auto& random = GetRuntime().Extension<Engine::RandomSource>();
    // A negative value means that no wait is drawn yet; keeping the drawn one stops the limit from
    // changing on each frame.
    if (_nextChangeTime < 0.0F)
        _nextChangeTime = random.Range(_minTimeToChangePos, _maxTimeToChangePos);
    _curTime += GetRuntime().DeltaTime();
    if (_curTime < _nextChangeTime)
        return;
    // Cleared even without a target, so a controller that has none keeps drawing and counting
    // waits and moves nothing.
    _nextChangeTime = -1.0F;
    _curTime = 0.0F;
    if (Target() != nullptr)
        StartMove();
}

void RiftRescueTargetController::StartMove()
{
    auto& random = GetRuntime().Extension<Engine::RandomSource>();
    const Engine::Vector3 centre = Owner().GetTransform().Position();
    Move move;
    // With a centre of 10 and a range of 3.5 the draw lies between 8.25 and 11.75.
    move.End.x = random.Range(centre.x - _xMovementRange / 2.0F, centre.x + _xMovementRange / 2.0F);
    move.End.y = random.Range(centre.y - _yMovementRange / 2.0F, centre.y + _yMovementRange / 2.0F);
    move.End.z = random.Range(centre.z - _zMovementRange / 2.0F, centre.z + _zMovementRange / 2.0F);
    move.Start = Target()->GetTransform().Position();
    // A distance of 3 at speed 1.5 takes 2 seconds; a speed of zero gives infinity or NaN and a
    // negative one no positive time, which the check below turns away.
    move.TotalTime = Engine::Vector3::Distance(move.Start, move.End) / _speedToNewLoc;
    if (!(std::isfinite(move.TotalTime) && move.TotalTime > 0.0F))
    {
        // Nowhere to go, or no speed to get there: the glide is over as it begins.
        PlaceTarget(move.End);
        return;
    }
    // The mutable lambda owns its copy of move, which is how Elapsed survives from one step to the
    // next.
    m_moveRoutine =
        StartRoutine([this, move]() mutable
                     { return StepMove(move) ? Engine::RoutineWait::NextFrame() : Engine::RoutineWait::Finish(); });
}

bool RiftRescueTargetController::StepMove(Move& move)
{
    if (move.Elapsed >= move.TotalTime)
    {
        // Sets the exact end, since the last curved step may have stopped short of it.
        PlaceTarget(move.End);
        return false;
    }
    const float t = move.Elapsed / move.TotalTime;
    move.Elapsed += GetRuntime().DeltaTime();
    const auto* curves = Core::Singleton<State::Rules::IValueCurveManager>::Get(); // none without the state managers
    if (Target() == nullptr || !_movementCurve.has_value() || curves == nullptr)
        return false; // the target stays where it is
    float e = curves->EvaluateCurve(*_movementCurve, t);
    e = curves->EvaluateCurve(*_movementCurve, e);
    e = std::isfinite(e) ? std::clamp(e, 0.0F, 1.0F) : 0.0F;
    PlaceTarget(move.Start + (move.End - move.Start) * e);
    return true;
}

void RiftRescueTargetController::PlaceTarget(Engine::Vector3 position) const
{
    if (Engine::GameObject* target = Target())
    {
        Engine::Transform& transform = target->GetTransform();
        transform.SetPositionAndRotation(position, transform.Rotation());
    }
}

} // namespace Ruvadi::Activities::RiftRescue
