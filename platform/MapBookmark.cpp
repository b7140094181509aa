/*
 * Defines the fixed bookmarks and an array that holds copies of them. Make is constexpr and its
 * arguments are literals, so the named bookmarks are initialised before any code runs and the
 * array can copy them whatever else starts up. Each Name is a view of a string literal, so copies
 * stay valid for the whole program.
 */
#include "platform/MapBookmark.h"

namespace Corvane::Platform
{

// Arguments are latitude, then longitude, in degrees; places west of Greenwich have a negative
// longitude.
const MapBookmark MapBookmark::SanFranciscoFerryBuilding = Make(37.795490, -122.393738, "San Francisco Ferry Building");
const MapBookmark MapBookmark::NewYorkTimesSquare = Make(40.758000, -73.985500, "New York Times Square");
const MapBookmark MapBookmark::SeattleSpaceNeedle = Make(47.620500, -122.349300, "Seattle Space Needle");
const MapBookmark MapBookmark::TorontoCnTower = Make(43.642600, -79.387100, "Toronto CN Tower");
const MapBookmark MapBookmark::ChicagoMillenniumPark = Make(41.882600, -87.622600, "Chicago Millennium Park");
const MapBookmark MapBookmark::LondonTrafalgarSquare = Make(51.508000, -0.128100, "London Trafalgar Square");
const MapBookmark MapBookmark::ParisEiffelTower = Make(48.858400, 2.294500, "Paris Eiffel Tower");
const MapBookmark MapBookmark::BerlinBrandenburgGate = Make(52.516300, 13.377700, "Berlin Brandenburg Gate");
const MapBookmark MapBookmark::AmsterdamDam = Make(52.373100, 4.893300, "Amsterdam Dam Square");
const MapBookmark MapBookmark::RomeColosseum = Make(41.890200, 12.492200, "Rome Colosseum");
const MapBookmark MapBookmark::TokyoShibuyaCrossing = Make(35.659500, 139.700500, "Tokyo Shibuya Crossing");
const MapBookmark MapBookmark::SeoulGyeongbokgung = Make(37.579600, 126.977000, "Seoul Gyeongbokgung");
const MapBookmark MapBookmark::SingaporeMarinaBay = Make(1.283400, 103.860700, "Singapore Marina Bay");
const MapBookmark MapBookmark::HongKongVictoriaPeak = Make(22.275900, 114.145500, "Hong Kong Victoria Peak");

// The size is also written in the header, so a new bookmark means changing both. An extra entry
// fails to compile, while a missing one would leave a last element at (0, 0) with an empty name.
const std::array<MapBookmark, 14> MapBookmark::All = {
    SanFranciscoFerryBuilding, NewYorkTimesSquare, SeattleSpaceNeedle,    TorontoCnTower,       ChicagoMillenniumPark,
    LondonTrafalgarSquare,     ParisEiffelTower,   BerlinBrandenburgGate, AmsterdamDam,         RomeColosseum,
    TokyoShibuyaCrossing,      SeoulGyeongbokgung, SingaporeMarinaBay,    HongKongVictoriaPeak,
};

} // namespace Corvane::Platform
