/*
 * Reads, edits and writes one text table in its JSON form. Load parses the text, checks its
 * members into local copies and moves them into the table at the end, so a failure part way leaves
 * the table as it was. Lookups go through m_firstByKey, which holds positions in m_entries, so
 * code that shifts or replaces the entries has to rebuild that index before the next lookup.
 * SetEntry and RemoveEntry stamp the edit time when they change something, while Load takes the
 * times from the text if it has them.
 */
#include "ui/framework/text/TextAsset.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <limits>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

using Json = nlohmann::ordered_json;

// Reads a string member that may also be null (null gives nothing); false on any other type.
bool ReadNullableString(const Json& object, const char* name, std::optional<std::optional<std::string>>& out,
                        std::string& error)
{
    const auto it = object.find(name);
    if (it == object.end())
    {
        return true;
    }
    if (it->is_null())
    {
        // The typed empty value fills the outer optional with an empty inner one, which means
        // null. Assigning std::nullopt would empty the outer one, which means the member is
        // absent.
        out = std::optional<std::string>();
        return true;
    }
    if (!it->is_string())
    {
        error = std::string("\"") + name + "\" is not a string";
        return false;
    }
    out = std::optional<std::string>(it->get<std::string>());
    return true;
}

// An absent member leaves `target` as it was, while a null one makes it the empty string.
bool ReadString(const Json& object, const char* name, std::string& target, std::string& error)
{
    std::optional<std::optional<std::string>> read;
    if (!ReadNullableString(object, name, read, error))
    {
        return false;
    }
    if (read.has_value())
    {
        target = read->value_or(std::string());
    }
    return true;
}

// Writes into `entry` as it goes, so a bad "Value" fails after "Key" has been taken. Callers
// therefore pass a scratch entry and drop it on failure.
bool ApplyEntry(const Json& object, TextValue& entry, std::string& error)
{
    if (!object.is_object())
    {
        error = "an entry is not an object";
        return false;
    }
    if (!ReadString(object, "Key", entry.Key, error) || !ReadString(object, "Value", entry.Value, error))
    {
        return false;
    }
    const auto meta = object.find("TextMetaData");
    if (meta == object.end() || meta->is_null())
    {
        return true;
    }
    if (!meta->is_object())
    {
        error = "\"TextMetaData\" is not an object";
        return false;
    }
    std::optional<std::optional<std::string>> context;
    if (!ReadNullableString(*meta, "Context", context, error))
    {
        return false;
    }
    if (context.has_value())
    {
        entry.Meta.Context = *context;
    }
    const auto gender = meta->find("Gender");
    if (gender != meta->end())
    {
        // The parser keeps non-negative integers as unsigned, so each signedness has its own range
        // test: 3000000000 is refused by the first, -3000000000 by the second. A number such as
        // 1.0 is no integer, and a null is refused too, unlike a null "Context".
        if (!gender->is_number_integer() ||
            (gender->is_number_unsigned() &&
             gender->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
            (!gender->is_number_unsigned() && (gender->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                               gender->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())))
        {
            error = "\"Gender\" is not a 32-bit integer";
            return false;
        }
        entry.Meta.Gender = static_cast<std::int32_t>(gender->get<std::int64_t>());
    }
    return true;
}

bool ParseJson(std::string_view text, Json& out, std::string& error)
{
    // No callback and no exceptions: a syntax error comes back as a discarded value, tested next.
    out = Json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded())
    {
        error = "not valid JSON";
        return false;
    }
    return true;
}

Json EntryJson(const TextValue& entry)
{
    // ordered_json keeps members in the order of insertion, so the order of these assignments is
    // the order in the stored text.
    Json meta = Json::object();
    meta["Context"] = entry.Meta.Context.has_value() ? Json(*entry.Meta.Context) : Json(nullptr);
    meta["Gender"] = entry.Meta.Gender;
    Json object = Json::object();
    object["Key"] = entry.Key;
    object["Value"] = entry.Value;
    object["TextMetaData"] = std::move(meta);
    return object;
}

} // namespace

bool TextValue::Load(std::string_view jsonString, std::string& error)
{
    Json json;
    if (!ParseJson(jsonString, json, error))
    {
        return false;
    }
    // Works on a copy, so that members missing from the JSON keep their present values and a
    // failure changes nothing.
    TextValue loaded = *this;
    if (!ApplyEntry(json, loaded, error))
    {
        return false;
    }
    *this = std::move(loaded);
    return true;
}

TextAsset::TextAsset() : m_created(Now()) {}

std::string TextAsset::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 16 characters, as in "12/18/2026 09:57", so the text and its terminator
    // fit.
    char buffer[32] = {};
    const std::string format(timeFormat);
    const auto size = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
    return std::string(buffer, size);
}

const TextValue* TextAsset::Find(std::string_view key) const
{
    const auto it = m_firstByKey.find(key);
    return it == m_firstByKey.end() ? nullptr : &m_entries[it->second];
}

void TextAsset::RebuildIndex()
{
    m_firstByKey.clear();
    m_firstByKey.reserve(m_entries.size());
    // try_emplace leaves a key that is already there alone, so the first position wins: entries a,
    // b, a give a at 0 and b at 1.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        m_firstByKey.try_emplace(m_entries[i].Key, i);
    }
}

void TextAsset::SetEntry(const std::string& key, TextValue incomingText)
{
    incomingText.Key = key;
    // Returns before the time stamp, so a refused entry does not count as an edit, and an entry
    // already stored under the key stays.
    if (incomingText.Value == key)
    {
        return;
    }
    const auto it = m_firstByKey.find(key);
    if (it != m_firstByKey.end())
    {
        TextValue& existing = m_entries[it->second];
        if (incomingText.Value.empty() && !existing.Value.empty())
        {
            // The stored value and gender both stay; the incoming gender is dropped along with the
            // empty value.
            existing.Meta.Context = std::move(incomingText.Meta.Context);
        }
        else
        {
            existing = std::move(incomingText);
        }
    }
    else
    {
        // The position is taken before the push, when the size is still the index the new entry
        // will get.
        m_firstByKey.emplace(key, m_entries.size());
        m_entries.push_back(std::move(incomingText));
    }
    m_edited = Now();
}

bool TextAsset::RemoveEntry(std::string_view key)
{
    // Counts down from the end without the unsigned index wrapping. Erasing moves the later
    // entries one place forward, so their indexed positions are rebuilt at once.
    for (auto i = m_entries.size(); i-- > 0;)
    {
        if (m_entries[i].Key == key)
        {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            RebuildIndex();
            m_edited = Now();
            return true;
        }
    }
    return false;
}

bool TextAsset::TryGetValue(std::string_view stringKey, std::string& value) const
{
    value.clear();
    const TextValue* entry = Find(stringKey);
    if (entry == nullptr)
    {
        return false;
    }
    value = entry->Value;
    return true;
}

bool TextAsset::TryGetMetadata(std::string_view stringKey, const TextMetaData*& data) const
{
    const TextValue* entry = Find(stringKey);
    data = entry == nullptr ? nullptr : &entry->Meta;
    return data != nullptr;
}

bool TextAsset::Load(std::string_view jsonString, std::string& error)
{
    Json json;
    if (!ParseJson(jsonString, json, error))
    {
        return false;
    }
    if (!json.is_object())
    {
        error = "the table is not a JSON object";
        return false;
    }
    std::string created = m_created;
    std::string edited = m_edited;
    if (!ReadString(json, "Created", created, error) || !ReadString(json, "Edited", edited, error))
    {
        return false;
    }
    // Starts from the present entries: a text with no "ValueTable", or a null one, keeps them,
    // while an array replaces them all, even an empty array.
    std::vector<TextValue> entries = m_entries;
    const auto table = json.find("ValueTable");
    if (table != json.end() && !table->is_null())
    {
        if (!table->is_array())
        {
            error = "\"ValueTable\" is not an array";
            return false;
        }
        entries.clear();
        entries.reserve(table->size());
        for (const auto& element : *table)
        {
            // A fresh entry for each element, so that a member missing from one does not take the
            // value of the element before it.
            TextValue entry;
            if (!ApplyEntry(element, entry, error))
            {
                return false;
            }
            entries.push_back(std::move(entry));
        }
    }
    m_created = std::move(created);
    m_edited = std::move(edited);
    m_entries = std::move(entries);
    RebuildIndex();
    return true;
}

std::string TextAsset::ToJson() const
{
    Json table = Json::array();
    for (const auto& entry : m_entries)
    {
        table.push_back(EntryJson(entry));
    }
    Json json = Json::object();
    json["Created"] = m_created;
    json["Edited"] = m_edited;
    json["ValueTable"] = std::move(table);
    return json.dump(2);
}

} // namespace Ruvadi::UI::Framework::Text
