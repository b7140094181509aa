#pragma once
// An entity object of the live stream: any message type, held by value behind a shared pointer, compared by value
// and typed by its exact runtime type (no base-type matches). Empty stands for "no entity" (a deletion).

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Corvane::Platform::Mirrin
{

class GameEntity
{
public:
    GameEntity() = default;
    template <typename T> [[nodiscard]] static GameEntity Of(T value)
    {
        GameEntity entity;
        entity.m_value = std::make_shared<const T>(std::move(value));
        entity.m_type = typeid(T);
        entity.m_info = &typeid(T);
        entity.m_equals = [](const void* a, const void* b)
        {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        };
        return entity;
    }

    [[nodiscard]] bool HasValue() const { return m_value != nullptr; }
    explicit operator bool() const { return HasValue(); }
    [[nodiscard]] std::type_index Type() const { return m_type; }
    [[nodiscard]] const std::type_info& TypeInfo() const { return *m_info; }
    // The entity when its runtime type is exactly T, else null.
    template <typename T> [[nodiscard]] const T* As() const
    {
        return HasValue() && m_type == std::type_index(typeid(T)) ? static_cast<const T*>(m_value.get()) : nullptr;
    }

    // Both empty, or the same type and equal by value.
    [[nodiscard]] friend bool EntityEquals(const GameEntity& a, const GameEntity& b)
    {
        if (!a.HasValue() || !b.HasValue())
            return a.HasValue() == b.HasValue();
        return a.m_type == b.m_type && a.m_equals(a.m_value.get(), b.m_value.get());
    }
    // True only when both are present and their types differ.
    [[nodiscard]] friend bool MismatchType(const GameEntity& a, const GameEntity& b)
    {
        return a.HasValue() && b.HasValue() && a.m_type != b.m_type;
    }

private:
    std::shared_ptr<const void> m_value;
    std::type_index m_type = typeid(void);
    const std::type_info* m_info = &typeid(void);
    bool (*m_equals)(const void*, const void*) = nullptr;
};

} // namespace Corvane::Platform::Mirrin
