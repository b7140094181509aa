#pragma once
// The live object of the POI the faction-base landing screen shows, set (sticky) on its StaticCh by that screen,
// its only writer, each time a new object arrives for it (a subscription's reply or an update push); the
// construction panel and the room panels follow it. Main thread only.
//
//     Core::StaticCh<EvtCurrentPoiObject>::Set(EvtCurrentPoiObject{poiObject});

#include "protocol/inventory/MapPoiObject.msg.h"

#include <optional>

namespace Ruvadi::Map
{

struct EvtCurrentPoiObject
{
    // None: the screen had no object to give (a reply without one).
    std::optional<Protos::PoiObjectProto> PoiObject;
};

} // namespace Ruvadi::Map
