#pragma once
// Authoring data kept beside the dependency catalog: the content hash of every asset GUID when the catalog was
// last built. Nothing at run time reads it. Main thread only.

#include "core/Guid.h"
#include "core/Result.h"
#include "engine/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{

class DependencyCatalogCache final : public Engine::Component
{
public:
    struct Entry
    {
        std::string _assetGuid;
        std::string _assetHash;
        Entry() = default;
        Entry(const Core::Guid& guid, std::string hash);
        [[nodiscard]] Core::Guid Guid() const;
        [[nodiscard]] const std::string& Hash() const { return _assetHash; }
        void SetHash(std::string hash) { _assetHash = std::move(hash); }
    };

    // The entries by GUID, in array order; a GUID that occurs twice is refused (the map cannot hold both).
    [[nodiscard]] Core::Result<std::map<Core::Guid, Entry>> GetEntries() const;
    // Replaces the array by the map's entries in the map's order.
    void SetEntries(const std::map<Core::Guid, Entry>& entries);
    std::vector<Entry> _entries;
};

} // namespace Ruvadi::Boot::Content
