#include "engine/ContentCatalog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Ruvadi::Engine
{
namespace
{

using Json = nlohmann::json;

ContentCatalog::Parsed Refuse(std::string reason)
{
    return {{}, "content catalog refused: " + std::move(reason)};
}

// A text member, or the empty text when absent; false when present with another type.
bool ReadText(const Json& object, const char* name, std::string& out)
{
    const auto found = object.find(name);
    if (found == object.end())
        return true;
    if (!found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

} // namespace

ContentCatalog::Parsed ContentCatalog::Parse(std::string_view text)
{
    // Depth is bounded by the format (four levels); the parser's own recursion is bounded by nesting of the text,
    // so a hostile file of deep brackets is refused before parsing.
    constexpr int kMaxDepth = 16;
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
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxDepth)
                return Refuse("nested too deeply");
        }
        else if (c == ']' || c == '}')
            --depth;
    }

    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded())
        return Refuse("not JSON");
    if (!root.is_object())
        return Refuse("not an object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
        return Refuse("version is not 1");
    const auto locators = root.find("locators");
    if (locators == root.end() || !locators->is_array())
        return Refuse("no locators array");

    Parsed parsed;
    for (std::size_t i = 0; i < locators->size(); ++i)
    {
        const Json& locator = (*locators)[i];
        const std::string where = "locator " + std::to_string(i);
        if (!locator.is_object())
            return Refuse(where + " is not an object");
        std::string id;
        if (!ReadText(locator, "id", id) || id.empty())
            return Refuse(where + " has no id");
        const auto entries = locator.find("entries");
        if (entries == locator.end() || !entries->is_array())
            return Refuse(where + " has no entries array");
        auto made = std::make_shared<ResourceLocator>(id);
        for (std::size_t e = 0; e < entries->size(); ++e)
        {
            const Json& entry = (*entries)[e];
            const std::string at = where + " entry " + std::to_string(e);
            std::string key;
            if (!entry.is_object() || !ReadText(entry, "key", key) || key.empty())
                return Refuse(at + " has no key");
            const auto locations = entry.find("locations");
            if (locations == entry.end() || !locations->is_array() || locations->empty())
                return Refuse(at + " has no locations");
            for (const Json& location : *locations)
            {
                ResourceLocation found;
                if (!location.is_object() || !ReadText(location, "internalId", found.InternalId) ||
                    found.InternalId.empty())
                    return Refuse(at + " has a location without internalId");
                if (!ReadText(location, "providerData", found.ProviderData))
                    return Refuse(at + " has a providerData that is not text");
                if (const auto size = location.find("size"); size != location.end())
                {
                    if (!size->is_number_integer() || size->get<std::int64_t>() < 0)
                        return Refuse(at + " has a size that is not a count of bytes");
                    found.DownloadBytes = size->get<std::int64_t>();
                }
                made->Add(key, std::move(found));
            }
        }
        parsed.Locators.push_back(std::move(made));
    }
    return parsed;
}

ContentCatalog::Parsed ContentCatalog::Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Refuse("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

} // namespace Ruvadi::Engine
