#pragma once
// The storage of one oneof inside a generated message: the table entry of the member it holds (none when null)
// and one buffer that holds that member, whatever its type. A oneof of many members thus costs one slot, and the
// runtime reaches the held member without looking at the others. Members are named by their entry in the
// message's field table; a slot copies, moves and destroys the member it holds through that entry.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/MessageField.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace Ruvadi::Protocol
{

// The holder of a oneof's message member inside the slot's buffer: owns the sub-message (possibly none, an
// empty member) through the message type's operations, which the slot passes in.
class OneofMessage final : public MessageFieldBase
{
public:
    OneofMessage() = default;
    explicit OneofMessage(void* value) noexcept { m_value = value; }
    void Adopt(OneofMessage& other) noexcept
    {
        m_value = other.m_value;
        other.m_value = nullptr;
    }
};

// Where the member's buffer starts inside every slot, whatever its size: FieldInfo::Offset of a oneof member is
// the slot's offset plus this.
inline constexpr std::size_t kOneofStorageOffset = sizeof(const FieldInfo*);

namespace Detail
{

// The lifetime of the member described by field inside a slot's buffer (out of line: one copy in the runtime).
// Construct makes the member's default value; Copy and Move construct from another slot's member of the same
// field; Destroy ends it.
void ConstructOneofMember(const FieldInfo& field, void* storage) noexcept;
void CopyOneofMember(const FieldInfo& field, void* storage, const void* source);
void MoveOneofMember(const FieldInfo& field, void* storage, void* source) noexcept;
void DestroyOneofMember(const FieldInfo& field, void* storage) noexcept;

// The empty text that an unheld string member reads as.
[[nodiscard]] const std::string& EmptyText() noexcept;

} // namespace Detail

// Size is the largest member's storage: 8 bytes for numbers and messages, sizeof(std::string) with a text member.
template <std::size_t Size> class OneofSlot
{
public:
    static_assert(Size >= sizeof(void*) && Size % alignof(void*) == 0);

    OneofSlot() noexcept = default;
    OneofSlot(const OneofSlot& other)
    {
        if (other.m_held != nullptr)
        {
            Detail::CopyOneofMember(*other.m_held, m_storage, other.m_storage);
            m_held = other.m_held;
        }
    }
    // The source keeps its case with a moved-from member (an empty text, a member without its message).
    OneofSlot(OneofSlot&& other) noexcept
    {
        if (other.m_held != nullptr)
        {
            Detail::MoveOneofMember(*other.m_held, m_storage, other.m_storage);
            m_held = other.m_held;
        }
    }
    OneofSlot& operator=(const OneofSlot& other)
    {
        if (this != &other)
        {
            Clear();
            if (other.m_held != nullptr)
            {
                Detail::CopyOneofMember(*other.m_held, m_storage, other.m_storage);
                m_held = other.m_held;
            }
        }
        return *this;
    }
    OneofSlot& operator=(OneofSlot&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            if (other.m_held != nullptr)
            {
                Detail::MoveOneofMember(*other.m_held, m_storage, other.m_storage);
                m_held = other.m_held;
            }
        }
        return *this;
    }
    ~OneofSlot() { Clear(); }

    // The held member's table entry, or null.
    [[nodiscard]] const FieldInfo* Held() const noexcept { return m_held; }
    // The first word of the held member's buffer: where a message member (or a long text) keeps its value. Only
    // for a prefetch, which never faults whatever the word holds.
    [[nodiscard]] const void* HeldWord() const noexcept
    {
        const void* word = nullptr;
        std::memcpy(&word, m_storage, sizeof word);
        return word;
    }
    // Asks the memory for what the held member's first word points to and the two lines after it (a held message's
    // own sub-messages were cut right after it: MessageStorage.h). For the encoders' entry; the word is taken as a
    // number, so a null or a number held is no pointer arithmetic, and a prefetch never faults.
    void PrefetchHeld() const noexcept
    {
        const auto word = reinterpret_cast<std::uintptr_t>(HeldWord());
        __builtin_prefetch(reinterpret_cast<const void*>(word));
        __builtin_prefetch(reinterpret_cast<const void*>(word + 64));
        __builtin_prefetch(reinterpret_cast<const void*>(word + 128));
    }
    // The held member's index in fields, the table of the message that holds this slot; -1 for none. Reads no
    // entry: the generated destructors end the held member by its index, with the type it has.
    [[nodiscard]] std::ptrdiff_t HeldIndex(const FieldInfo* fields) const noexcept
    {
        return m_held == nullptr ? -1 : m_held - fields;
    }
    // Ends the held member, which is a message of type T.
    template <class T> void DestroyMessage() noexcept
    {
        auto* holder = std::launder(reinterpret_cast<OneofMessage*>(m_storage));
        delete static_cast<T*>(holder->RawValue());
        std::destroy_at(holder);
        m_held = nullptr;
    }
    // Ends the held member, which is a text.
    void DestroyText() noexcept
    {
        std::destroy_at(std::launder(reinterpret_cast<std::string*>(m_storage)));
        m_held = nullptr;
    }
    // Ends the held member, which is a number, or none: there is nothing to free.
    void ClearNumber() noexcept { m_held = nullptr; }

    // The held member's field number, 0 for none.
    [[nodiscard]] std::int32_t Case() const noexcept
    {
        return m_held != nullptr ? static_cast<std::int32_t>(m_held->Number) : 0;
    }

    // The buffer of member, made the held one (at its default value unless it was held already).
    [[nodiscard]] void* Select(const FieldInfo* member) noexcept
    {
        static_assert(offsetof(OneofSlot, m_storage) == kOneofStorageOffset);
        if (m_held != member)
        {
            Clear();
            Detail::ConstructOneofMember(*member, m_storage);
            m_held = member;
        }
        return m_storage;
    }
    void Clear() noexcept
    {
        if (m_held != nullptr)
        {
            Detail::DestroyOneofMember(*m_held, m_storage);
            m_held = nullptr;
        }
    }

    // Typed reads for the generated accessors: the member's value, or its default when another one is held.
    template <class T> [[nodiscard]] T Number(const FieldInfo* member) const noexcept
    {
        T value{};
        if (m_held == member)
        {
            std::memcpy(&value, m_storage, sizeof(T));
        }
        return value;
    }
    template <class T> void SetNumber(const FieldInfo* member, T value) noexcept
    {
        if (m_held != member)
        {
            Clear();
            // Numbers of every width are read and written with memcpy: the bytes above a narrow one stay zero.
            std::memset(m_storage, 0, sizeof(std::uint64_t));
            m_held = member;
        }
        std::memcpy(m_storage, &value, sizeof(T));
    }
    [[nodiscard]] const std::string& Text(const FieldInfo* member) const noexcept
    {
        return m_held == member ? *std::launder(reinterpret_cast<const std::string*>(m_storage)) : Detail::EmptyText();
    }
    [[nodiscard]] std::string& MutableText(const FieldInfo* member) noexcept
    {
        if (m_held != member)
        {
            Clear();
            ::new (m_storage) std::string();
            m_held = member;
        }
        return *std::launder(reinterpret_cast<std::string*>(m_storage));
    }
    template <class T> [[nodiscard]] const T& Message(const FieldInfo* member) const
    {
        if (m_held == member)
        {
            const void* value = std::launder(reinterpret_cast<const OneofMessage*>(m_storage))->RawValue();
            if (value != nullptr)
            {
                return *static_cast<const T*>(value);
            }
        }
        return DefaultInstance<T>();
    }
    // Made here rather than through the member's table entry, so that the type's constructor is a direct call.
    template <class T> [[nodiscard]] T& MutableMessage(const FieldInfo* member)
    {
        if (m_held == member)
        {
            auto* holder = std::launder(reinterpret_cast<OneofMessage*>(m_storage));
            return *static_cast<T*>(holder->RawEnsure(*T::kMessageInfo.Ops));
        }
        T* value = new T(); // before Clear(): a constructor that throws leaves the slot as it was
        Clear();
        ::new (m_storage) OneofMessage(value);
        m_held = member;
        return *value;
    }

private:
    const FieldInfo* m_held = nullptr;
    alignas(void*) unsigned char m_storage[Size];
};

} // namespace Ruvadi::Protocol
