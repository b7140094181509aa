#pragma once
// Sending by run-time type: for code that holds message types in a table (the server push listener) and sends a
// parsed message on the StaticCh of its type without naming the type statically. Each such type is registered
// once, at boot. Main thread only.
//
//     ChRegistry::Register<PoiUpdate>();
//     ChRegistry::Send(typeid(PoiUpdate), &parsedMessage);   // same as StaticCh<PoiUpdate>::Send(parsedMessage)

#include "core/StaticCh.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Ruvadi::Core
{

class ChRegistry
{
public:
    using SendFn = void (*)(const void* message);

    template <typename T> static void Register()
    {
        s_senders[std::type_index(typeid(T))] = [](const void* message)
        {
            StaticCh<T>::Send(*static_cast<const T*>(message));
        };
    }

    [[nodiscard]] static bool IsRegistered(const std::type_info& type)
    {
        return s_senders.contains(std::type_index(type));
    }

    // Sends message (which must point to a value of that type) on its channel; false when the type is unknown.
    static bool Send(const std::type_info& type, const void* message)
    {
        const auto found = s_senders.find(std::type_index(type));
        if (found == s_senders.end())
            return false;
        found->second(message);
        return true;
    }

private:
    static inline std::unordered_map<std::type_index, SendFn> s_senders;
};

} // namespace Ruvadi::Core
