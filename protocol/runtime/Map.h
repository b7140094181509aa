#pragma once
// The map of a message's map field: keys in the order in which they were first added, a later value for a key
// replacing the earlier one in place. Owned by its message; value semantics (copies are deep).

#include "protocol/runtime/FieldTable.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ruvadi::Protocol
{

template <class K, class V> class Map
{
public:
    struct Entry
    {
        K Key;
        V Value;
    };
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // The value under key, added with its default value at the end when the key is new.
    V& operator[](const K& key) { return Slot(key); }

    // Stores value under key: in place when the key is present, else at the end.
    V& Set(const K& key, V value) { return Slot(key) = std::move(value); }

    [[nodiscard]] V* Find(const K& key)
    {
        const std::size_t index = IndexOf(key);
        return index == kNotFound ? nullptr : &m_entries[index].Value;
    }
    [[nodiscard]] const V* Find(const K& key) const
    {
        const std::size_t index = IndexOf(key);
        return index == kNotFound ? nullptr : &m_entries[index].Value;
    }
    [[nodiscard]] bool Contains(const K& key) const { return IndexOf(key) != kNotFound; }

    // Removes key; later entries keep their order. Linear in the size of the map.
    bool Erase(const K& key)
    {
        const std::size_t index = IndexOf(key);
        if (index == kNotFound)
        {
            return false;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        RebuildIndex();
        return true;
    }

    [[nodiscard]] std::size_t size() const noexcept { return m_entries.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_entries.empty(); }
    void clear() noexcept
    {
        m_entries.clear();
        m_index.clear();
    }
    [[nodiscard]] iterator begin() noexcept { return m_entries.begin(); }
    [[nodiscard]] iterator end() noexcept { return m_entries.end(); }
    [[nodiscard]] const_iterator begin() const noexcept { return m_entries.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return m_entries.end(); }
    [[nodiscard]] const Entry& EntryAt(std::size_t index) const { return m_entries[index]; }
    [[nodiscard]] Entry& EntryAt(std::size_t index) { return m_entries[index]; }

private:
    // Small maps are searched linearly; the hash index is built only once a map grows past this size.
    static constexpr std::size_t kLinearLimit = 8;
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    [[nodiscard]] std::size_t IndexOf(const K& key) const
    {
        if (m_entries.size() <= kLinearLimit)
        {
            for (std::size_t i = 0; i < m_entries.size(); ++i)
            {
                if (m_entries[i].Key == key)
                {
                    return i;
                }
            }
            return kNotFound;
        }
        const auto found = m_index.find(key);
        return found == m_index.end() ? kNotFound : found->second;
    }

    V& Slot(const K& key)
    {
        const std::size_t index = IndexOf(key);
        if (index != kNotFound)
        {
            return m_entries[index].Value;
        }
        m_entries.push_back(Entry{key, V{}});
        if (m_entries.size() > kLinearLimit)
        {
            if (m_index.empty())
            {
                RebuildIndex();
            }
            else
            {
                m_index.emplace(key, m_entries.size() - 1);
            }
        }
        return m_entries.back().Value;
    }

    void RebuildIndex()
    {
        m_index.clear();
        if (m_entries.size() > kLinearLimit)
        {
            for (std::size_t i = 0; i < m_entries.size(); ++i)
            {
                m_index.emplace(m_entries[i].Key, i);
            }
        }
    }

    std::vector<Entry> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};

namespace Detail
{

template <class K, class V> struct MapOpsFor
{
    using MapType = Map<K, V>;
    static std::size_t Size(const void* map) noexcept { return static_cast<const MapType*>(map)->size(); }
    static const void* KeyAt(const void* map, std::size_t index) noexcept
    {
        return &static_cast<const MapType*>(map)->EntryAt(index).Key;
    }
    static void* ValueAt(const void* map, std::size_t index) noexcept
    {
        return const_cast<V*>(&static_cast<const MapType*>(map)->EntryAt(index).Value);
    }
    static void* FindOrInsert(void* map, const void* key)
    {
        return &(*static_cast<MapType*>(map))[*static_cast<const K*>(key)];
    }
    static const void* Find(const void* map, const void* key)
    {
        return static_cast<const MapType*>(map)->Find(*static_cast<const K*>(key));
    }
};

} // namespace Detail

template <class K, class V>
inline constexpr MapOps kMapOps = {
    &Detail::MapOpsFor<K, V>::Size,         &Detail::MapOpsFor<K, V>::KeyAt, &Detail::MapOpsFor<K, V>::ValueAt,
    &Detail::MapOpsFor<K, V>::FindOrInsert, &Detail::MapOpsFor<K, V>::Find,
};

} // namespace Ruvadi::Protocol
