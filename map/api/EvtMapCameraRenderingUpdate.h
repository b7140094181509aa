#pragma once
// Sent on its StaticCh by the map screen when the map is shown (true) or hidden (false); the zoom and location
// cameras render only while it is shown. Main thread only.

namespace Ruvadi::Map
{

struct EvtMapCameraRenderingUpdate
{
    bool ShouldRender = false;
};

} // namespace Ruvadi::Map
