/*
 * Indexes copies of the mask entries by region once, so changes to the list after the first read
 * do not show.
 */
#include "avatar/BodyPartRegionSet.h"

namespace Ruvadi::Avatar
{

const std::map<BodyRegion, BodyRegionMeshMask>& BodyPartRegionSet::BodyRegionMeshMasksDict() const
{
    if (!m_dict.has_value())
    {
        m_dict.emplace();
        for (const BodyRegionMeshMask& entry : BodyRegionMeshMasks)
            m_dict->insert_or_assign(entry.Region, entry);
    }
    return *m_dict;
}

} // namespace Ruvadi::Avatar
