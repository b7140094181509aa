/*
 * Turns the JSON form of the catalog into records and a string table, and answers index lookups on
 * that table. Parsing is all or nothing: the first malformed element ends it with an error naming
 * the element, so no partly read catalog gets out. Whether an index lies inside the table is not
 * checked while parsing; GetString and OutOfTable settle that at lookup.
 */
#include "boot/content/DependencyCatalog.h"

#include "engine/JsonFields.h"

#include <nlohmann/json.hpp>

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

// A missing array passes only when it is not required, and then leaves out empty. On failure out
// may already hold the items before the bad one, so the caller has to drop it, as FromJson does by
// refusing the whole catalog.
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
        if (!Engine::JsonFields::ReadInt(item, index))
            return false;
        out.push_back(index);
    }
    return true;
}

} // namespace

Core::Result<DependencyCatalog> DependencyCatalog::FromJson(std::string_view text)
{
    // Checked first so that an oversized text costs no parsing.
    if (text.size() > kMaxFileBytes)
        return Refuse("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // The serialized form nests four levels deep.
    const auto parsed = Engine::JsonFields::ParseObject(text, 16);
    if (!parsed.Error.empty())
        return Refuse(parsed.Error);
    const Json& root = parsed.Value;
    const auto assets = root.find("_assets");
    const auto strings = root.find("_strings");
    if (assets == root.end() || !assets->is_array())
        return Refuse("no _assets array");
    if (strings == root.end() || !strings->is_array())
        return Refuse("no _strings array");

    // Records refer to strings by position, so an entry that is not text is refused rather than
    // skipped: skipping it would shift every later index. The table's size at that moment is the
    // zero-based position of the bad entry.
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
        // The order of the tests matters: operator[] on a const JSON object requires the key to
        // exist, so contains has to come first.
        if (!item.is_object() || !item.contains("_guidIndex") ||
            !Engine::JsonFields::ReadInt(item["_guidIndex"], record._guidIndex))
            return Refuse(where + " has no 32-bit _guidIndex");
        // An asset without _dep is kept as a record with no dependencies.
        if (const auto deps = item.find("_dep"); deps != item.end())
        {
            if (!deps->is_array())
                return Refuse(where + " has a _dep that is not an array");
            for (const Json& dep : *deps)
            {
                RtDependency dependency;
                if (!dep.is_object() || !dep.contains("_typeIndex") ||
                    !Engine::JsonFields::ReadInt(dep["_typeIndex"], dependency._typeIndex))
                    return Refuse(where + " has a dependency without a 32-bit _typeIndex");
                // _guids must be present, _assetOpt may be absent, and their lengths are not
                // compared. With _guids [2, 3] and _assetOpt [4], string 4 is the option of the
                // asset at string 2, and the one at string 3 has none.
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

// The view points into the catalog's own table, so it must not outlive the catalog. With five
// strings, index 4 is the last that gives a text; -1 and 5 give none.
std::optional<std::string_view> DependencyCatalog::GetString(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _strings.size())
        return std::nullopt;
    return _strings[static_cast<std::size_t>(index)];
}

} // namespace Ruvadi::Boot::Content
