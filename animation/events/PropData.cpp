/*
 * Builds the ids under which props are attached and found again, such as "3f2a" at Prop_L_Hand
 * giving "3f2aProp_L_Hand".
 */
#include "animation/events/PropData.h"

namespace Ruvadi::Animation::Events
{

std::string GetAttachableId(std::string_view guid, Avatar::Mesh::AttachPoint attachPoint)
{
    // A missing reference names no prop, whatever the point.
    if (guid.empty())
        return {};
    std::string id(guid);
    if (attachPoint != Avatar::Mesh::AttachPoint::None)
        id += Avatar::Mesh::AttachPointName(attachPoint);
    return id;
}

std::string PropData::GetAttachableIdFromPropId() const
{
    // Here the name is governed by the flag alone, so None is not skipped as it is above.
    std::string id = PropId;
    if (AddAttachPointToId)
        id += Avatar::Mesh::AttachPointName(AttachPointToAttachTo);
    return id;
}

} // namespace Ruvadi::Animation::Events
