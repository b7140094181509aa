/*
 * Implements the map-view manager by forwarding to MapBindings, converting between ViewPoint and
 * the native record on the way; these methods keep no copy of a view, so a query asks the plug-in
 * again.
 */
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/MapBindings.h"

namespace Corvane::Platform::Mirrin
{

std::int32_t MapViewManager::MaxViews() const
{
    return MapBindings::GetMaxViews();
}

std::int32_t MapViewManager::NumViews() const
{
    return MapBindings::GetViewCount();
}

std::int32_t MapViewManager::AddView(const ViewPoint& view)
{
    return MapBindings::AddView(view.Data());
}

ViewPoint MapViewManager::GetView(std::int32_t id) const
{
    return ViewPoint::From(MapBindings::GetView(id));
}

void MapViewManager::RemoveView(std::int32_t id)
{
    MapBindings::RemoveView(id);
}

void MapViewManager::SetView(std::int32_t id, const ViewPoint& view)
{
    MapBindings::SetView(id, view.Data());
}

} // namespace Corvane::Platform::Mirrin
