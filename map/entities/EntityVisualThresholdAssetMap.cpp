/*
 * Keeps each interaction band's visual as an asset reference and copies the entries both on the
 * way in and on the way out. A copy carries the band and the asset id but no started load, so
 * stored entries and callers' entries never share an operation.
 */
#include "map/entities/EntityVisualThresholdAssetMap.h"

namespace Ruvadi::Map::Entities
{

namespace
{
EntityVisibilityAssetMapEntry CopyEntry(const EntityVisibilityAssetMapEntry& entry)
{
    EntityVisibilityAssetMapEntry copy;
    copy.interactionState = entry.interactionState;
    // A band that shows nothing stays that way: its copy has no reference either, rather than one
    // with an empty id.
    if (entry.visualReference)
        copy.visualReference = entry.visualReference->CopyReference();
    return copy;
}
} // namespace

const Engine::ObjectTemplate* EntityVisualReference::Asset() const
{
    // The optional is tested before the handle in it, and the result is read only from a valid
    // handle that has succeeded; a running or failed load gives null.
    if (!m_operation || !m_operation->IsValid() || m_operation->Status() != Engine::AsyncOperationStatus::Succeeded)
        return nullptr;
    return m_operation->Result();
}

EntityVisualThresholdAssetMap::EntityVisualThresholdAssetMap(std::string name,
                                                             std::vector<EntityVisibilityAssetMapEntry> entries)
    : Engine::DataAsset(std::move(name))
{
    AddEntries(entries);
}

std::vector<EntityVisibilityAssetMapEntry> EntityVisualThresholdAssetMap::GetEntries() const
{
    std::vector<EntityVisibilityAssetMapEntry> copies;
    copies.reserve(_entries.size());
    for (const auto& entry : _entries)
        copies.push_back(CopyEntry(entry));
    return copies;
}

void EntityVisualThresholdAssetMap::AddEntries(std::span<const EntityVisibilityAssetMapEntry> newEntries)
{
    for (const auto& entry : newEntries)
        _entries.push_back(CopyEntry(entry));
}

} // namespace Ruvadi::Map::Entities
