/*
 * Keeps one process-wide observer pointer, which the setter replaces and the getter returns.
 */
#include "map/screens/IMapScreenRoadObserver.h"

namespace Ruvadi::Map::Screens
{
namespace
{

IMapScreenRoadObserver* s_observer = nullptr;

} // namespace

void SetMapScreenRoadObserver(IMapScreenRoadObserver* observer)
{
    // Not owned: the previous observer is forgotten, not deleted.
    s_observer = observer;
}

IMapScreenRoadObserver* MapScreenRoadObserver()
{
    return s_observer;
}

} // namespace Ruvadi::Map::Screens
