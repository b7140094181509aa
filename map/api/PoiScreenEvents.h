#pragma once
// The faction-base landing screen's news for the map screen, on their StaticCh: it finished opening for a subscribed
// POI, or the selected POI was hidden (also read by the faction selection). No fields. Main thread only.

namespace Ruvadi::Map
{

struct EvtPoiOpened
{
};

struct EvtPoiDeselected
{
};

} // namespace Ruvadi::Map
