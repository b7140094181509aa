#pragma once
// A string-to-string dictionary that keeps its entries in insertion order, as the marketing library's dictionaries
// enumerate: article attributes and deep-link parameters. Keys are compared exactly (ordinal); lookups are indexed,
// so a dictionary built from untrusted input of any size stays linear. Equality is that of the library's articles:
// the same count and every key of one present in the other with an equal value, whatever the order. A plain value;
// any thread for a const one.
//
//     StringDictionary pairs;
//     pairs.TryAdd("url", "https://example.org");   // false when the key is already there
//     if (const std::string* url = pairs.Find("url")) ...

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plexo::Newsfeed
{

class StringDictionary
{
public:
    using Entry = std::pair<std::string, std::string>;

    StringDictionary() = default;
    StringDictionary(std::initializer_list<Entry> entries)
    {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }

    // Adds the entry unless the key is present; false (and nothing changed) when it is.
    bool TryAdd(std::string key, std::string value)
    {
        if (m_index.contains(key))
            return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Adds the entry or replaces the value of the key that is there, keeping its place.
    void Set(std::string key, std::string value)
    {
        if (const auto found = m_index.find(key); found != m_index.end())
            m_entries[found->second].second = std::move(value);
        else
            TryAdd(std::move(key), std::move(value));
    }
    [[nodiscard]] const std::string* Find(std::string_view key) const
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }
    [[nodiscard]] bool Contains(std::string_view key) const { return m_index.find(key) != m_index.end(); }
    [[nodiscard]] std::size_t Count() const { return m_entries.size(); }
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }

    [[nodiscard]] std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const StringDictionary& a, const StringDictionary& b)
    {
        if (a.Count() != b.Count())
            return false;
        for (const auto& [key, value] : a.m_entries)
        {
            const std::string* other = b.Find(key);
            if (other == nullptr || *other != value)
                return false;
        }
        return true;
    }

private:
    std::vector<Entry> m_entries;
    std::map<std::string, std::size_t, std::less<>> m_index;
};

} // namespace Plexo::Newsfeed
