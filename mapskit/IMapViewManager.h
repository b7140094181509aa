#pragma once
// The kit's map views: the stand-in has the main view only, whose centre and radius decide which tiles stream.

#include "mapskit/ViewPoint.h"

#include <cstdint>

namespace Corvane::Platform::Keelmark
{

class IMapViewManager
{
public:
    virtual ~IMapViewManager() = default;
    [[nodiscard]] virtual std::int32_t MainViewId() const = 0;
    // Queues the tile events that move the delivered set to the view's cover (raised by ProcessEvents). Throws
    // std::invalid_argument for another view id or a view point whose cover cannot be computed.
    virtual void SetView(std::int32_t id, const ViewPoint& view) = 0;
};

} // namespace Corvane::Platform::Keelmark
