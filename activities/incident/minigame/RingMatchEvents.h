#pragma once
// The events between the ring match's rules, its display and its cutscene driver, each sent on its StaticCh and
// built from its fields in order. Radii are in the units of the display's reference screen (1125 x 2436). Main
// thread only.
//
//     Core::StaticCh<EvtFinishRingMovement>::Send({radius});   // the display: the player tapped, or the ring ran out

#include "protocol/core/FadingSprite.msg.h"
#include "protocol/heroes/AccuracyRange.msg.h"
#include "protocol/world/Ringmatch.msg.h"

#include <optional>

namespace Ruvadi::Activities::Incident
{

// The rules were made: the display builds its zones and moving ring from the template. TargetZone is the Excellent
// band.
struct EvtConfigRingMatchMiniGame
{
    Protos::Gmt::RingMatchDataProto Config;
    Protos::Gmt::AccuracyRangeProto TargetZone;
};

// The display has every asset its set-up asked for (or their loads failed): the owner may start ticking the rules.
struct EvtRingMatchUIInstanced
{
};

// The first tick: the introduction starts. Without a sprite the display shows its introduction text.
struct EvtRingMatchStart
{
    std::optional<Protos::Common::FadingSpriteProto> IntroFadingSprite;
};

// The introduction ended.
struct EvtRingMatchFinishIntro
{
};

// A ring starts moving from its start radius towards its end radius around Origin.
struct EvtStartRingMovement
{
    Protos::Gmt::RingMatchDataProto::Types::RingData RingData;
    float RingWidth = 0.0f;
    Protos::Common::Vector2Data Origin;
};

// The moving ring ended, at a tap or at the end of its movement, at this radius.
struct EvtFinishRingMovement
{
    float CompletionRadius = 0.0f;
};

// The rules scored a ring: the band it fell in and the radius it ended at.
struct EvtResolveRingMatchSuccessType
{
    Protos::Gmt::AccuracyRangeProto Accuracy;
    float Size = 0.0f;
};

} // namespace Ruvadi::Activities::Incident
