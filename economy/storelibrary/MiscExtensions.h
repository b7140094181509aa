#pragma once
// Three small collection helpers of the store library (its refresh writes lists into log lines with Join).

#include "economy/storelibrary/ReadOnlyOrderedMap.h"

#include <iterator>
#include <string>
#include <string_view>

namespace Corvane::Platform::InAppPurchases::Internal
{

struct MiscExtensions
{
    // The texts in order with the separator between them; "" for none, the one text alone for one.
    template <typename Range> [[nodiscard]] static std::string Join(const Range& texts, std::string_view separator)
    {
        std::string joined;
        bool first = true;
        for (const auto& text : texts)
        {
            if (!first)
                joined += separator;
            joined += text;
            first = false;
        }
        return joined;
    }

    template <typename Range> [[nodiscard]] static bool IsEmpty(const Range& sequence)
    {
        return std::begin(sequence) == std::end(sequence);
    }

    // The value under key, or the value type's default when the key is absent.
    template <typename V> [[nodiscard]] static V TryGetValue(const ReadOnlyOrderedMap<V>& map, std::string_view key)
    {
        const V* found = map.TryGetValue(key);
        return found != nullptr ? *found : V{};
    }
};

} // namespace Corvane::Platform::InAppPurchases::Internal
