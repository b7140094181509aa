#pragma once
// A started maps kit: its tile events and its views. Owned by whoever started it; Shutdown releases what it holds
// (pending events are dropped, delivered tiles stay valid for their holders). The started kit is also in the service
// locator (Singleton<IKeelmarkMapsSystem>) for its life, the kit's own way in.

#include "mapskit/IMapViewManager.h"
#include "mapskit/ITileStreamService.h"

namespace Corvane::Platform::Keelmark
{

class IKeelmarkMapsSystem
{
public:
    virtual ~IKeelmarkMapsSystem() = default;
    [[nodiscard]] virtual ITileStreamService& TileStreamService() = 0;
    [[nodiscard]] virtual IMapViewManager& MapViewManager() = 0;
    // Raises the pending tile events on the caller's thread; once per frame.
    virtual void ProcessEvents() = 0;
    virtual void Shutdown() = 0;
};

} // namespace Corvane::Platform::Keelmark
