/*
 * Keeps the given text as the GUID, and copies it to the runtime key only if it parses.
 */
#include "animation/events/ComponentReferenceAnimEventAction.h"

#include "core/Guid.h"

namespace Ruvadi::Animation::Events
{

ComponentReferenceAnimEventAction::ComponentReferenceAnimEventAction(std::string assetGuid)
    : m_guid(std::move(assetGuid))
{
    if (Core::Guid::Parse(m_guid).has_value())
        m_runtimeKey = m_guid;
}

} // namespace Ruvadi::Animation::Events
