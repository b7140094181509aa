#pragma once
// One map-entity record on its way to the entity builders: a view of a record of any type (a POI, an encounter
// spawn, a debug spawn point, a device-side entity), typed by its exact type. It does not own the record and is
// valid only for the call it is handed to; a builder that keeps the record copies it.

#include <typeindex>
#include <typeinfo>

namespace Ruvadi::Map
{

class MapEntityRecord
{
public:
    template <typename T> [[nodiscard]] static MapEntityRecord Of(const T& record) noexcept
    {
        return MapEntityRecord(typeid(T), &record);
    }

    [[nodiscard]] std::type_index Type() const noexcept { return m_type; }
    // The record when its type is exactly T, else null.
    template <typename T> [[nodiscard]] const T* As() const noexcept
    {
        return m_type == std::type_index(typeid(T)) ? static_cast<const T*>(m_record) : nullptr;
    }
    template <typename T> [[nodiscard]] bool Is() const noexcept { return m_type == std::type_index(typeid(T)); }

private:
    MapEntityRecord(std::type_index type, const void* record) noexcept : m_type(type), m_record(record) {}

    std::type_index m_type;
    const void* m_record;
};

} // namespace Ruvadi::Map
