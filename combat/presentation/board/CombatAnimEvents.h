#pragma once
// The events the combat animation-event actions send on their StaticCh when an attack clip reaches a moment that the
// fight must show: the basic attack's damage, the damage of the pending results with one tag, and the start of a
// combo window with slow motion. The combat runner listens. Plain records filled at construction; main thread only.
//
//     Ruvadi::Core::StaticCh<EvtComboWindowStart>::Send({.SlowMoDuration = 0.2f, .SlowMoAmount = 0.2f});

#include "protocol/combat/CombatcoreEnumandstats.msg.h"

namespace Ruvadi::Combat::Presentation
{

using ActionResultsTag = Ruvadi::Protos::Gmt::Combat::ActionResultsTag;

// The basic attack's damage is shown now, spread over this many hits.
struct EvtApplyBasicAttackVisual
{
    float NumberOfHits = 1.0f;
};

// The damage of the pending simulation results that carry Tag is shown now, spread over NumberOfHits hits.
struct EvtDisplayCombatResult
{
    float NumberOfHits = 1.0f;
    ActionResultsTag Tag = ActionResultsTag::CCO_RESULT_A;
};

// A combo window opens: the game runs at SlowMoAmount (a time-scale factor) for SlowMoDuration clip seconds.
struct EvtComboWindowStart
{
    float SlowMoDuration = 0.0f;
    float SlowMoAmount = 1.0f;
};

} // namespace Ruvadi::Combat::Presentation
