#pragma once
// The kit's tile events: a tile became ready, or a delivered tile was deleted. Both are raised only from inside
// KeelmarkMapsSystem::ProcessEvents, on the caller's thread, once per tile and event; a handler keeps the tile for
// as long as it needs it. Handlers are added and removed by the id Add gives back.

#include "mapskit/IMapTile.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvane::Platform::Keelmark
{

class ITileStreamService
{
public:
    using TileHandler = std::function<void(const std::shared_ptr<const IMapTile>& tile)>;
    using HandlerId = std::uint64_t;

    virtual ~ITileStreamService() = default;
    virtual HandlerId AddMapTileDataReady(TileHandler handler) = 0;
    virtual void RemoveMapTileDataReady(HandlerId id) = 0;
    virtual HandlerId AddMapTileDeleted(TileHandler handler) = 0;
    virtual void RemoveMapTileDeleted(HandlerId id) = 0;
};

} // namespace Corvane::Platform::Keelmark
