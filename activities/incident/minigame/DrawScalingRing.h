#pragma once
// The drawn line ring the player times: on a ring's start it runs the ring's radius from its start to its end
// radius over the ring's movement time (elapsed 0 on the first frame, then the engine's frame time each frame) and
// redraws the line every frame; a tap ends the ring at the radius drawn now, the end of the movement at the end
// radius. A ring that starts while the previous one still moves first ends the previous one at its radius now, so
// that one is scored. The ring's own ends take effect when it sends them: the end of a ring it supersedes reaches
// the listeners after the new ring's start (a send during a delivery waits for it), so that end must not clear
// the new ring. Any other ring's end erases the line. Main thread only.
//
//     ring.Configure(lineCamera, tapButton);   // then it follows the ring-match events

#include "activities/incident/minigame/IRingMatchMovingRing.h"
#include "core/ChList.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "ui/controls/RingDrawerUI.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class Button;
class Camera;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::Incident
{

class DrawScalingRing final : public UI::Controls::RingDrawerUI, public IRingMatchMovingRing
{
public:
    using RingDrawerUI::Configure;
    void Configure(const std::shared_ptr<Engine::Camera>& camera, Engine::Button* playerInput);

    void StartMoveRing(const EvtStartRingMovement& evt) override;
    void ClearRing(const EvtFinishRingMovement& evt) override;
    void SubmitPlayerInput() override;
    [[nodiscard]] std::optional<float> CurrentRadius() const override;

    // One frame of the movement routine.
    void Update() override;
    void OnDestroy() override;

private:
    void EndRing(float radius);
    void SendOwnEnd(float radius);

    float _startRadius = 0.0f;
    float _endRadius = 0.0f;
    float _duration = 0.0f;
    float _width = 0.0f;
    Engine::Vector2 m_origin;
    float _currentRingSize = 0.0f;
    bool _movingRing = false; // the movement routine runs
    double m_elapsed = -1.0;  // seconds; below 0 before the routine's first frame
    Engine::WeakRef<Engine::Button> _playerInput;
    std::uint64_t m_clickListener = 0;
    int m_ownEndsInFlight = 0; // ends this ring sent that its ClearRing has not seen yet
    Core::ChList _chList;
};

} // namespace Ruvadi::Activities::Incident
