/*
 * Turns catalog text into resource locators, or into one error that says where the text went
 * wrong. Read fetches the bytes through FileStore and hands them to Parse, which walks locators,
 * entries and locations in file order and checks each value before using it. The outcome is all or
 * nothing: the first fault ends the walk through Refuse, and locators already built are dropped
 * with it.
 */
#include "engine/ContentCatalog.h"

#include "engine/AssetBundleCache.h"
#include "engine/FileStore.h"
#include "engine/JsonFields.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Ruvadi::Engine
{
namespace
{

using Json = nlohmann::json;

// Gives every refusal the same prefix and an empty locator list, so callers can tell failure by
// Error alone.
ContentCatalog::Parsed Refuse(std::string reason)
{
    return {{}, "content catalog refused: " + std::move(reason)};
}

// The "bundle" member of a location: the bundle request options; the empty text when they are sound.
std::string ReadBundleOptions(const Json& bundle, AssetBundleRequestOptions& options)
{
    using JsonFields::ReadInt;
    using JsonFields::ReadText;
    if (!bundle.is_object())
        return "bundle options that are not an object";
    if (!ReadText(bundle, "bundleName", options.BundleName) || !AssetBundleCache::IsPlainName(options.BundleName))
        return "a bundleName that is not a plain name";
    // An empty hash is accepted, so the plain-name check applies only to one that has text.
    if (!ReadText(bundle, "hash", options.Hash) ||
        (!options.Hash.empty() && !AssetBundleCache::IsPlainName(options.Hash)))
        return "a hash that is not a plain name";
    // The reads run in order and stop at the first failure, so one message covers all six numbers.
    if (!ReadInt(bundle, "crc", options.Crc) || !ReadInt(bundle, "timeout", options.Timeout) ||
        !ReadInt(bundle, "redirectLimit", options.RedirectLimit) ||
        !ReadInt(bundle, "retryCount", options.RetryCount) ||
        !ReadInt(bundle, "assetLoadMode", options.AssetLoadMode) || !ReadInt(bundle, "bundleSize", options.BundleSize))
        return "a bundle number of the wrong type or range";
    // Only these three are refused when negative; redirectLimit and assetLoadMode keep the value
    // that was read.
    if (options.Timeout < 0 || options.RetryCount < 0 || options.BundleSize < 0)
        return "a negative time-out, retry count or size";
    // Pairs each JSON name with the option it fills. A missing flag keeps the option's default,
    // while 1 or "true" in quotes is refused because only a JSON boolean counts.
    for (const auto& [name, flag] :
         {std::pair{"useCrcForCachedBundle", &options.UseCrcForCachedBundle},
          std::pair{"useWebRequestForLocalBundles", &options.UseUnityWebRequestForLocalBundles},
          std::pair{"clearOtherCachedVersionsWhenLoaded", &options.ClearOtherCachedVersionsWhenLoaded}})
    {
        const auto found = bundle.find(name);
        if (found == bundle.end())
            continue;
        if (!found->is_boolean())
            return std::string("a ") + name + " that is not true or false";
        *flag = found->get<bool>();
    }
    return {};
}

} // namespace

// Messages carry zero-based positions, so a fault in the fourth entry of the first locator starts
// with "locator 0 entry 3".
ContentCatalog::Parsed ContentCatalog::Parse(std::string_view text)
{
    // The format nests four levels deep.
    const auto object = JsonFields::ParseObject(text, 16);
    if (!object.Error.empty())
        return Refuse(object.Error);
    const Json& root = object.Value;
    const auto version = root.find("version");
    // The type is tested before the value is taken, since get on a string would throw. Both "1"
    // and 1.0 are refused, because neither is stored as an integer.
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
        return Refuse("version is not 1");
    const auto locators = root.find("locators");
    if (locators == root.end() || !locators->is_array())
        return Refuse("no locators array");

    // Filled one finished locator at a time; a later refusal returns a fresh result instead of
    // this one.
    Parsed parsed;
    for (std::size_t i = 0; i < locators->size(); ++i)
    {
        const Json& locator = (*locators)[i];
        const std::string where = "locator " + std::to_string(i);
        if (!locator.is_object())
            return Refuse(where + " is not an object");
        std::string id;
        if (!JsonFields::ReadText(locator, "id", id) || id.empty())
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
            // The object test comes first, so the field reader is not handed an entry of another
            // type.
            if (!entry.is_object() || !JsonFields::ReadText(entry, "key", key) || key.empty())
                return Refuse(at + " has no key");
            const auto locations = entry.find("locations");
            // An empty array is refused too, so a key that gets through has at least one location.
            if (locations == entry.end() || !locations->is_array() || locations->empty())
                return Refuse(at + " has no locations");
            for (const Json& location : *locations)
            {
                ResourceLocation found;
                if (!location.is_object() || !JsonFields::ReadText(location, "internalId", found.InternalId) ||
                    found.InternalId.empty())
                    return Refuse(at + " has a location without internalId");
                if (!JsonFields::ReadText(location, "providerData", found.ProviderData))
                    return Refuse(at + " has a providerData that is not text");
                if (!JsonFields::ReadInt(location, "size", found.DownloadBytes) || found.DownloadBytes < 0)
                    return Refuse(at + " has a size that is not a count of bytes");
                // The member is optional: leaving it out skips the options, but "bundle": null
                // counts as present and is refused as not an object.
                if (const auto bundle = location.find("bundle"); bundle != location.end())
                {
                    AssetBundleRequestOptions options;
                    if (const auto error = ReadBundleOptions(*bundle, options); !error.empty())
                        return Refuse(at + " has " + error);
                    // Shared as const, so holders of the location can read the options but not
                    // alter them through this pointer.
                    found.Data = std::make_shared<const AssetBundleRequestOptions>(std::move(options));
                }
                // Called once per location, so a key with three locations is added three times, in
                // file order.
                made->Add(key, std::move(found));
            }
        }
        parsed.Locators.push_back(std::move(made));
    }
    return parsed;
}

ContentCatalog::Parsed ContentCatalog::Read(const std::filesystem::path& file)
{
    const auto read = FileStore::Read(file, kMaxFileBytes);
    // A file that is missing, too large or otherwise unreadable comes back in the same form as
    // malformed text, with the store's message as the reason.
    if (!read.Result.Ok())
        return Refuse(read.Result.Message);
    return Parse(read.Bytes);
}

} // namespace Ruvadi::Engine
