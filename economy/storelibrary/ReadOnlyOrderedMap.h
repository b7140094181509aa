#pragma once
// The store library's text-keyed maps: keys compare exactly (case-sensitive), enumeration yields the entries in the
// order their keys were first added (the server's list order), and a map is shared read-only once built. The
// builder calls (TryAdd, AddOrReplace) are for the code that makes a map before it hands it out as
// std::shared_ptr<const ReadOnlyOrderedMap>. Small maps are searched in place; larger ones keep a sorted index.
//
//     auto price = std::make_shared<ReadOnlyOrderedMap<std::int32_t>>();
//     price->TryAdd("Gems", 30);                       // false, and nothing changes, for a key already present
//     if (const auto* gems = price->TryGetValue("Gems")) ...
//     for (const auto& [currency, amount] : *price) ...

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Platform::InAppPurchases
{

template <typename V> class ReadOnlyOrderedMap
{
public:
    struct Entry
    {
        std::string Key;
        V Value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    ReadOnlyOrderedMap() = default;

    // The value under key, or null.
    [[nodiscard]] const V* TryGetValue(std::string_view key) const
    {
        const auto at = Find(key);
        return at == kNone ? nullptr : &m_entries[at].Value;
    }
    [[nodiscard]] bool ContainsKey(std::string_view key) const { return Find(key) != kNone; }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] const_iterator end() const { return m_entries.end(); }
    [[nodiscard]] const Entry& operator[](std::size_t position) const { return m_entries[position]; }

    // Adds the entry at the end; false, with the map unchanged, when the key is present (the first one wins).
    bool TryAdd(std::string key, V value)
    {
        if (Find(key) != kNone)
            return false;
        Append(std::move(key), std::move(value));
        return true;
    }
    // Replaces the value of a present key in its place, else adds the entry at the end.
    void AddOrReplace(std::string key, V value)
    {
        const auto at = Find(key);
        if (at != kNone)
            m_entries[at].Value = std::move(value);
        else
            Append(std::move(key), std::move(value));
    }
    void Reserve(std::size_t count) { m_entries.reserve(count); }

    friend bool operator==(const ReadOnlyOrderedMap& a, const ReadOnlyOrderedMap& b)
    {
        if (a.size() != b.size())
            return false;
        return std::equal(a.begin(), a.end(), b.begin(),
                          [](const Entry& x, const Entry& y) { return x.Key == y.Key && x.Value == y.Value; });
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Up to this many entries a search in place beats the index (presentation data, prices, rules).
    static constexpr std::size_t kLinearLimit = 8;

    [[nodiscard]] std::size_t Find(std::string_view key) const
    {
        if (m_sorted.empty())
        {
            for (std::size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i].Key == key)
                    return i;
            return kNone;
        }
        const auto at = LowerBound(key);
        return at != m_sorted.end() && m_entries[*at].Key == key ? *at : kNone;
    }
    [[nodiscard]] std::vector<std::uint32_t>::const_iterator LowerBound(std::string_view key) const
    {
        return std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                [this](std::uint32_t index, std::string_view k)
                                { return std::string_view(m_entries[index].Key) < k; });
    }
    void Append(std::string key, V value)
    {
        m_entries.push_back(Entry{std::move(key), std::move(value)});
        const auto added = static_cast<std::uint32_t>(m_entries.size() - 1);
        if (m_sorted.empty() && m_entries.size() <= kLinearLimit)
            return;
        if (m_sorted.empty())
        {
            m_sorted.resize(m_entries.size());
            for (std::uint32_t i = 0; i < m_sorted.size(); ++i)
                m_sorted[i] = i;
            std::sort(m_sorted.begin(), m_sorted.end(),
                      [this](std::uint32_t x, std::uint32_t y) { return m_entries[x].Key < m_entries[y].Key; });
            return;
        }
        m_sorted.insert(LowerBound(m_entries[added].Key), added);
    }

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_sorted; // entry indices by key, once the map outgrows kLinearLimit
};

} // namespace Corvane::Platform::InAppPurchases
