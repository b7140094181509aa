#pragma once
// The ring the player times: it starts moving on a ring's start, ends that ring (EvtFinishRingMovement) at a tap or
// at the end of its movement, and clears itself on any ring's end. The display makes one of its two kinds: the
// drawn line ring (DrawScalingRing) or the sprite ring (DrawScalingImage). Main thread only.

#include <optional>

namespace Ruvadi::Activities::Incident
{

struct EvtFinishRingMovement;
struct EvtStartRingMovement;

class IRingMatchMovingRing
{
public:
    virtual ~IRingMatchMovingRing() = default;

    virtual void StartMoveRing(const EvtStartRingMovement& evt) = 0;
    virtual void ClearRing(const EvtFinishRingMovement& evt) = 0;
    // The player's tap: ends the moving ring at its radius now (nothing while no ring moves).
    virtual void SubmitPlayerInput() = 0;
    // The moving ring's radius in template units; nothing while no ring moves.
    [[nodiscard]] virtual std::optional<float> CurrentRadius() const = 0;
};

} // namespace Ruvadi::Activities::Incident
