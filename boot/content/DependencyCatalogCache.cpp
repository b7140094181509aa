/*
 * Converts between the serialized entry array and a map keyed by GUID.
 */
#include "boot/content/DependencyCatalogCache.h"

#include "boot/content/GuidText.h"

namespace Ruvadi::Boot::Content
{

DependencyCatalogCache::Entry::Entry(const Core::Guid& guid, std::string hash)
    : _assetGuid(GuidText::ToCompact(guid)), _assetHash(std::move(hash))
{
}

// A text that does not parse gives the default GUID, so two such entries count as duplicates in
// GetEntries.
Core::Guid DependencyCatalogCache::Entry::Guid() const
{
    return GuidText::Parse(_assetGuid).value_or(Core::Guid{});
}

Core::Result<std::map<Core::Guid, DependencyCatalogCache::Entry>> DependencyCatalogCache::GetEntries() const
{
    std::map<Core::Guid, Entry> entries;
    // emplace leaves an existing key untouched and reports false, which is how a repeated GUID is
    // noticed.
    for (const auto& entry : _entries)
        if (!entries.emplace(entry.Guid(), entry).second)
            return Core::Result<std::map<Core::Guid, Entry>>::Fail(Core::ErrorCode::InvalidInput,
                                                                   "GUID " + entry._assetGuid + " occurs twice");
    return entries;
}

// Only the values are stored, so each entry's own GUID text must agree with its map key.
void DependencyCatalogCache::SetEntries(const std::map<Core::Guid, Entry>& entries)
{
    _entries.clear();
    for (const auto& [guid, entry] : entries)
        _entries.push_back(entry);
}

} // namespace Ruvadi::Boot::Content
