#pragma once
// The timing mini-games' events, on their StaticCh: a game's running point total, the incident's cumulative points
// and the end of a game with the cutscene segment to continue with. The star count a mini-game earns
// (EvtMiniGameStarsUpdate, interim or final) is the reward screens' event in ui/framework/api/EvtMiniGameStarsUpdate.h.
// Plain records filled at construction; main thread only.
//
//     Core::StaticCh<Activities::Events::EvtMiniGameEnd>::Send({.NextSegment = SegmentId::NONE});

#include "protocol/gmt/SegmentPointRange.msg.h"

#include <cstdint>

namespace Ruvadi::Activities::Events
{

// The ring-match game, after each scored ring: its running point total.
struct EvtMiniGamePointsUpdate
{
    std::int32_t TotalPoints = 0;
};

// The incident cutscene context: the incident's cumulative mini-game points, for the ring-match view to show.
struct EvtCumulativePointsUpdate
{
    std::int32_t TotalPoints = 0;
};

// A game's last ring and end time have passed: the segment to continue with, NONE for no next segment.
struct EvtMiniGameEnd
{
    Protos::Gmt::SegmentPointRange::Types::SegmentId NextSegment =
        Protos::Gmt::SegmentPointRange::Types::SegmentId::NONE;
};

} // namespace Ruvadi::Activities::Events
