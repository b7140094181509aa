/*
 * Holds the part of the registry that does not depend on T. The header's templates turn T into a
 * type_index and a name, and these functions use them to store, erase and look up type-erased
 * entries, which TryGet casts back. Duplicates and wrong types go to Assert, while absent or
 * destroyed instances are only logged.
 */
#include "contacts/common/ServiceLocator.h"

#include "platform/debugging/Assert.h"
#include "platform/debugging/Log.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

ServiceLocator::ServiceLocator(std::string logChannel) : m_logChannel(std::move(logChannel)) {}

bool ServiceLocator::Insert(std::type_index type, std::string_view typeName, std::any instance)
{
    if (m_instanceMap.contains(type))
    {
        // The first registration stays: what was handed out from it keeps reading the same service.
        Debugging::Assert::Fail("Object with type {0} already registered", typeName);
        return false;
    }
    m_instanceMap.emplace(type, Entry{.Instance = std::move(instance), .TypeName = std::string(typeName)});
    return true;
}

void ServiceLocator::Remove(std::type_index type, std::string_view typeName)
{
    if (m_instanceMap.erase(type) == 0)
        Debugging::Log::WarnToChannel(
            m_logChannel, "Attempting to remove instance for type {0} without registered instance", typeName);
}

// The result points into a map node, so it survives other insertions but not the removal of its
// own type or a Clear.
const std::any* ServiceLocator::Find(std::type_index type, std::string_view typeName, LogAbsence log) const
{
    const auto found = m_instanceMap.find(type);
    if (found == m_instanceMap.end())
    {
        if (log == LogAbsence::Yes)
            Debugging::Log::ErrorToChannel(m_logChannel, "Have not registered type {0}", typeName);
        return nullptr;
    }
    return &found->second.Instance;
}

void ServiceLocator::ReportInvalidType(std::string_view instanceType, std::string_view keyType) const
{
    Debugging::Assert::Fail("Registering object with invalid type {0} for type {1}", instanceType, keyType);
}

// The entry of a destroyed component stays in the map, so a new instance under the same type is
// refused until RemoveInstance is called.
void ServiceLocator::ReportGone(std::string_view typeName) const
{
    Debugging::Log::ErrorToChannel(m_logChannel, "The registered instance of type {0} has been destroyed", typeName);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
