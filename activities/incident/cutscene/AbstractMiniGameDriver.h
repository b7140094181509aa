#pragma once
// What a mini-game action ticks while its game runs: the driver of one mini-game inside an incident cutscene,
// made when the game's display has arrived. It answers Finished once the game is over; NextSegment is the cutscene
// segment to go to then (-1 for none). Main thread only.

#include "activities/incident/minigame/MiniGameState.h"

namespace Ruvadi::Cinematics
{
class IAttributeList;
}

namespace Ruvadi::Activities::Incident
{

class AbstractMiniGameDriver
{
public:
    virtual ~AbstractMiniGameDriver() = default;
    AbstractMiniGameDriver(const AbstractMiniGameDriver&) = delete;
    AbstractMiniGameDriver& operator=(const AbstractMiniGameDriver&) = delete;

    // One step at the segment's frame (30 a second of cutscene time); attributes are the owning actor's.
    virtual MiniGameState DoTick(Cinematics::IAttributeList& attributes, float frame) = 0;

    [[nodiscard]] int NextSegment() const { return m_nextSegment; }
    void NextSegment(int segment) { m_nextSegment = segment; }

protected:
    AbstractMiniGameDriver() = default;

private:
    int m_nextSegment = -1;
};

} // namespace Ruvadi::Activities::Incident
