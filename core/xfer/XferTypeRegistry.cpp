/*
 * Looks up registered types and enumerations, answering an unknown one with an empty string, null
 * or false instead of an error.
 */
#include "core/xfer/XferTypeRegistry.h"

namespace Ruvadi::Core::Xfer
{

std::string XferTypeRegistry::NameOf(const IXferable& value) const
{
    // IXferable is polymorphic, so typeid on the reference yields the derived type that Register
    // stored.
    const auto found = m_names.find(std::type_index(typeid(value)));
    return found != m_names.end() ? found->second : std::string();
}

std::shared_ptr<IXferable> XferTypeRegistry::Create(std::string_view fullName) const
{
    const auto found = m_factories.find(fullName);
    return found != m_factories.end() ? found->second() : nullptr;
}

bool XferTypeRegistry::HasEnum(std::string_view fullName) const
{
    return m_enums.find(fullName) != m_enums.end();
}

} // namespace Ruvadi::Core::Xfer
