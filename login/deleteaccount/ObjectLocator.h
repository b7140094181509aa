#pragma once
// The deletion screens' own small locator: one object per type (the manager registers its localization manager
// and input-event service and hands the locator to every screen). It borrows what it holds. Main thread.
//
//     locator.AddInstance<LocalizationManager>(&localization);
//     auto* texts = locator.TryGet<LocalizationManager>();

#include "core/TypeName.h"
#include "login/gui/DeleteAccountLog.h"
#include "platform/debugging/Log.h"

#include <map>
#include <string>
#include <typeindex>

namespace Corvane::Platform::DeleteAccount
{

class ObjectLocator
{
public:
    // A missing instance is ignored; a type already registered is refused with an error.
    template <typename T> void AddInstance(T* instance)
    {
        if (instance == nullptr)
            return;
        if (_instanceMap.contains(std::type_index(typeid(T))))
        {
            Debugging::Log::ErrorToChannel(GuiFrameworkCommon::DeleteAccountLog::LogChannelName,
                                           "Object with type {0} already registered", Name<T>());
            return;
        }
        _instanceMap.emplace(std::type_index(typeid(T)), instance);
    }
    // None, after an error, when the type is not registered.
    template <typename T> [[nodiscard]] T* TryGet() const
    {
        const auto found = _instanceMap.find(std::type_index(typeid(T)));
        if (found == _instanceMap.end())
        {
            Debugging::Log::ErrorToChannel(GuiFrameworkCommon::DeleteAccountLog::LogChannelName,
                                           "Have not registered type {0}", Name<T>());
            return nullptr;
        }
        return static_cast<T*>(found->second);
    }
    template <typename T> void RemoveInstance()
    {
        if (_instanceMap.erase(std::type_index(typeid(T))) == 0)
            Debugging::Log::WarnToChannel(GuiFrameworkCommon::DeleteAccountLog::LogChannelName,
                                          "Attempting to remove instance for type {0} without registered instance",
                                          Name<T>());
    }
    void Clear() { _instanceMap.clear(); }

private:
    template <typename T> static std::string Name() { return std::string(Ruvadi::Core::TypeName<T>()); }

    std::map<std::type_index, void*> _instanceMap;
};

} // namespace Corvane::Platform::DeleteAccount
