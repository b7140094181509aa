#pragma once
// The file format of a localization table: one JSON object whose member "data" holds keys and texts alternating.

#include "platform/native/JsonPayload.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Corvane::Platform::Localization
{

struct DictArray
{
    std::vector<std::string> data;

    static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"data", &DictArray::data}};

    DictArray() = default;
    template <typename Map> explicit DictArray(const Map& map)
    {
        for (const auto& [key, value] : map)
        {
            data.push_back(key);
            data.push_back(value);
        }
    }
    // A last unpaired element is ignored.
    [[nodiscard]] std::size_t Count() const { return data.size() / 2; }
    [[nodiscard]] const std::string& Key(std::size_t index) const { return data[2 * index]; }
    [[nodiscard]] const std::string& Value(std::size_t index) const { return data[2 * index + 1]; }
    // Later duplicates overwrite earlier ones.
    [[nodiscard]] std::map<std::string, std::string, std::less<>> ToDictionary() const
    {
        std::map<std::string, std::string, std::less<>> result;
        for (std::size_t i = 0; i < Count(); ++i)
            result.insert_or_assign(Key(i), Value(i));
        return result;
    }
};

} // namespace Corvane::Platform::Localization
