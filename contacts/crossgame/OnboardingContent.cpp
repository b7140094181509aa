/*
 * Turns JSON content documents into the onboarding structures and accepts a document whole or not
 * at all. The Read functions fetch the text and hand it to the Parse functions, where Root checks
 * the syntax and a Reader checks members and enumeration names. A Reader remembers that something
 * failed, so parsing can go on with placeholder values until Result looks at it once at the end.
 * The name tables also serve the public name lookups.
 */
#include "contacts/crossgame/OnboardingContent.h"

#include "contacts/common/ContentDocumentReader.h"
#include "core/Format.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using nlohmann::json;
using SocialClientApis::FeatureType;

// Passed along with each fetch as the limit for one document: 64 * 1024 is 65536 bytes.
constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
// The deepest document read here needs three levels: the root object, its InfoList and an entry
// object.
constexpr int kMaxNesting = 6;
// Far beyond what an introduction lists, low enough that a damaged file cannot fill memory.
constexpr std::size_t kMaxEntries = 64;

// Read in both directions, by Named and by NameOf. The names are matched exactly, including case.
// Change the array size together with the rows: a size that is too large compiles and adds rows
// with an empty name, which an empty text in a document would then match.
constexpr std::array<std::pair<std::string_view, OnboardingType>, 5> kOnboardingTypes = {{
    {"PROFILE", OnboardingType::PROFILE},
    {"CROSS_GAME_FRIEND_LIST", OnboardingType::CROSS_GAME_FRIEND_LIST},
    {"ONLINE_STATUS_OVERVIEW", OnboardingType::ONLINE_STATUS_OVERVIEW},
    {"ONLINE_STATUS_TOGGLE", OnboardingType::ONLINE_STATUS_TOGGLE},
    {"ADDRESS_BOOK_IMPORT", OnboardingType::ADDRESS_BOOK_IMPORT},
}};

// A feature name without a row here makes the whole document fail, so a new feature needs its row
// before content may use it.
constexpr std::array<std::pair<std::string_view, FeatureType>, 9> kFeatureTypes = {{
    {"ONLINE_STATUS", FeatureType::ONLINE_STATUS},
    {"CORVANE_PROFILE", FeatureType::CORVANE_PROFILE},
    {"CROSS_GAME_FRIENDS_LIST", FeatureType::CROSS_GAME_FRIENDS_LIST},
    {"SEND_GAME_INVITE", FeatureType::SEND_GAME_INVITE},
    {"RECEIVE_GAME_INVITE", FeatureType::RECEIVE_GAME_INVITE},
    {"NICKNAME", FeatureType::NICKNAME},
    {"CROSS_GAME_ONLINE_STATUS", FeatureType::CROSS_GAME_ONLINE_STATUS},
    {"SHARED_FRIEND_GRAPH", FeatureType::SHARED_FRIEND_GRAPH},
    {"ADDRESS_BOOK_IMPORT", FeatureType::ADDRESS_BOOK_IMPORT},
}};

template <typename E, std::size_t N>
std::optional<E> Named(const std::array<std::pair<std::string_view, E>, N>& table, std::string_view name)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) { return row.first == name; });
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

// The shared strict reader with the enumerations' names.
class Reader : public ContentDocumentReader
{
public:
    explicit Reader(std::string_view file) : ContentDocumentReader(file, kMaxEntries) {}

    // A name of the table (a text, present); the place names the member.
    template <typename E, std::size_t N>
    E Enum(const json& value, std::string_view at, const std::array<std::pair<std::string_view, E>, N>& table)
    {
        // The failure is recorded in the reader, and the returned E{} only fills the place.
        // Callers must check Failed, or go through Result, before they use the value.
        if (!value.is_string())
        {
            Fail(at, "not a text");
            return E{};
        }
        const auto& name = value.get_ref<const std::string&>();
        const auto found = Named(table, name);
        if (!found)
        {
            Fail(at, Ruvadi::Core::Format("unknown \"{0}\"", name));
            return E{};
        }
        return *found;
    }

    template <typename E, std::size_t N>
    E EnumMember(const json& object, const char* name, std::string_view path,
                 const std::array<std::pair<std::string_view, E>, N>& table)
    {
        // The place is put together for the message: path "InfoList[2]" and name "FeatureType"
        // give "InfoList[2].FeatureType".
        const std::string at = Ruvadi::Core::Format("{0}.{1}", path, name);
        const auto found = object.find(name);
        if (found == object.end())
        {
            Fail(at, "missing");
            return E{};
        }
        return Enum(*found, at, table);
    }

    template <typename E, std::size_t N>
    std::vector<E> EnumList(const json& object, const char* name, std::string_view path,
                            const std::array<std::pair<std::string_view, E>, N>& table)
    {
        std::vector<E> values;
        const json* list = List(object, name, path);
        if (list == nullptr)
            return values;
        // Stops after the first bad element. If the second of three names is unknown, values holds
        // two elements, the second a placeholder, and the third is not read; Result later discards
        // them all.
        for (std::size_t i = 0; i < list->size() && !Failed(); ++i)
            values.push_back(Enum((*list)[i], Ruvadi::Core::Format("{0}.{1}[{2}]", path, name, i), table));
        return values;
    }
};

std::optional<json> Root(std::string_view text, std::string_view file, std::string* error)
{
    auto parsed = Ruvadi::Engine::JsonFields::ParseObject(text, kMaxNesting);
    if (!parsed.Error.empty())
    {
        // The error text is optional for callers, so a null pointer just drops the message; the
        // empty result alone tells of the failure.
        if (error != nullptr)
            *error = Ruvadi::Core::Format("{0}: {1}", file, parsed.Error);
        return std::nullopt;
    }
    return std::move(parsed.Value);
}

// The one gate between parsing and the caller: a value gets out only when the reader recorded no
// failure, so placeholders and half-filled lists stay inside.
template <typename T> std::optional<T> Result(const Reader& reader, T value, std::string* error)
{
    if (!reader.Failed())
        return value;
    if (error != nullptr)
        *error = reader.Error();
    return std::nullopt;
}

} // namespace

std::optional<OnboardingType> OnboardingContent::OnboardingTypeNamed(std::string_view name)
{
    return Named(kOnboardingTypes, name);
}

std::optional<FeatureType> OnboardingContent::FeatureTypeNamed(std::string_view name)
{
    return Named(kFeatureTypes, name);
}

std::string_view OnboardingContent::NameOf(OnboardingType type)
{
    const auto found = std::find_if(kOnboardingTypes.begin(), kOnboardingTypes.end(),
                                    [&](const auto& row) { return row.second == type; });
    // A value without a row, such as one added to the enumeration only, reads as "UNSET". The view
    // points into the constant table or a literal, so it stays valid after the call.
    return found == kOnboardingTypes.end() ? std::string_view("UNSET") : found->first;
}

std::optional<InitialOnboardingInfo>
OnboardingContent::ParseInitialOnboardingInfo(std::string_view text, std::string_view file, std::string* error)
{
    const auto root = Root(text, file, error);
    if (!root)
        return std::nullopt;
    Reader reader(file);
    InitialOnboardingInfo info;
    // Members are checked before anything is read, so a misspelt name is reported and not passed
    // over. Leaving through Result hands the reader's error to the caller.
    if (!reader.OnlyMembers(*root, "root", {"InfoList"}))
        return Result(reader, std::move(info), error);
    const json* list = reader.List(*root, "InfoList", "root");
    for (std::size_t i = 0; list != nullptr && i < list->size() && !reader.Failed(); ++i)
    {
        const std::string at = Ruvadi::Core::Format("InfoList[{0}]", i);
        const json& item = (*list)[i];
        if (!reader.OnlyMembers(
                item, at,
                {"OnboardingType", "FeatureType", "AvailableToMinors", "TitleKey", "DescriptionKey", "Picture"}))
            break;
        InitialOnboardingFeatureWidgetInfo entry;
        // The members are read one after another without a check in between. After a failure the
        // entry may hold defaults and is still appended, but the loop then ends and Result drops
        // the list.
        entry.OnboardingType = reader.EnumMember(item, "OnboardingType", at, kOnboardingTypes);
        entry.FeatureType = reader.EnumMember(item, "FeatureType", at, kFeatureTypes);
        reader.Bool(item, "AvailableToMinors", at, entry.AvailableToMinors);
        reader.Text(item, "TitleKey", at, entry.OnboardingFeatureWidget.TitleKey);
        reader.Text(item, "DescriptionKey", at, entry.OnboardingFeatureWidget.DescriptionKey);
        reader.Text(item, "Picture", at, entry.OnboardingFeatureWidget.Picture);
        // Tested only while nothing has failed, since a title that could not be read would be
        // empty as well and is already reported. An empty description or picture is not rejected
        // at this point.
        if (!reader.Failed() && entry.OnboardingFeatureWidget.TitleKey.empty())
            reader.Fail(at, "no TitleKey");
        info.InfoList.push_back(std::move(entry));
    }
    return Result(reader, std::move(info), error);
}

std::optional<GenericOnboardingInfo>
OnboardingContent::ParseGenericOnboardingInfo(std::string_view text, std::string_view file, std::string* error)
{
    const auto root = Root(text, file, error);
    if (!root)
        return std::nullopt;
    Reader reader(file);
    GenericOnboardingInfo info;
    if (!reader.OnlyMembers(*root, "root", {"Features", "OnboardingTypes"}))
        return Result(reader, std::move(info), error);
    // Both lists share one reader: after a bad name in Features no element of OnboardingTypes is
    // read, and neither list is returned.
    info.Features = reader.EnumList(*root, "Features", "root", kFeatureTypes);
    info.OnboardingTypes = reader.EnumList(*root, "OnboardingTypes", "root", kOnboardingTypes);
    return Result(reader, std::move(info), error);
}

std::optional<InitialOnboardingInfo> OnboardingContent::ReadInitialOnboardingInfo(Ruvadi::Engine::Runtime& runtime,
                                                                                  std::string* error)
{
    // If the text cannot be fetched, the error pointer has already been given to ContentText, so
    // nothing is added here.
    const auto text = ContentDocumentReader::ContentText(runtime, kInitialOnboardingInfoKey, kMaxDocumentBytes, error);
    if (!text)
        return std::nullopt;
    return ParseInitialOnboardingInfo(*text, Ruvadi::Core::Format("{0}.json", kInitialOnboardingInfoKey), error);
}

std::optional<GenericOnboardingInfo> OnboardingContent::ReadOnlineOnboardingInfo(Ruvadi::Engine::Runtime& runtime,
                                                                                 std::string* error)
{
    const auto text = ContentDocumentReader::ContentText(runtime, kOnlineOnboardingInfoKey, kMaxDocumentBytes, error);
    if (!text)
        return std::nullopt;
    // The ".json" ending is added only to name the document in messages; the fetch above uses the
    // bare key.
    return ParseGenericOnboardingInfo(*text, Ruvadi::Core::Format("{0}.json", kOnlineOnboardingInfoKey), error);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
