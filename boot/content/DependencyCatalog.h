#pragma once
// The dependency catalog: for every asset GUID that refers to others, the GUIDs it refers to, grouped by dependency
// type, with an option text per referred asset. Every text is an index into one string table. It is an engine
// component on the addressable template object "dependency_catalog" (MAIN); the asset loader reads it at start-up.
// Its serialized form (the fixture and content-build file) is JSON with the same field names:
//
//     {"_assets": [{"_guidIndex": 0, "_dep": [{"_typeIndex": 1, "_guids": [2, 3], "_assetOpt": [4]}]}],
//      "_strings": ["5f0c...", "prefab", "9a1b...", "77e0...", "hd"]}
//
// Main thread only.

#include "core/Result.h"
#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{

struct RtDependency
{
    std::int32_t _typeIndex = -1;
    std::vector<std::int16_t> _guids;    // string-table indices of the referred assets' GUIDs
    std::vector<std::int16_t> _assetOpt; // parallel to _guids, possibly shorter: the option texts
};

struct RtAsset
{
    std::int32_t _guidIndex = -1;
    std::vector<RtDependency> _dep;
};

class DependencyCatalog final : public Engine::Component
{
public:
    static constexpr const char* MAIN = "dependency_catalog";
    // Serialized files larger than this are refused before parsing.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    DependencyCatalog() = default;
    DependencyCatalog(std::vector<RtAsset> assets, std::vector<std::string> strings)
        : _assets(std::move(assets)), _strings(std::move(strings))
    {
    }

    // Reads the serialized form; a malformed text is an error naming what is wrong.
    [[nodiscard]] static Core::Result<DependencyCatalog> FromJson(std::string_view text);
    DependencyCatalog(DependencyCatalog&& other) noexcept
        : _assets(std::move(other._assets)), _strings(std::move(other._strings))
    {
    }

    [[nodiscard]] const std::vector<RtAsset>& Assets() const { return _assets; }
    [[nodiscard]] const std::vector<std::string>& Strings() const { return _strings; }
    // The text at the index: none below 0, as the table is written. An index at or past the end is no text as
    // well; the caller reports it (OutOfTable).
    [[nodiscard]] std::optional<std::string_view> GetString(std::int32_t index) const;
    [[nodiscard]] bool OutOfTable(std::int32_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) >= _strings.size();
    }

private:
    std::vector<RtAsset> _assets;
    std::vector<std::string> _strings;
};

} // namespace Ruvadi::Boot::Content
