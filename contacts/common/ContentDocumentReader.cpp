/*
 * Checks the members of parsed JSON and turns a mismatch into an error text that says where it is.
 * The checking methods report through Fail into m_error, so a caller may read several members in a
 * row and test Failed once at the end. ContentText stands apart: it is static, fetches the raw
 * text before any parsing and reports through its own error pointer.
 */
#include "contacts/common/ContentDocumentReader.h"

#include "core/Format.h"
#include "engine/FileStore.h"
#include "engine/JsonFields.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <filesystem>

namespace Corvane::Platform::AddressBookImport::Internal
{

using nlohmann::json;

void ContentDocumentReader::Fail(std::string_view path, std::string_view reason)
{
    // An empty m_error doubles as the "no fault yet" state. A fault reads like "contacts/X.json:
    // document.Steps: not a list".
    if (m_error.empty())
        m_error = Ruvadi::Core::Format("{0}: {1}: {2}", m_file, path, reason);
}

bool ContentDocumentReader::OnlyMembers(const json& object, std::string_view path,
                                        std::initializer_list<std::string_view> names)
{
    // Checked first because items() would also walk an array, with the indexes as keys.
    if (!object.is_object())
    {
        Fail(path, "not an object");
        return false;
    }
    for (const auto& [key, value] : object.items())
        if (std::find(names.begin(), names.end(), key) == names.end())
        {
            Fail(path, Ruvadi::Core::Format("unknown member \"{0}\"", key));
            return false;
        }
    return true;
}

const json* ContentDocumentReader::List(const json& object, const char* name, std::string_view path)
{
    // On a value that is not an object, find returns end(), so the member would pass as absent;
    // OnlyMembers is what catches that.
    const auto found = object.find(name);
    if (found == object.end())
        return nullptr;
    if (!found->is_array())
        Fail(Ruvadi::Core::Format("{0}.{1}", path, name), "not a list");
    else if (found->size() > m_maxEntries)
        Fail(Ruvadi::Core::Format("{0}.{1}", path, name), "too many entries");
    // Failed() also covers earlier faults, so a good list comes back as null once anything has
    // gone wrong. A list of exactly m_maxEntries entries passes.
    return Failed() ? nullptr : &*found;
}

void ContentDocumentReader::Text(const json& object, const char* name, std::string_view path, std::string& out)
{
    if (!Ruvadi::Engine::JsonFields::ReadText(object, name, out))
        Fail(Ruvadi::Core::Format("{0}.{1}", path, name), "not a text");
}

void ContentDocumentReader::Int(const json& object, const char* name, std::string_view path, std::int32_t& out)
{
    if (!Ruvadi::Engine::JsonFields::ReadInt(object, name, out))
        Fail(Ruvadi::Core::Format("{0}.{1}", path, name), "not a whole number");
}

void ContentDocumentReader::Bool(const json& object, const char* name, std::string_view path, bool& out)
{
    const auto found = object.find(name);
    if (found == object.end())
        return;
    // get<bool>() throws on another type, so 0, 1 or "true" must be turned away first.
    if (!found->is_boolean())
        Fail(Ruvadi::Core::Format("{0}.{1}", path, name), "not true or false");
    else
        out = found->get<bool>();
}

std::optional<std::string> ContentDocumentReader::ContentText(Ruvadi::Engine::Runtime& runtime, std::string_view key,
                                                              std::size_t maxBytes, std::string* error)
{
    // The extension is appended to the key, not swapped in, so a key "a.b" reads "a.b.json".
    const std::filesystem::path file = std::filesystem::path(runtime.App().ContentPath) / (std::string(key) + ".json");
    auto content = Ruvadi::Engine::FileStore::ReadContent(file, maxBytes);
    if (!content.Result.Ok())
    {
        if (error != nullptr)
            *error = Ruvadi::Core::Format("{0}.json: cannot be read", key);
        return std::nullopt;
    }
    return std::move(content.Bytes);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
