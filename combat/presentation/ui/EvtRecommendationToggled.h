#pragma once
// The recommendation switch changed: Status on means the fight uses the recommended heroes; UseLoadout asks the
// loadout overview to redraw the saved loadout (false while the switch's own requests redraw it slot by slot).
// Sent on the global channel (Core::StaticCh) by the recommendation controller. Main thread only.

namespace Ruvadi::Combat::Presentation
{

struct EvtRecommendationToggled
{
    bool Status = false;
    bool UseLoadout = false;
};

} // namespace Ruvadi::Combat::Presentation
