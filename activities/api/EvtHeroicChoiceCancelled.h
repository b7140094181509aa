#pragma once
// Sent on its StaticCh by the heroic choice screen when the kill switch "heroic_choice" stops a heroic choice at
// its start: the map ends the interaction. No fields. Main thread only.

namespace Ruvadi::Activities
{

struct EvtHeroicChoiceCancelled
{
};

} // namespace Ruvadi::Activities
