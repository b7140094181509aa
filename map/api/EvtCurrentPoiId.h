#pragma once
// The POI the player tapped on the map, set (sticky) on its StaticCh by the map screen; the faction base landing
// screen opens on it, and a screen made later still finds the newest value at once. Main thread only.
//
//     Core::StaticCh<EvtCurrentPoiId>::Set(EvtCurrentPoiId{poi.Id});

#include <string>

namespace Ruvadi::Map
{

struct EvtCurrentPoiId
{
    std::string PoiId;

    friend bool operator==(const EvtCurrentPoiId&, const EvtCurrentPoiId&) = default;
};

} // namespace Ruvadi::Map
