#include "boot/content/DependencyCatalog.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Ruvadi::Boot::Content
{
namespace
{

using Json = nlohmann::json;

Core::Result<DependencyCatalog> Refuse(std::string reason)
{
    return Core::Result<DependencyCatalog>::Fail(Core::ErrorCode::InvalidInput,
                                                 "dependency catalog refused: " + std::move(reason));
}

template <typename Int> bool ReadInt(const Json& value, Int& out)
{
    if (!value.is_number_integer())
        return false;
    const auto wide = value.get<std::int64_t>();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    if (wide < std::numeric_limits<Int>::min() || wide > std::numeric_limits<Int>::max())
        return false;
    out = static_cast<Int>(wide);
    return true;
}

bool ReadIndices(const Json& object, const char* name, std::vector<std::int16_t>& out, bool required)
{
    const auto found = object.find(name);
    if (found == object.end())
        return !required;
    if (!found->is_array())
        return false;
    out.reserve(found->size());
    for (const Json& item : *found)
    {
        std::int16_t index = 0;
        if (!ReadInt(item, index))
            return false;
        out.push_back(index);
    }
    return true;
}

// The serialized form nests four levels; deeper text is hostile and is refused before the parser recurses.
bool NestsWithin(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > maxDepth)
            return false;
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

} // namespace

Core::Result<DependencyCatalog> DependencyCatalog::FromJson(std::string_view text)
{
    if (text.size() > kMaxFileBytes)
        return Refuse("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    if (!NestsWithin(text, 16))
        return Refuse("nested too deeply");
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded())
        return Refuse("not JSON");
    if (!root.is_object())
        return Refuse("not an object");
    const auto assets = root.find("_assets");
    const auto strings = root.find("_strings");
    if (assets == root.end() || !assets->is_array())
        return Refuse("no _assets array");
    if (strings == root.end() || !strings->is_array())
        return Refuse("no _strings array");

    std::vector<std::string> table;
    table.reserve(strings->size());
    for (const Json& item : *strings)
    {
        if (!item.is_string())
            return Refuse("string " + std::to_string(table.size()) + " is not text");
        table.push_back(item.get<std::string>());
    }
    std::vector<RtAsset> records;
    records.reserve(assets->size());
    for (const Json& item : *assets)
    {
        const std::string where = "asset " + std::to_string(records.size());
        RtAsset record;
        if (!item.is_object() || !item.contains("_guidIndex") || !ReadInt(item["_guidIndex"], record._guidIndex))
            return Refuse(where + " has no 32-bit _guidIndex");
        if (const auto deps = item.find("_dep"); deps != item.end())
        {
            if (!deps->is_array())
                return Refuse(where + " has a _dep that is not an array");
            for (const Json& dep : *deps)
            {
                RtDependency dependency;
                if (!dep.is_object() || !dep.contains("_typeIndex") ||
                    !ReadInt(dep["_typeIndex"], dependency._typeIndex))
                    return Refuse(where + " has a dependency without a 32-bit _typeIndex");
                if (!ReadIndices(dep, "_guids", dependency._guids, true) ||
                    !ReadIndices(dep, "_assetOpt", dependency._assetOpt, false))
                    return Refuse(where + " has a dependency whose indices are not 16-bit integers");
                record._dep.push_back(std::move(dependency));
            }
        }
        records.push_back(std::move(record));
    }
    return DependencyCatalog(std::move(records), std::move(table));
}

std::optional<std::string_view> DependencyCatalog::GetString(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _strings.size())
        return std::nullopt;
    return _strings[static_cast<std::size_t>(index)];
}

} // namespace Ruvadi::Boot::Content
