#pragma once
// A cinematic's life as the screens see it, on their StaticCh: it was asked to play (its content may still be
// loading), and it has started. The loading spinner shows between the two. No fields. Main thread only.

namespace Ruvadi::Cinematics
{

struct EvtOnPlayCinematic
{
};

struct EvtOnCinematicStart
{
};

} // namespace Ruvadi::Cinematics
