#pragma once
// A text table: its entries in their stored order plus an index from each key to the first entry that has it, so a
// lookup finds what a scan in order would (the first entry wins when a key repeats) without scanning.
//
// The stored form is JSON, members in this order, pretty-printed:
//     {"Created": "12/18/2026 09:57", "Edited": "...", "ValueTable": [
//         {"Key": "a.b", "Value": "text", "TextMetaData": {"Context": null, "Gender": 0}}, ...]}
// A reader overwrites only the members present and ignores others. Members of the wrong type (a "Gender" that is no
// 32-bit integer, a "ValueTable" that is no array, an entry that is no object, ...) make the whole text a corrupt
// table: the load fails with an error and changes nothing.

#include "ui/framework/api/TextTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{

struct TextValue
{
    std::string Key;
    std::string Value;
    TextMetaData Meta;

    void SetValue(std::string value) { Value = std::move(value); }
    void SetContext(std::optional<std::string> context) { Meta.Context = std::move(context); }
    void SetGender(std::int32_t genderKey) { Meta.Gender = genderKey; }
    // Overwrites the fields present in one JSON entry object; false with `error` set, and no change, when it is not
    // one.
    bool Load(std::string_view jsonString, std::string& error);
};

class TextAsset
{
public:
    static constexpr std::string_view timeFormat = "%m/%d/%Y %H:%M";

    // `Created` is the local time of construction.
    TextAsset();

    [[nodiscard]] const std::string& Created() const { return m_created; }
    [[nodiscard]] const std::string& Edited() const { return m_edited; }
    [[nodiscard]] const std::vector<TextValue>& ValueTable() const { return m_entries; }

    // Stores `incomingText` under `key`: a value equal to its key is never stored; an empty value over a full one
    // takes only the context; otherwise the first entry of the key is replaced in place, or the entry appended.
    void SetEntry(const std::string& key, TextValue incomingText);
    // Removes the last entry with `key`; false (and no change) when there is none.
    bool RemoveEntry(std::string_view key);

    // The first entry with the key; `value` is empty when there is none.
    bool TryGetValue(std::string_view stringKey, std::string& value) const;
    // The first entry's metadata, or null. The pointer stays valid until the table changes.
    bool TryGetMetadata(std::string_view stringKey, const TextMetaData*& data) const;

    // Applies a JSON text to this table; false with `error` set, and no change, when it is no table.
    bool Load(std::string_view jsonString, std::string& error);
    // The JSON form, pretty-printed, members in their fixed order.
    [[nodiscard]] std::string ToJson() const;

    // The local time now in `timeFormat`.
    [[nodiscard]] static std::string Now();

private:
    void RebuildIndex();
    [[nodiscard]] const TextValue* Find(std::string_view key) const;

    std::string m_created;
    std::string m_edited;
    std::vector<TextValue> m_entries;
    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_firstByKey;
};

} // namespace Ruvadi::UI::Framework::Text
