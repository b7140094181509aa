/*
 * Rebuilds the colour list from scratch, so a repeated call leaves 23 entries and not 46, in
 * greens from 1/23 for None up to 1 for Eyebrows.
 */
#include "avatar/MeshHidingSettings.h"

namespace Ruvadi::Avatar
{

void MeshHidingSettings::Initialize()
{
    BodyRegionColors.clear();
    BodyRegionColors.reserve(kBodyRegionCount);
    int position = 0;
    for (const BodyRegion region : AllBodyRegions())
    {
        // Both casts are needed: whole-number division would give 0 for all regions but the last.
        const float green = static_cast<float>(position + 1) / static_cast<float>(kBodyRegionCount);
        BodyRegionColors.emplace_back(region, Engine::Color(0.0f, green, 0.0f, 1.0f));
        ++position;
    }
}

} // namespace Ruvadi::Avatar
