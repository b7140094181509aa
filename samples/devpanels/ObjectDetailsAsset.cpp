#include "samples/devpanels/ObjectDetailsAsset.h"

namespace Ruvadi::App
{

bool ObjectDetailsAsset::Before(const ObjectDetailsAsset& a, const ObjectDetailsAsset& b)
{
    // The order compares sizes as 64-bit values and never by which side asks, so it stays a valid sort order for
    // sizes of any distance apart.
    if (a.IsSceneEntry() != b.IsSceneEntry())
        return a.IsSceneEntry();
    if (a.IsSceneEntry())
        return a.name < b.name;
    if (a.size != b.size)
        return a.size > b.size;
    return a.name < b.name;
}

} // namespace Ruvadi::App
