#pragma once
// The identity and payload of a timed trigger: any value with ==, compared by type and value. A trigger made anew
// with an equal context finds, and removes, an earlier one.
//
//     TriggerContext slot(DailySlot{3});
//     if (const auto* s = slot.As<DailySlot>()) Refresh(s->Index);

#include "core/Format.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Ruvadi::Core
{

class TriggerContext
{
public:
    TriggerContext() = default;

    template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, TriggerContext>)
        TriggerContext(T value) // NOLINT: implicit on purpose, a context is written as its value
        : m_value(std::make_shared<const T>(std::move(value))), m_type(&typeid(T)),
          m_equal([](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); }),
          m_text([](const void* v) { return ToText(*static_cast<const T*>(v)); })
    {
    }

    // The value when it is of type T, else null.
    template <typename T> [[nodiscard]] const T* As() const
    {
        return m_type != nullptr && *m_type == typeid(T) ? static_cast<const T*>(m_value.get()) : nullptr;
    }

    [[nodiscard]] bool IsEmpty() const { return m_value == nullptr; }

    bool operator==(const TriggerContext& other) const
    {
        if (m_value == other.m_value)
            return true;
        if (m_value == nullptr || other.m_value == nullptr || *m_type != *other.m_type)
            return false;
        return m_equal(m_value.get(), other.m_value.get());
    }

    [[nodiscard]] std::string ToString() const { return m_value ? m_text(m_value.get()) : std::string("null"); }

private:
    std::shared_ptr<const void> m_value;
    const std::type_info* m_type = nullptr;
    bool (*m_equal)(const void*, const void*) = nullptr;
    std::string (*m_text)(const void*) = nullptr;
};

} // namespace Ruvadi::Core
