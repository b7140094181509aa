#include "animation/events/PropData.h"

namespace Ruvadi::Animation::Events
{

std::string GetAttachableId(std::string_view guid, Avatar::AttachPoint attachPoint)
{
    // A missing reference names no prop, whatever the point.
    if (guid.empty())
        return {};
    std::string id(guid);
    if (attachPoint != Avatar::AttachPoint::None)
        id += Avatar::AttachPointName(attachPoint);
    return id;
}

std::string PropData::GetAttachableIdFromPropId() const
{
    std::string id = PropId;
    if (AddAttachPointToId)
        id += Avatar::AttachPointName(AttachPointToAttachTo);
    return id;
}

} // namespace Ruvadi::Animation::Events
