#pragma once
// A vector that keeps up to N elements inside itself and moves to the heap only past that. For the short lists a
// result or an event carries (outcomes, affected characters, attached events), which are almost always one or two
// long and made by the thousand in a fight. Holds the part of std::vector's interface the engine uses; the order of
// elements and every comparison are those of std::vector.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{

template <typename T, std::size_t N> class SmallVector
{
    static_assert(N > 0, "SmallVector needs room for at least one element inline");

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVector() = default;
    SmallVector(std::initializer_list<T> items) { Append(items.begin(), items.end()); }
    // Implicit, so a std::vector passes where a SmallVector is taken.
    SmallVector(const std::vector<T>& items)
    {
        Append(items.begin(), items.end());
    } // NOLINT(google-explicit-constructor)
    template <typename It, typename = std::enable_if_t<!std::is_integral_v<It>>> SmallVector(It first, It last)
    {
        Append(first, last);
    }
    SmallVector(const SmallVector& other) { Append(other.begin(), other.end()); }
    SmallVector(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) { TakeFrom(other); }
    ~SmallVector() { Release(); }

    SmallVector& operator=(const SmallVector& other)
    {
        if (this == &other)
            return *this;
        if constexpr (kCopiesWholeBlock)
        {
            // Plain values that fit inline (a state's stat rows and energies, copied into every temp state): copies
            // of fixed size, which need no call and no loop. A small block is copied whole (both buffers hold at
            // least N elements, so the bytes past the held ones are only carried along); larger elements one by
            // one, as many as are held.
            if (other.m_size <= N)
            {
                if constexpr (sizeof(T) * N <= 64)
                {
                    std::memcpy(static_cast<void*>(m_data), other.m_data, sizeof(T) * N);
                }
                else
                {
                    for (size_type i = 0; i < N; ++i)
                        if (i < other.m_size)
                            std::memcpy(static_cast<void*>(m_data + i), other.m_data + i, sizeof(T));
                }
                m_size = other.m_size;
                return *this;
            }
        }
        clear();
        Append(other.begin(), other.end());
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        if (this != &other)
        {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    SmallVector& operator=(std::initializer_list<T> items)
    {
        clear();
        Append(items.begin(), items.end());
        return *this;
    }
    SmallVector& operator=(const std::vector<T>& items)
    {
        clear();
        Append(items.begin(), items.end());
        return *this;
    }

    [[nodiscard]] size_type size() const { return m_size; }
    [[nodiscard]] bool empty() const { return m_size == 0; }
    [[nodiscard]] size_type capacity() const { return m_capacity; }
    [[nodiscard]] bool IsInline() const { return m_data == InlineData(); }

    [[nodiscard]] T* data() { return m_data; }
    [[nodiscard]] const T* data() const { return m_data; }
    [[nodiscard]] iterator begin() { return m_data; }
    [[nodiscard]] iterator end() { return m_data + m_size; }
    [[nodiscard]] const_iterator begin() const { return m_data; }
    [[nodiscard]] const_iterator end() const { return m_data + m_size; }
    [[nodiscard]] T& operator[](size_type i) { return m_data[i]; }
    [[nodiscard]] const T& operator[](size_type i) const { return m_data[i]; }
    [[nodiscard]] T& front() { return m_data[0]; }
    [[nodiscard]] const T& front() const { return m_data[0]; }
    [[nodiscard]] T& back() { return m_data[m_size - 1]; }
    [[nodiscard]] const T& back() const { return m_data[m_size - 1]; }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <typename... Args> T& emplace_back(Args&&... args)
    {
        if (m_size == m_capacity)
        {
            // Build the new element first: an argument may name an element of this list.
            T value(std::forward<Args>(args)...);
            Grow(m_capacity * 2);
            return *::new (static_cast<void*>(m_data + m_size++)) T(std::move(value));
        }
        return *::new (static_cast<void*>(m_data + m_size++)) T(std::forward<Args>(args)...);
    }
    // Inserts copies of [first, last) before `pos`; the range must not be of this list.
    template <typename It> iterator insert(const_iterator pos, It first, It last)
    {
        const auto at = static_cast<size_type>(pos - begin());
        const size_type oldSize = m_size;
        Append(first, last);
        std::rotate(begin() + at, begin() + oldSize, end());
        return begin() + at;
    }
    void reserve(size_type capacity)
    {
        if (capacity > m_capacity)
            Grow(capacity);
    }
    // n copies of value in place of what was held, like std::vector::assign.
    void assign(size_type n, const T& value)
    {
        // The value may be one of the elements about to go: copied first, as std::vector's assign allows it.
        const T kept(value);
        clear();
        reserve(n);
        // Every element has its room after the reserve: one fill, not an emplace (and its room check) each.
        std::uninitialized_fill_n(m_data, n, kept);
        m_size = n;
    }
    // Keeps the storage, like std::vector.
    void clear()
    {
        std::destroy(m_data, m_data + m_size);
        m_size = 0;
    }

    // The elements as a std::vector, for callers that keep the list apart from its owner.
    [[nodiscard]] std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const SmallVector& a, const SmallVector& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const SmallVector& a, const std::vector<T>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr bool kCopiesWholeBlock = std::is_trivially_copyable_v<T> && sizeof(T) * N <= 512;

    T* InlineData() { return std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* InlineData() const { return std::launder(reinterpret_cast<const T*>(m_inline)); }

    template <typename It> void Append(It first, It last)
    {
        const auto count = static_cast<size_type>(std::distance(first, last));
        reserve(m_size + count);
        if constexpr (std::is_trivially_copyable_v<T> && std::is_pointer_v<It>)
        {
            // Plain values (a state's stat rows, energies) are copied as one block: a temp state's refill copies
            // a few of these lists each time.
            if (count > 0)
                std::memcpy(static_cast<void*>(m_data + m_size), first, count * sizeof(T));
            m_size += count;
        }
        else
        {
            for (; first != last; ++first)
                ::new (static_cast<void*>(m_data + m_size++)) T(*first);
        }
    }

    void Grow(size_type capacity)
    {
        T* fresh = std::allocator<T>{}.allocate(capacity);
        std::uninitialized_move(m_data, m_data + m_size, fresh);
        std::destroy(m_data, m_data + m_size);
        if (!IsInline())
            std::allocator<T>{}.deallocate(m_data, m_capacity);
        m_data = fresh;
        m_capacity = capacity;
    }

    void Release()
    {
        clear();
        if (!IsInline())
            std::allocator<T>{}.deallocate(m_data, m_capacity);
        m_data = InlineData();
        m_capacity = N;
    }

    // Leaves `other` empty and inline.
    void TakeFrom(SmallVector& other)
    {
        if (other.IsInline())
        {
            std::uninitialized_move(other.begin(), other.end(), m_data);
            m_size = other.m_size;
            other.clear();
            return;
        }
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_data = other.InlineData();
        other.m_size = 0;
        other.m_capacity = N;
    }

    alignas(T) unsigned char m_inline[sizeof(T) * N];
    T* m_data = InlineData();
    size_type m_size = 0;
    size_type m_capacity = N;
};

} // namespace Ruvadi::Combat::Core
