/*
 * Keeps two tables keyed by class name, one of factories that make objects and one of shared
 * static sides, and looks them up for callers on any thread. One mutex guards both tables and the
 * activity object, and it is held for the lookup or change alone, not while a factory or a static
 * side runs. A name that is not registered gives null or an empty optional rather than an error.
 */
#include "engine/AndroidBridge.h"

namespace Ruvadi::Engine
{

void AndroidBridge::RegisterClass(std::string className, Factory factory)
{
    std::lock_guard lock(m_mutex);
    m_classes.insert_or_assign(std::move(className), std::move(factory));
}

void AndroidBridge::UnregisterClass(std::string_view className)
{
    std::lock_guard lock(m_mutex);
    // Erased through the iterator because the map's transparent comparison lets find take a
    // string_view without building a string. An unknown name is ignored.
    if (const auto found = m_classes.find(className); found != m_classes.end())
        m_classes.erase(found);
}

std::shared_ptr<IAndroidJavaObject> AndroidBridge::NewObject(std::string_view className,
                                                             const AndroidArgs& constructorArgs) const
{
    Factory factory;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_classes.find(className);
        if (found == m_classes.end())
            return nullptr;
        // Copied so that the factory runs after the lock is released: it may then use the bridge
        // itself, and a concurrent UnregisterClass cannot destroy it in mid-call.
        factory = found->second;
    }
    return factory(constructorArgs);
}

void AndroidBridge::RegisterStaticClass(std::string className, std::shared_ptr<IAndroidJavaClass> staticSide)
{
    std::lock_guard lock(m_mutex);
    m_staticClasses.insert_or_assign(std::move(className), std::move(staticSide));
}

void AndroidBridge::UnregisterStaticClass(std::string_view className)
{
    std::lock_guard lock(m_mutex);
    if (const auto found = m_staticClasses.find(className); found != m_staticClasses.end())
        m_staticClasses.erase(found);
}

std::shared_ptr<IAndroidJavaClass> AndroidBridge::FindClass(std::string_view className) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_staticClasses.find(className);
    return found != m_staticClasses.end() ? found->second : nullptr;
}

std::optional<std::int32_t> AndroidBridge::GetStaticInt(std::string_view className, std::string_view field) const
{
    const auto staticSide = FindClass(className);
    if (!staticSide)
        return std::nullopt;
    const auto value = staticSide->GetStatic(field);
    if (!value)
        return std::nullopt;
    // A field holding another kind of value gives empty too; nothing is converted.
    if (const auto* number = std::get_if<std::int32_t>(&*value))
        return *number;
    return std::nullopt;
}

namespace
{

// The activity stands for the Android app itself; the Java side never calls back into it.
class CurrentActivityObject final : public AndroidJavaProxy
{
public:
    static constexpr const char* kClassName = "android.app.Activity";
    CurrentActivityObject() : AndroidJavaProxy(kClassName) {}
    void Invoke(std::string_view, const AndroidArgs&) override {}
};

} // namespace

std::shared_ptr<AndroidJavaProxy> AndroidBridge::CurrentActivity() const
{
    // The lock covers both the check and the creation, so threads racing on the first call share
    // one object.
    std::lock_guard lock(m_mutex);
    if (!m_currentActivity)
        m_currentActivity = std::make_shared<CurrentActivityObject>();
    return m_currentActivity;
}

} // namespace Ruvadi::Engine
