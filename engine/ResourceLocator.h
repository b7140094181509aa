#pragma once
// One resource locator of the content system: an ordered list of keys (addresses, GUID texts, labels), each
// mapping to one or more locations. Locations have stable addresses for the locator's life, so callers may key maps
// by them. Main thread only.

#include "engine/ResourceLocation.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{

class ResourceLocator
{
public:
    explicit ResourceLocator(std::string id) : m_id(std::move(id)) {}
    ResourceLocator(const ResourceLocator&) = delete;
    ResourceLocator& operator=(const ResourceLocator&) = delete;

    [[nodiscard]] const std::string& LocatorId() const { return m_id; }
    // Keys in the order they were added.
    [[nodiscard]] const std::vector<std::string>& Keys() const { return m_keys; }

    // Adds a location under the key (a new key goes to the end of the key order) and returns it. A location of the
    // same content (internal id and provider data) already in the locator is shared, not added again.
    const ResourceLocation& Add(std::string_view key, ResourceLocation location);
    // The locations of the key, in the order they were added; empty when the key is unknown.
    [[nodiscard]] const std::vector<const ResourceLocation*>& Locate(std::string_view key) const;

private:
    std::string m_id;
    std::vector<std::string> m_keys;
    std::map<std::string, std::vector<const ResourceLocation*>, std::less<>> m_byKey;
    std::deque<ResourceLocation> m_locations;                             // stable storage
    std::unordered_map<std::string, const ResourceLocation*> m_byContent; // internal id and provider data
};

} // namespace Ruvadi::Engine
