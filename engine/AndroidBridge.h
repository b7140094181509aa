#pragma once
// The engine's bridge to the platform's Java classes, as a registry of C++ fakes. Code creates an object of a
// named class and calls its methods with plain values; an interface proxy (AndroidJavaProxy) is the system's own
// object handed to the Java side, which may call it back from any of its threads. Classes are registered by the
// app or a test (FakeManagedProxyManager, FakeCvxLogManagedApi); a class that is not registered cannot be made.
// Any thread: the registry is locked.
//
//     bridge.RegisterClass("com.example.Api", [](const AndroidArgs&) { return std::make_shared<FakeApi>(); });
//     auto api = bridge.NewObject("com.example.Api");
//     api->Call("start", {receiver});

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{

class AndroidJavaProxy;

using AndroidValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, std::shared_ptr<AndroidJavaProxy>>;
using AndroidArgs = std::vector<AndroidValue>;

// The system's implementation of a Java interface. The Java side calls Invoke on any of its threads.
class AndroidJavaProxy
{
public:
    explicit AndroidJavaProxy(std::string interfaceName) : m_interfaceName(std::move(interfaceName)) {}
    virtual ~AndroidJavaProxy() = default;
    [[nodiscard]] const std::string& InterfaceName() const { return m_interfaceName; }
    virtual void Invoke(std::string_view method, const AndroidArgs& args) = 0;

private:
    std::string m_interfaceName;
};

// An object of a Java class. A call of a method the class lacks is ignored by the fake and reported as false.
class IAndroidJavaObject
{
public:
    virtual ~IAndroidJavaObject() = default;
    virtual bool Call(std::string_view method, const AndroidArgs& args) = 0;
};

class AndroidBridge
{
public:
    using Factory = std::function<std::shared_ptr<IAndroidJavaObject>(const AndroidArgs& constructorArgs)>;

    // A later registration of the same class replaces the earlier one.
    void RegisterClass(std::string className, Factory factory);
    void UnregisterClass(std::string_view className);
    // Empty when no such class is registered.
    [[nodiscard]] std::shared_ptr<IAndroidJavaObject> NewObject(std::string_view className,
                                                                const AndroidArgs& constructorArgs = {}) const;
    // The app's current activity, which the platform's Android classes take in "start" and "initialize": one
    // object for the life of the bridge, made on first use.
    [[nodiscard]] std::shared_ptr<AndroidJavaProxy> CurrentActivity() const;

private:
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<AndroidJavaProxy> m_currentActivity;
    std::map<std::string, Factory, std::less<>> m_classes;
};

// Reads one argument of a call; empty when it is missing or of another kind.
template <typename T> [[nodiscard]] const T* ArgAt(const AndroidArgs& args, std::size_t index)
{
    return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

} // namespace Ruvadi::Engine
