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

#include "engine/AndroidValue.h"
#include "engine/IAndroidBridge.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{

class AndroidJavaProxy;
class IAndroidJavaObject;

// A Java exception raised by a call into the Java side (java.lang.UnsatisfiedLinkError, ...). A fake raises it where
// the Java method would throw; a caller that the platform's code wraps in a try block catches it.
class AndroidJavaException : public std::runtime_error
{
public:
    AndroidJavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), m_javaClass(std::move(javaClass))
    {
    }
    [[nodiscard]] const std::string& JavaClass() const { return m_javaClass; }

private:
    std::string m_javaClass;
};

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
    // A call of a method with a result: the result (monostate for a void method); empty when the class lacks the
    // method. By default a fake's methods return nothing.
    virtual std::optional<AndroidValue> CallForResult(std::string_view method, const AndroidArgs& args)
    {
        return Call(method, args) ? std::optional<AndroidValue>(std::monostate{}) : std::nullopt;
    }
    // An instance field's value; empty when the class has no such field. By default a fake has none.
    virtual std::optional<AndroidValue> GetField(std::string_view /*field*/) { return std::nullopt; }
};

// The static side of a Java class: its static fields and methods.
class IAndroidJavaClass
{
public:
    virtual ~IAndroidJavaClass() = default;
    // The field's value; empty when the class has no such static field.
    virtual std::optional<AndroidValue> GetStatic(std::string_view field) = 0;
    // The static method's result (monostate for a void one); empty when the class has no such method.
    virtual std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) = 0;
};

// The bridge itself, lent to the service locator as IAndroidBridge by whoever owns it.
class AndroidBridge final : public IAndroidBridge
{
public:
    // The engine's player class, whose static "currentActivity" is the app's activity (a Java object).
    static constexpr const char* kPlayerClass = "com.ruvadi.engine.EnginePlayer";

    using Factory = std::function<std::shared_ptr<IAndroidJavaObject>(const AndroidArgs& constructorArgs)>;

    // A later registration of the same class replaces the earlier one.
    void RegisterClass(std::string className, Factory factory);
    void UnregisterClass(std::string_view className);
    [[nodiscard]] std::shared_ptr<IAndroidJavaObject> NewObject(std::string_view className,
                                                                const AndroidArgs& constructorArgs = {}) const override;
    // The static side of a class (fields and static methods), registered beside its object factory; a later
    // registration replaces the earlier one.
    void RegisterStaticClass(std::string className, std::shared_ptr<IAndroidJavaClass> staticSide);
    void UnregisterStaticClass(std::string_view className);
    [[nodiscard]] std::shared_ptr<IAndroidJavaClass> FindClass(std::string_view className) const override;
    // The static int field of a class; empty when the class, the field or an int of it is missing.
    [[nodiscard]] std::optional<std::int32_t> GetStaticInt(std::string_view className, std::string_view field) const;
    // Made on first use.
    [[nodiscard]] std::shared_ptr<AndroidJavaProxy> CurrentActivity() const override;

private:
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<AndroidJavaProxy> m_currentActivity;
    std::map<std::string, Factory, std::less<>> m_classes;
    std::map<std::string, std::shared_ptr<IAndroidJavaClass>, std::less<>> m_staticClasses;
};

// Reads one argument of a call; empty when it is missing or of another kind.
template <typename T> [[nodiscard]] const T* ArgAt(const AndroidArgs& args, std::size_t index)
{
    return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

} // namespace Ruvadi::Engine
