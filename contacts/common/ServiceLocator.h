#pragma once
// The type-keyed service registry that each contact-import manager and each cross-game entry screen builds and hands
// to its screens, steps and services. Every instance is kept with the type it was registered under and checked on
// each read (no unchecked cast); components are held weakly, so a destroyed one reads as absent instead of dangling.
// The registry owns nothing: the manager that fills it owns the services and outlives their use. Main thread only.
//
//     ServiceLocator locator(AbiLogChannel);
//     locator.AddInstance<INativeRequestService>(nativeRequests.get());
//     if (auto* requests = locator.TryGet<INativeRequestService>()) { ... }

#include "core/TypeName.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <any>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator final
{
public:
    // The platform log channel of the library that owns the registry ("AddressBookImport", "CrossGameSocial").
    explicit ServiceLocator(std::string logChannel);
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // Registers the instance under T. An absent instance is ignored silently. A T registered already reports
    // "Object with type {0} already registered" and keeps the first registration. An instance that is not a T (its
    // dynamic type checked when I is polymorphic) reports "Registering object with invalid type {0} for type {1}" and
    // is refused. True when the instance was registered.
    template <typename T, typename I = T> bool AddInstance(I* instance)
    {
        if (instance == nullptr)
            return false;
        T* typed = nullptr;
        if constexpr (std::is_convertible_v<I*, T*>)
            typed = instance;
        else if constexpr (std::is_polymorphic_v<I> && std::is_polymorphic_v<T>)
            typed = dynamic_cast<T*>(instance);
        if (typed == nullptr)
        {
            ReportInvalidType(Ruvadi::Core::TypeNameOf(*instance), Ruvadi::Core::TypeName<T>());
            return false;
        }
        if constexpr (std::is_base_of_v<Ruvadi::Engine::Component, T>)
            return Insert(typeid(T), Ruvadi::Core::TypeName<T>(), std::any(Ruvadi::Engine::MakeWeakRef(typed)));
        else
            return Insert(typeid(T), Ruvadi::Core::TypeName<T>(), std::any(typed));
    }

    // Takes T's registration off; a T never registered logs a warning.
    template <typename T> void RemoveInstance() { Remove(typeid(T), Ruvadi::Core::TypeName<T>()); }
    void Clear() { m_instanceMap.clear(); }

    // The instance registered under T: none (with the error "Have not registered type {0}") when there is none,
    // none (with an error of its own) when it was a component that has been destroyed since.
    template <typename T> [[nodiscard]] T* TryGet() const
    {
        const std::any* slot = Find(typeid(T), Ruvadi::Core::TypeName<T>(), LogAbsence::Yes);
        if (slot == nullptr)
            return nullptr;
        if constexpr (std::is_base_of_v<Ruvadi::Engine::Component, T>)
        {
            const auto* ref = std::any_cast<Ruvadi::Engine::WeakRef<T>>(slot);
            T* live = ref != nullptr ? ref->Get() : nullptr;
            if (live == nullptr)
                ReportGone(Ruvadi::Core::TypeName<T>());
            return live;
        }
        else
        {
            const auto* pointer = std::any_cast<T*>(slot);
            return pointer != nullptr ? *pointer : nullptr;
        }
    }
    // Whether T is registered (quietly; a destroyed component still counts until it is removed).
    template <typename T> [[nodiscard]] bool Has() const
    {
        return Find(typeid(T), Ruvadi::Core::TypeName<T>(), LogAbsence::No) != nullptr;
    }
    [[nodiscard]] std::size_t Count() const { return m_instanceMap.size(); }
    [[nodiscard]] const std::string& LogChannel() const { return m_logChannel; }

private:
    enum class LogAbsence
    {
        No,
        Yes,
    };
    struct Entry
    {
        std::any Instance; // T*, or WeakRef<T> for a component
        std::string TypeName;
    };

    bool Insert(std::type_index type, std::string_view typeName, std::any instance);
    void Remove(std::type_index type, std::string_view typeName);
    [[nodiscard]] const std::any* Find(std::type_index type, std::string_view typeName, LogAbsence log) const;
    void ReportInvalidType(std::string_view instanceType, std::string_view keyType) const;
    void ReportGone(std::string_view typeName) const;

    std::string m_logChannel;
    std::map<std::type_index, Entry> m_instanceMap;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::ServiceLocator;
} // namespace Corvane::Platform::CrossGameSocial::Internal
