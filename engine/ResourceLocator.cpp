#include "engine/ResourceLocator.h"

#include <algorithm>

namespace Ruvadi::Engine
{

const ResourceLocation& ResourceLocator::Add(std::string_view key, ResourceLocation location)
{
    // One location per piece of content: every key that leads to it shares it, so maps keyed by location see
    // the same content whichever key found it.
    std::string identity = location.InternalId + '\n' + location.ProviderData;
    if (location.Data)
        identity += '\n' + location.Data->BundleName + '\n' + location.Data->Hash;
    auto [slot, added] = m_byContent.try_emplace(std::move(identity), nullptr);
    if (added)
        slot->second = &m_locations.emplace_back(std::move(location));
    const ResourceLocation& stored = *slot->second;
    auto found = m_byKey.find(key);
    if (found == m_byKey.end())
    {
        m_keys.emplace_back(key);
        found = m_byKey.emplace(std::string(key), std::vector<const ResourceLocation*>{}).first;
    }
    if (std::find(found->second.begin(), found->second.end(), &stored) == found->second.end())
        found->second.push_back(&stored);
    return stored;
}

const std::vector<const ResourceLocation*>& ResourceLocator::Locate(std::string_view key) const
{
    static const std::vector<const ResourceLocation*> kNone;
    const auto found = m_byKey.find(key);
    return found != m_byKey.end() ? found->second : kNone;
}

} // namespace Ruvadi::Engine
