/*
 * Turns the catalogue's JSON document into a shared, const AppInfoList and answers lookups on it.
 * Read loads the text from the run's content and hands it to Parse, which checks the root object,
 * then runs ReadEntry on the list's items in order. The first problem found stops the work, and
 * the caller gets null and one message instead of a partly filled list. GetInfoForApp then
 * searches the finished list, and an entry found there builds its own store address.
 */
#include "contacts/crossgame/AppInfoList.h"

#include "core/Format.h"
#include "engine/FileStore.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

using nlohmann::json;
using Ruvadi::Core::Format;

// Applied by Read when it loads the file; Parse itself sets no limit on the length of its text.
constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
// A valid document nests three containers: the root object, the InfoList array and an entry
// object.
constexpr int kMaxNesting = 4;
// Far beyond the maker's catalogue, low enough that a damaged file cannot fill memory.
constexpr std::size_t kMaxEntries = 256;

struct Member
{
    const char* Name;
    std::string AppInfo::*Field;
};
// Drives both passes of ReadEntry: the names accepted and the fields filled. A new text field of
// AppInfo needs a row here and a larger array size; without the row, a document that carries the
// field is refused as having an unknown member.
constexpr std::array<Member, 9> kMembers = {{
    {"AppKey", &AppInfo::AppKey},
    {"GameImage", &AppInfo::GameImage},
    {"GameTitleKey", &AppInfo::GameTitleKey},
    {"GameDescriptionKey", &AppInfo::GameDescriptionKey},
    {"GameIdIos", &AppInfo::GameIdIos},
    {"GameIdAndroid", &AppInfo::GameIdAndroid},
    {"WebInfoLink", &AppInfo::WebInfoLink},
    {"HelpArticleLink", &AppInfo::HelpArticleLink},
    {"ContactHelpArticleLink", &AppInfo::ContactHelpArticleLink},
}};

// The reason the entry is refused; empty when it reads.
std::string ReadEntry(const json& item, AppInfo& info)
{
    if (!item.is_object())
        return "not an object";
    // Names are checked before any value is read, so a misspelt member is reported by its own
    // name. nlohmann::json keeps object keys sorted, so of several unknown members the
    // alphabetically first is named.
    for (const auto& member : item.items())
    {
        const std::string& key = member.key();
        if (std::none_of(kMembers.begin(), kMembers.end(), [&key](const Member& m) { return key == m.Name; }))
            return Format("unknown member \"{0}\"", key);
    }
    for (const auto& member : kMembers)
        if (!Ruvadi::Engine::JsonFields::ReadText(item, member.Name, info.*member.Field))
            return Format("{0}: not a text", member.Name);
    // GetInfoForApp answers null for the empty key, so an entry without a key could never be
    // found.
    if (info.AppKey.empty())
        return "no AppKey";
    return {};
}

} // namespace

std::string AppInfo::GetApplicationUrl() const
{
    if (GameIdAndroid.empty())
        return {};
    return Format(AppInfoList::kApplicationUrlFormat, GameIdAndroid);
}

const AppInfo* AppInfoList::GetInfoForApp(std::string_view appKey) const
{
    if (appKey.empty())
        return nullptr;
    // Parse does not refuse duplicate keys: with two entries of one key, the later one is never
    // returned. The pointer goes into the vector, so it holds only while the list lives and
    // InfoList is not changed.
    const auto found =
        std::find_if(InfoList.begin(), InfoList.end(), [&](const AppInfo& info) { return info.AppKey == appKey; });
    return found != InfoList.end() ? &*found : nullptr;
}

// Each check writes its finding to `reason`, and the single exit at the end adds the file name. A
// third entry without a key gives "crossgame/AppInfoList.json: InfoList[2]: no AppKey" when called
// from Read, as the index counts from zero.
std::shared_ptr<const AppInfoList> AppInfoList::Parse(std::string_view text, std::string_view file, std::string* error)
{
    std::string reason;
    auto list = std::make_shared<AppInfoList>();
    auto parsed = Ruvadi::Engine::JsonFields::ParseObject(text, kMaxNesting);
    if (!parsed.Error.empty())
        reason = Format("document: {0}", parsed.Error);
    else
    {
        for (const auto& [key, value] : parsed.Value.items())
            if (key != "InfoList")
            {
                reason = Format("document: unknown member \"{0}\"", key);
                break;
            }
        // An absent list is the empty catalogue.
        const auto entries = parsed.Value.find("InfoList");
        // Needs an empty `reason`, so that an unknown root member already found is not overwritten
        // by a complaint about the list.
        const bool hasList = reason.empty() && entries != parsed.Value.end();
        if (hasList && !entries->is_array())
            reason = "InfoList: not a list";
        else if (hasList && entries->size() > kMaxEntries)
            reason = "InfoList: too many entries";
        else if (hasList)
            for (std::size_t i = 0; i < entries->size() && reason.empty(); ++i)
            {
                // A fresh entry for each item, moved into the list only once it has read
                // completely. The loop condition tests `reason`, so the first refused entry ends
                // the loop.
                AppInfo info;
                if (auto refused = ReadEntry((*entries)[i], info); !refused.empty())
                    reason = Format("InfoList[{0}]: {1}", i, refused);
                else
                    list->InfoList.push_back(std::move(info));
            }
    }
    // `error` may be null when the caller wants no text. On success it is left untouched, so
    // callers must judge by the returned pointer and not by the string.
    if (!reason.empty())
    {
        if (error != nullptr)
            *error = Format("{0}: {1}", file, reason);
        return nullptr;
    }
    return list;
}

std::shared_ptr<const AppInfoList> AppInfoList::Read(const Ruvadi::Engine::Runtime& runtime, std::string* error)
{
    // Serves as the path below the content folder and as the document's name in errors, which
    // keeps the full path out of messages.
    const std::string name = Format("{0}.json", kContentKey);
    const auto file = std::filesystem::path(runtime.App().ContentPath) / name;
    auto content = Ruvadi::Engine::FileStore::ReadContent(file, kMaxDocumentBytes);
    if (!content.Result.Ok())
    {
        if (error != nullptr)
            *error = Format("{0}: cannot be read", name);
        return nullptr;
    }
    return Parse(content.Bytes, name, error);
}

} // namespace Corvane::Platform::CrossGameSocial
