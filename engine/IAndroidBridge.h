#pragma once
// The engine's bridge to the platform's Java classes as the libraries that reach the Android side read it: make an
// object of a named class, find a class's static side, and the app's current activity. The login platform lends its
// bridge (AndroidBridge) to the service locator for its life; a machine without the Android side has none there.
// Any thread.
//
//     if (auto* bridge = Singleton<IAndroidBridge>::Get()) // Get: a machine without the Android side
//         listener = bridge->NewObject("com.example.Listener");

#include "engine/AndroidValue.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{

class AndroidJavaProxy;
class IAndroidJavaClass;
class IAndroidJavaObject;

class IAndroidBridge
{
public:
    virtual ~IAndroidBridge() = default;

    // Empty when no such class is registered.
    [[nodiscard]] virtual std::shared_ptr<IAndroidJavaObject>
    NewObject(std::string_view className, const AndroidArgs& constructorArgs = {}) const = 0;
    // The static side of a class (fields and static methods); empty when none is registered.
    [[nodiscard]] virtual std::shared_ptr<IAndroidJavaClass> FindClass(std::string_view className) const = 0;
    // The app's current activity, which the platform's Android classes take in "start" and "initialize": one
    // object for the life of the bridge.
    [[nodiscard]] virtual std::shared_ptr<AndroidJavaProxy> CurrentActivity() const = 0;
};

} // namespace Ruvadi::Engine
