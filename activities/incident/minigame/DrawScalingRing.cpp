/*
 * Moves the drawn line ring: StartMoveRing stores the ring's data, Update steps the radius and
 * redraws, and EndRing erases the line and sends the finish event. The component also subscribes
 * to that event, so it counts the ends it sent itself and ClearRing uses the count to tell them
 * from ends sent elsewhere.
 */
#include "activities/incident/minigame/DrawScalingRing.h"

#include "activities/incident/minigame/RingMatchEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace Ruvadi::Activities::Incident
{

void DrawScalingRing::Configure(const std::shared_ptr<Engine::Camera>& camera, Engine::Button* playerInput)
{
    RingDrawerUI::Configure(camera);
    _chList.Dispose();
    _chList.Move(Core::StaticCh<EvtStartRingMovement>::Subscribe([this](const EvtStartRingMovement& evt)
                                                                 { StartMoveRing(evt); }));
    _chList.Move(
        Core::StaticCh<EvtFinishRingMovement>::Subscribe([this](const EvtFinishRingMovement& evt) { ClearRing(evt); }));
    if (Engine::Button* old = _playerInput.Get(); old != nullptr && m_clickListener != 0)
        old->OnClick().RemoveListener(m_clickListener);
    _playerInput = Engine::MakeWeakRef(playerInput);
    m_clickListener = playerInput != nullptr ? playerInput->OnClick().AddListener([this] { SubmitPlayerInput(); }) : 0;
}

void DrawScalingRing::StartMoveRing(const EvtStartRingMovement& evt)
{
    const bool superseded = _movingRing;
    _startRadius = evt.RingData.StartRadius;
    _endRadius = evt.RingData.EndRadius;
    _duration = evt.RingData.MaxMovementDuration;
    _width = evt.RingWidth;
    m_origin = {evt.Origin.X, evt.Origin.Y};
    // The old radius has to be sent before _currentRingSize is overwritten below. EndRing would
    // not do here, as it also erases the line.
    if (superseded)
        SendOwnEnd(_currentRingSize);
    _currentRingSize = _startRadius;
    _movingRing = true;
    // A negative value makes the first Update set 0 instead of adding frame time, so a ring with a
    // positive duration is drawn once at its start radius.
    m_elapsed = -1.0;
}

void DrawScalingRing::Update()
{
    if (!_movingRing)
        return;
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no frame time, the ring stands still
    m_elapsed = m_elapsed < 0.0 ? 0.0 : m_elapsed + (runtime != nullptr ? runtime->DeltaSeconds() : 0.0);
    // Elapsed time equal to the duration still draws the end radius; the ring ends on a later
    // frame, once the time is past it.
    if (m_elapsed <= _duration)
    {
        const double share = _duration > 0.0f ? std::clamp(m_elapsed / _duration, 0.0, 1.0) : 1.0;
        _currentRingSize = _startRadius + (_endRadius - _startRadius) * static_cast<float>(share);
        DrawRing(_currentRingSize, _width, m_origin);
        return;
    }
    EndRing(_endRadius);
}

void DrawScalingRing::EndRing(float radius)
{
    _movingRing = false;
    _currentRingSize = radius;
    Reset();
    SendOwnEnd(radius);
}

void DrawScalingRing::SendOwnEnd(float radius)
{
    // Counted before the send, because the delivery can run ClearRing inside the call, which would
    // otherwise take this end for a foreign one.
    ++m_ownEndsInFlight;
    Core::StaticCh<EvtFinishRingMovement>::Send({radius});
}

void DrawScalingRing::SubmitPlayerInput()
{
    // The tap button is interactable only while a ring moves; a tap that comes after the ring's end ends nothing.
    if (_movingRing)
        EndRing(_currentRingSize);
}

void DrawScalingRing::ClearRing(const EvtFinishRingMovement& /*evt*/)
{
    // If ring B starts while A moves, the count is 1; A's end then arrives, brings it back to 0
    // and returns, and B keeps moving.
    if (m_ownEndsInFlight > 0)
    {
        --m_ownEndsInFlight;
        return;
    }
    _movingRing = false;
    Reset();
}

std::optional<float> DrawScalingRing::CurrentRadius() const
{
    return _movingRing ? std::optional<float>(_currentRingSize) : std::nullopt;
}

void DrawScalingRing::OnDestroy()
{
    _movingRing = false;
    if (Engine::Button* button = _playerInput.Get(); button != nullptr && m_clickListener != 0)
        button->OnClick().RemoveListener(m_clickListener);
    m_clickListener = 0;
    _chList.Dispose();
}

} // namespace Ruvadi::Activities::Incident
