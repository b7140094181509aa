#pragma once
// A singular message field: unset, or set to an owned sub-message (possibly empty). Copies are deep. Reading an
// unset field gives the type's default instance; writing goes through Mutable(), which sets the field first.

#include "protocol/runtime/FieldTable.h"

#include <memory>
#include <utility>

namespace Ruvadi::Protocol
{

// The default instance of a message type: what an unset field reads as. Immutable once made.
template <class T> [[nodiscard]] const T& DefaultInstance()
{
    static const T instance;
    return instance;
}

// The type-erased handle the generic runtime works through; schema code uses MessageField<T>.
class MessageFieldBase
{
public:
    [[nodiscard]] void* RawValue() const noexcept { return m_value; }
    void* RawEnsure(const MessageOps& ops)
    {
        if (m_value == nullptr)
        {
            m_value = ops.New();
        }
        return m_value;
    }
    void RawReset(const MessageOps& ops) noexcept
    {
        if (m_value != nullptr)
        {
            ops.Delete(m_value);
            m_value = nullptr;
        }
    }

protected:
    MessageFieldBase() = default;
    ~MessageFieldBase() = default;
    MessageFieldBase(const MessageFieldBase&) = delete;
    MessageFieldBase& operator=(const MessageFieldBase&) = delete;

    void* m_value = nullptr;
};

template <class T> class MessageField final : public MessageFieldBase
{
public:
    MessageField() = default;
    MessageField(const MessageField& other) : MessageFieldBase()
    {
        if (other.m_value != nullptr)
        {
            m_value = std::make_unique<T>(other.Get()).release();
        }
    }
    MessageField(MessageField&& other) noexcept : MessageFieldBase() { std::swap(m_value, other.m_value); }
    MessageField& operator=(const MessageField& other)
    {
        if (this != &other)
        {
            MessageField copy(other);
            std::swap(m_value, copy.m_value);
        }
        return *this;
    }
    MessageField& operator=(MessageField&& other) noexcept
    {
        std::swap(m_value, other.m_value);
        return *this;
    }
    // Sets the field to value.
    MessageField& operator=(T value)
    {
        Mutable() = std::move(value);
        return *this;
    }
    ~MessageField() { Destroy(); }

    [[nodiscard]] bool HasValue() const noexcept { return m_value != nullptr; }
    explicit operator bool() const noexcept { return m_value != nullptr; }

    // The sub-message, or the default instance when unset.
    [[nodiscard]] const T& Get() const
    {
        return m_value != nullptr ? *static_cast<const T*>(m_value) : DefaultInstance<T>();
    }
    [[nodiscard]] const T& operator*() const { return Get(); }
    [[nodiscard]] const T* operator->() const { return &Get(); }

    // The sub-message for writing; sets the field to an empty message first when it is unset.
    T& Mutable()
    {
        if (m_value == nullptr)
        {
            m_value = std::make_unique<T>().release();
        }
        return *static_cast<T*>(m_value);
    }

    // Unsets the field ("no message").
    void Reset() noexcept
    {
        Destroy();
        m_value = nullptr;
    }

private:
    void Destroy() noexcept { std::unique_ptr<T> owned(static_cast<T*>(m_value)); }
};

} // namespace Ruvadi::Protocol
