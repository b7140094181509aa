#pragma once
// The table of one wrapper message T: for each event message type it carries, the operation that stores an event
// into a fresh T. Built once per recorder by whoever knows T (the game for its wrapper), then only read, from any
// thread.
//
//     TelemetryEventSetters<ApprovedCommonTelemetryProto> setters;
//     setters.Add(&ApprovedCommonTelemetryProto::SetLogIn).Add(&ApprovedCommonTelemetryProto::SetBootTime);

#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

template <typename T> class TelemetryEventSetters
{
public:
    // A oneof member's setter of the generated message.
    template <typename U> TelemetryEventSetters& Add(void (T::*setter)(U))
    {
        using Event = std::remove_cvref_t<U>;
        return AddWith<Event>([setter](T& wrapper, const Event& value) { (wrapper.*setter)(value); });
    }
    // Any other way of storing an event of type U (a plain message field).
    template <typename U> TelemetryEventSetters& AddWith(std::function<void(T&, const U&)> store)
    {
        // One type may be stored one way only: a second entry for it is a bug of the table's author.
        m_setters.try_emplace(std::type_index(typeid(U)), [store = std::move(store)](T& wrapper, const void* value)
                              { store(wrapper, *static_cast<const U*>(value)); });
        return *this;
    }

    template <typename U> [[nodiscard]] bool Has() const
    {
        return m_setters.contains(std::type_index(typeid(std::remove_cvref_t<U>)));
    }
    // Stores the value into the wrapper; false when the table has no entry for U.
    template <typename U> [[nodiscard]] bool Set(T& wrapper, const U& value) const
    {
        const auto found = m_setters.find(std::type_index(typeid(std::remove_cvref_t<U>)));
        if (found == m_setters.end())
            return false;
        found->second(wrapper, &value);
        return true;
    }

private:
    std::unordered_map<std::type_index, std::function<void(T&, const void*)>> m_setters;
};

} // namespace Corvane::Platform::Analytics::Telemetry
