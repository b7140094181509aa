#pragma once
// The point of interest and room a faction-base room fight is about: the room's index in its floor's room list and
// the POI's id. A plain value; the fight's reports to the server name both.

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

struct FactionBasePOIData
{
    std::int32_t RoomID = 0;
    std::string CurrPoiID;

    friend bool operator==(const FactionBasePOIData&, const FactionBasePOIData&) = default;
};

} // namespace Ruvadi::Combat::Presentation
