#pragma once
// A developer hook: what the app's road prints of the map. The map manager calls it on the main thread; a null
// observer (the default) is never called.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Map
{

class IMapRoadObserver
{
public:
    virtual ~IMapRoadObserver() = default;
    // The first view point handed to the kit and the plug-in; later views are not reported.
    virtual void OnMapViewSent(double latitudeDeg, double longitudeDeg, float mapRadiusM, float gameRadiusM) = 0;
    virtual void OnMapTileBuilt(std::uint64_t tileId, int level, int x, int y) = 0;
    virtual void OnMapTileDeleted(std::uint64_t tileId, int level, int x, int y) = 0;
    // The maps kit failed to start: the map shows no tiles for the rest of the run.
    virtual void OnMapKitFailed(std::string_view reason) = 0;
};

} // namespace Ruvadi::Map
