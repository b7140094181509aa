#pragma once
// A named position for developer map tools, with well-known places in cities of North America, Europe and Asia.

#include "platform/LatLng.h"

#include <array>
#include <string_view>

namespace Corvane::Platform
{

class MapBookmark
{
public:
    LatLng Location;
    std::string_view Name;

    static constexpr MapBookmark Make(double lat, double lng, std::string_view name) { return {{lat, lng}, name}; }

    static const MapBookmark SanFranciscoFerryBuilding;
    static const MapBookmark NewYorkTimesSquare;
    static const MapBookmark SeattleSpaceNeedle;
    static const MapBookmark TorontoCnTower;
    static const MapBookmark ChicagoMillenniumPark;
    static const MapBookmark LondonTrafalgarSquare;
    static const MapBookmark ParisEiffelTower;
    static const MapBookmark BerlinBrandenburgGate;
    static const MapBookmark AmsterdamDam;
    static const MapBookmark RomeColosseum;
    static const MapBookmark TokyoShibuyaCrossing;
    static const MapBookmark SeoulGyeongbokgung;
    static const MapBookmark SingaporeMarinaBay;
    static const MapBookmark HongKongVictoriaPeak;

    // All fourteen, in the order above.
    static const std::array<MapBookmark, 14> All;
};

} // namespace Corvane::Platform
